#include "shell_fixture.h"

#include "app/u_registro.h"
#include "core/ECripto.h"
#include "core/ServerModule.h"
#include "core/u_parametro_portal.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDateTime>
#include <QJsonDocument>

#include <mutex>

namespace shelltest {

namespace {

std::mutex guardaLinhas;
QStringList linhasDeSessao;
QtMessageHandler anterior = nullptr;

void Captura(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    if (contexto.category && QByteArray(contexto.category) == "bs.sessao") {
        std::lock_guard lock(guardaLinhas);
        linhasDeSessao.append(mensagem);
    }
    if (anterior)
        anterior(tipo, contexto, mensagem);
}

} // namespace

const web::ApplicationRegistry &Registro()
{
    static const web::ApplicationRegistry registro = [] {
        web::ApplicationRegistry r;
        RegistraAplicacao(r);
        return r;
    }();
    return registro;
}

web::ServerSettings Servidor()
{
    TParametrosServidor p;
    p.PastaArquivos = QStringLiteral(BS_SOURCE_DIR "/files");
    p.EnderecoImagens = QStringLiteral("/imagens");
    return TUniServerModule(p).Configuracao();
}

TConfigModulo ConfigDosBancos(const BancosDeTeste &bancos)
{
    TConfigModulo c;
    c.Cripto = {QStringLiteral("#*@!"), QStringLiteral("TROCARJA"), QStringLiteral("troca"), QStringLiteral("TROCARCHAVE")};
    c.BancosPadrao = {bancos.saude.path(), bancos.log.path(), bancos.fotos.path()};
    c.BancosPermitidos = {c.BancosPadrao};
    c.BancoRelatorios = bancos.relatorios.path();
    const TLoginBanco sysdba{QStringLiteral("SYSDBA"), QStringLiteral("masterkey")};
    c.LoginBanco = c.LoginLog = c.LoginFotos = c.LoginRelatorios = sysdba;
    return c;
}

QJsonObject LinhaPortal(const TConfigModulo &config, const QString &codigo, const QString &login, const QString &nome,
                        const QString &cargo)
{
    return QJsonObject{{"CODIGO", codigo},
                       {"NOME", login},
                       {"NOMECOMPLETO", nome},
                       {"DE_CARGO", cargo},
                       {"CODIGO_CRIP", TEvCriptografa(config.Cripto.ChaveGeral).TextToCriptoBin(codigo)},
                       {"CAMINHODB", ""},
                       {"CAMINHOLOG", ""},
                       {"CAMINHOFOTOS", ""},
                       {"CD_PERFIL", ""}};
}

QString CifraPortal(const TConfigModulo &config, const QString &json)
{
    return TEvCriptografa(config.Cripto.ChavePortal).TextToCriptoHex(json);
}

QString CifraPortal(const TConfigModulo &config, const QJsonArray &linhas)
{
    return CifraPortal(config, QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact)));
}

QStringList LinhasDeSessao()
{
    std::lock_guard lock(guardaLinhas);
    return std::exchange(linhasDeSessao, {});
}

void SessaoTest::SetUp()
{
    static std::once_flag instalado;
    std::call_once(instalado, [] { anterior = qInstallMessageHandler(Captura); });
    bancos = std::make_unique<BancosDeTeste>();
    config = ConfigDosBancos(*bancos);
    LinhasDeSessao();
}

void SessaoTest::TearDown()
{
    user.reset();
    bancos.reset();
}

QUrlQuery SessaoTest::Link(const QString &userParam, std::optional<qint64> ts) const
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("user"), userParam);
    if (!config.ChaveAssinatura.isEmpty()) {
        const QString momento = QString::number(ts.value_or(QDateTime::currentSecsSinceEpoch()));
        q.addQueryItem(QStringLiteral("ts"), momento);
        q.addQueryItem(QStringLiteral("sig"), AssinaturaPortal(config.ChaveAssinatura, userParam, momento));
    }
    return q;
}

web::TestDriver &SessaoTest::Inicia(const QUrlQuery &parametros)
{
    user.reset();
    DefineConfigModulo(config);
    user = std::make_unique<web::TestDriver>(Registro(), parametros, Servidor());
    return *user;
}

web::TestDriver &SessaoTest::IniciaRecepcao()
{
    return Inicia(Link(LinhaPortal(config, QStringLiteral("3"), QStringLiteral("recepcao"),
                                   QStringLiteral("MARIA DA SILVA SOUZA"), QStringLiteral("RECEPCIONISTA"))));
}

void SessaoTest::Executa(const QString &sql)
{
    fb::Transaction t(bancos->saude.connection());
    t.begin();
    fb::Statement st(bancos->saude.connection(), &t);
    st.prepare(sql);
    st.execute();
    t.commit();
}

QStringList SessaoTest::LinhasLog()
{
    fb::Connection conexao(bancos->log.params());
    fb::Statement st(conexao);
    st.prepare(QStringLiteral("SELECT USUARIO, ACAO, TABELA, LOG FROM LOG ORDER BY ID_LOG"));
    st.execute();
    QStringList linhas;
    while (st.next())
        linhas << QStringList{st.value(0).toString(), st.value(1).toString(),
                              st.value(2).isNull() ? QStringLiteral("<null>") : st.value(2).toString(),
                              st.value(3).toString()}
                      .join(QLatin1Char('|'));
    return linhas;
}

} // namespace shelltest
