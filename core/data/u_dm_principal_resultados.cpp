// The core's part of the external report program's road: which stored layout a job names
// (getSRVLayout), and the finished job's result shown to the user and marked as seen
// (MostraSRVRelatorio, ExecDiretoREP). The viewer and the chooser are screens of the
// reports subsystem, reached by class name through the screen registry.
#include "core/data/u_dm_principal.h"

#include "core/shell/MainModule.h"
#include "core/shell/u_ajudantes_navegador.h"
#include "core/shell/u_escolha_layout.h"
#include "core/shell/u_registro_telas.h"
#include "core/routines/u_trata_erros.h"
#include "core/shell/u_visualizador_resultado.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/web/dbcontrols/url_frame.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcResultados, "bs.resultados")

namespace {

const QString SemLayout = QStringLiteral("-1");

// The report program's result table is shared by every company of the installation; this
// module's rows are company 1.
const QString MarcaVisto = QStringLiteral("UPDATE REPORTS SET NOTIFICOU_RPT = 'S', VISUALIZOU_RPT = 'S' "
                                          "WHERE COD_EMP_RPT = 1 AND ID_RPT = :ID_RPT");

// The newest result of the values given, by the first case that fits; 0 when none does
// or no row matches.
qint64 ProcuraResultado(data::Database *banco, const QString &Chave, const QString &Login, const QString &Protocolo)
{
    const bool chave = !Chave.isEmpty(), login = !Login.isEmpty(), protocolo = !Protocolo.isEmpty();
    QString condicao;
    if (chave && !login && !protocolo)
        condicao = QStringLiteral("CHAVE_RPT = :CHAVE");
    else if (chave && login && protocolo)
        condicao = QStringLiteral("CHAVE_RPT = :CHAVE AND LOGIN_RPT = :LOGIN AND PROTOCOLO_RPT = :PROTOCOLO");
    else if (!chave && login && !protocolo)
        condicao = QStringLiteral("LOGIN_RPT = :LOGIN");
    else if (!chave && login && protocolo)
        condicao = QStringLiteral("LOGIN_RPT = :LOGIN AND PROTOCOLO_RPT = :PROTOCOLO");
    else
        return 0;

    data::QueryDataSet busca(banco);
    busca.setSQL(QStringLiteral("SELECT MAX(ID_RPT) AS ID_RPT FROM REPORTS WHERE ") + condicao);
    if (chave)
        busca.paramByName(QStringLiteral("CHAVE")).setValue(Chave);
    if (login)
        busca.paramByName(QStringLiteral("LOGIN")).setValue(Login);
    if (protocolo)
        busca.paramByName(QStringLiteral("PROTOCOLO")).setValue(Protocolo);
    busca.open();
    return busca.fieldByName(QStringLiteral("ID_RPT"))->asLargeInt();
}

// The part of ARQUIVO_RPT after its last folder separator, of either system: the report
// program may write a whole path, and only the session's own folder may receive the file.
// Empty when nothing usable is left.
QString NomeDoArquivo(const QString &ArquivoRpt)
{
    const QString nome = ArquivoRpt.mid(std::max(ArquivoRpt.lastIndexOf(u'/'), ArquivoRpt.lastIndexOf(u'\\')) + 1);
    if (nome.trimmed().isEmpty() || nome == u"." || nome == u"..")
        return {};
    return nome;
}

// Writes the produced file into the session's cache folder; its full path, or empty when
// it was not written (the reason is logged).
QString GravaNaSessao(qint64 id, const QString &ArquivoRpt, const QByteArray &conteudo)
{
    const QString nome = NomeDoArquivo(ArquivoRpt);
    if (nome.isEmpty()) {
        qCWarning(lcResultados) << "resultado" << id << "sem nome de arquivo utilizável:" << ArquivoRpt;
        return {};
    }
    const TuMM *mm = uMM();
    if (!mm || mm->CAM_SESSAO.isEmpty())
        return {};
    QFile arquivo(mm->CAM_SESSAO + nome);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo) != conteudo.size()) {
        qCWarning(lcResultados) << "resultado" << id << "não gravado em" << arquivo.fileName() << ":"
                                << arquivo.errorString();
        return {};
    }
    return arquivo.fileName();
}

// Shows the file in the session's result viewer and waits until the user closes it.
void MostraNoVisualizador(const QString &caminho)
{
    web::Form *tela = RegistroTelas().Instancia(TVisualizadorResultado::Classe());
    auto *visualizador = dynamic_cast<TVisualizadorResultado *>(tela);
    if (!visualizador) {
        qCInfo(lcResultados).noquote() << "sem visualizador de resultados: arquivo" << caminho << "não mostrado";
        return;
    }
    visualizador->DefineArquivo(web::sessionFileUrl(caminho), caminho);
    tela->showModal();
}

// The name the user picks among the origin's layouts; empty when none was picked or there
// is no chooser. Only a name that was offered counts.
QString EscolheLayout(const QList<TLayoutOferecido> &layouts)
{
    web::Form *tela = RegistroTelas().Instancia(TEscolhaLayout::Classe());
    auto *escolha = dynamic_cast<TEscolhaLayout *>(tela);
    if (!escolha) {
        qCInfo(lcResultados).noquote() << "sem escolha de layout: nenhum layout usado";
        return {};
    }
    escolha->DefineLayouts(layouts);
    tela->showModal();
    const QString nome = escolha->LayoutEscolhido();
    for (const TLayoutOferecido &layout : layouts)
        if (layout.Nome == nome)
            return nome;
    return {};
}

} // namespace

QString Tdm::getSRVLayout(const QString &NomeLayout, const QString &NomeOrigem)
{
    data::QueryDataSet busca(ConexaoFD);
    if (!NomeLayout.trimmed().isEmpty()) {
        busca.setSQL(QStringLiteral("SELECT NOME, DESCRICAO FROM RELATORIO WHERE NOME = :NOME AND ORIGEM = :ORIGEM"));
        busca.paramByName(QStringLiteral("NOME")).setValue(NomeLayout);
    } else {
        busca.setSQL(QStringLiteral("SELECT NOME, DESCRICAO FROM RELATORIO WHERE ORIGEM = :ORIGEM AND FLG_PADRAO = 'S' "
                                    "ORDER BY DESCRICAO, NOME"));
    }
    busca.paramByName(QStringLiteral("ORIGEM")).setValue(NomeOrigem);
    busca.open();
    QList<TLayoutOferecido> layouts;
    for (busca.first(); !busca.eof(); busca.next())
        layouts.append({busca.fieldByName(QStringLiteral("NOME"))->asString(),
                        busca.fieldByName(QStringLiteral("DESCRICAO"))->asString()});
    busca.close();

    if (layouts.isEmpty())
        return SemLayout;
    if (layouts.size() == 1)
        return layouts.first().Nome;
    const QString escolhido = EscolheLayout(layouts);
    return escolhido.isEmpty() ? SemLayout : escolhido;
}

void Tdm::MostraSRVRelatorio(const QString &ID, const QString &Chave, const QString &Login, const QString &Protocolo)
{
    qint64 id = 0;
    if (!ID.isEmpty()) {
        bool numero = false;
        id = ID.trimmed().toLongLong(&numero);
        if (!numero) {
            qCWarning(lcResultados) << "número de resultado inválido:" << ID;
            return;
        }
    } else {
        id = ProcuraResultado(CnxRepFD, Chave, Login, Protocolo);
    }
    if (id == 0)
        return;

    QString caminho, erro, alerta;
    {
        data::QueryDataSet resultado(CnxRepFD);
        resultado.setSQL(QStringLiteral(
            "SELECT RELATORIO_RPT, ARQUIVO_RPT, ERRO_RPT, ALERTA_RPT FROM REPORTS WHERE ID_RPT = :ID_RPT"));
        resultado.paramByName(QStringLiteral("ID_RPT")).setValue(id);
        resultado.open();
        if (resultado.isEmpty())
            return;
        const data::Field *arquivo = resultado.fieldByName(QStringLiteral("RELATORIO_RPT"));
        if (!arquivo->isNull())
            caminho =
                GravaNaSessao(id, resultado.fieldByName(QStringLiteral("ARQUIVO_RPT"))->asString(), arquivo->asBytes());
        erro = resultado.fieldByName(QStringLiteral("ERRO_RPT"))->asString();
        alerta = resultado.fieldByName(QStringLiteral("ALERTA_RPT"))->asString();
    }

    if (!caminho.isEmpty())
        MostraNoVisualizador(caminho);
    // The report program's texts go to the page as plain text: they may quote anything
    // the job read.
    if (!erro.trimmed().isEmpty())
        MostraAlerta(QStringLiteral("ERRO"), erro, 0, 500, 1);
    if (!alerta.trimmed().isEmpty())
        MostraAlerta(QStringLiteral("ALERTA"), alerta, 0, 500, 0);
    ExecDiretoREP(MarcaVisto, {{QStringLiteral("ID_RPT"), id}});
}

// A transaction of its own: a print module that borrowed CnxRepFD may have one running,
// and this statement must neither commit nor roll back that work.
bool Tdm::ExecDiretoREP(const QString &Comando, const QVariantMap &Parametros)
{
    try {
        fb::Transaction transacao(CnxRepFD->connection());
        transacao.begin();
        {
            fb::Statement comando(CnxRepFD->connection(), &transacao);
            comando.prepare(Comando);
            for (auto it = Parametros.begin(); it != Parametros.end(); ++it)
                comando.setParam(it.key(), it.value());
            comando.execute();
        }
        transacao.commit();
        return true;
    } catch (const std::exception &e) {
        // The transaction rolled back as it went out of scope.
        qCWarning(lcResultados).noquote() << "comando no banco de relatórios falhou:" << TextoDaExcecao(e);
        return false;
    }
}
