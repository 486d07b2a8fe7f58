// The portal's hand-off on a real session of the application: what starts a session,
// what ends it at once (with a log line naming the failed check, never the parameter),
// and where the session's databases come from.

#include "shell_fixture.h"

#include "core/routines/ECripto.h"
#include "core/shell/u_parametro_portal.h"

#include <QDateTime>

namespace shelltest {
namespace {

// Starts real sessions from portal links, correct and altered, and checks that each one either
// reaches the main form or ends with the right message and log line. LinhaPortal builds the user's
// row, CifraPortal turns a list of rows into the "user" parameter, Link makes the query, and
// Inicia starts the session with it. EsperaIniciada and EsperaRecusada then judge the result. The
// tests count on LinhasDeSessao giving only the lines written since its last call, so it is also
// called just to discard the older ones. Settings such as the signing key must be in place before
// the link is made and the session started.
const QString pelaPortal =
    QStringLiteral("Este módulo só pode ser iniciado pelo sistema principal. A sessão foi encerrada.");

class HandOff : public SessaoTest {
protected:
    // The row that passes the checks. The refusal cases copy it and change one field, so that a
    // refusal can be put down to that field.
    QJsonObject Recepcao() const
    {
        return LinhaPortal(config, QStringLiteral("3"), QStringLiteral("recepcao"),
                           QStringLiteral("MARIA DA SILVA SOUZA"), QStringLiteral("RECEPCIONISTA"));
    }
    // The row is wrapped in a list because a bare object is refused as JSON without a row.
    QString UserRecepcao() const { return CifraPortal(config, QJsonArray{Recepcao()}); }

    // The session started and settled the receptionist's one unit.
    void EsperaIniciada(const char *caso)
    {
        EXPECT_FALSE(user->ended()) << caso << ": " << user->endMessage().toStdString();
        // The label shows the unit's name only if the session got past the user's checks and
        // settled the unit without asking.
        EXPECT_EQ(user->text(QStringLiteral("lblUnidade_Atual")), QStringLiteral("HEMOCENTRO MUNICIPAL")) << caso;
    }
    // The session ended with `mensagem` and one log line with `motivo`.
    void EsperaRecusada(const char *caso, const QString &motivo, const QString &mensagem = pelaPortal)
    {
        EXPECT_TRUE(user->ended()) << caso;
        EXPECT_EQ(user->endMessage(), mensagem) << caso;
        const QStringList linhas = LinhasDeSessao();
        // Fatal, because the checks below read the first line and there may be none.
        ASSERT_EQ(linhas.size(), 1) << caso << ": " << linhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(linhas.first().contains(QStringLiteral("sessão recusada"))) << caso;
        EXPECT_TRUE(linhas.first().contains(motivo)) << caso << ": " << linhas.first().toStdString();
        EXPECT_TRUE(linhas.first().contains(QStringLiteral("127.0.0.1"))) << caso;
    }
};

TEST_F(HandOff, SignedLinksStartOnlyWhenGenuineAndFresh)
{
    // With a key in the settings an unsigned link is no longer accepted, which the last two cases
    // rely on.
    config.ChaveAssinatura = QStringLiteral("segredo-do-portal");
    const QString userParam = UserRecepcao();
    // Taken once, so the ages of the links are all counted from the same moment.
    const qint64 agora = QDateTime::currentSecsSinceEpoch();
    QString adulterado = userParam;
    // The new character always differs from the old one, and A and B are both hex digits. The
    // parameter can still be read as hex, so it is the signature that refuses it.
    adulterado[10] = adulterado[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

    struct Caso {
        const char *nome;
        QUrlQuery link;
        const char *motivo; // nullptr: starts
        bool expirado;
    };
    // Only the parameter is replaced; the rest of the link stays as it was signed.
    QUrlQuery adulteradoComAssinaturaOriginal = Link(userParam);
    adulteradoComAssinaturaOriginal.removeAllQueryItems(QStringLiteral("user"));
    adulteradoComAssinaturaOriginal.addQueryItem(QStringLiteral("user"), adulterado);
    // Two ways of being unsigned: this link loses only its signature, while the one built next
    // carries nothing but the parameter. Both must give the same reason.
    QUrlQuery semSig = Link(userParam);
    semSig.removeAllQueryItems(QStringLiteral("sig"));
    QUrlQuery semAssinatura;
    semAssinatura.addQueryItem(QStringLiteral("user"), userParam);
    // The signature is well formed and covers the right parameter, but is made with another key.
    QUrlQuery outraChave = Link(userParam);
    outraChave.removeAllQueryItems(QStringLiteral("sig"));
    outraChave.addQueryItem(QStringLiteral("sig"),
                            AssinaturaPortal(QStringLiteral("outra"), userParam, QString::number(agora)));
    QUrlQuery maiusculas = Link(userParam);
    // The signature is hex, so its letters must compare equal in either case.
    const QString sig = maiusculas.queryItemValue(QStringLiteral("sig"));
    maiusculas.removeAllQueryItems(QStringLiteral("sig"));
    maiusculas.addQueryItem(QStringLiteral("sig"), sig.toUpper());

    // The limit of five minutes is 300 seconds. At 290 the link is accepted, with ten seconds to
    // spare for a slow run; at 301 it has expired, and waiting only makes it older. One dated an
    // hour ahead is refused for that alone.
    const Caso casos[] = {
        {"assinado agora", Link(userParam), nullptr, false},
        {"assinado há quase cinco minutos", Link(userParam, agora - 290), nullptr, false},
        {"assinatura em maiúsculas", maiusculas, nullptr, false},
        {"parâmetro adulterado", adulteradoComAssinaturaOriginal, "assinatura não confere", false},
        {"assinado com outra chave", outraChave, "assinatura não confere", false},
        {"expirado", Link(userParam, agora - 301), "link expirado", true},
        {"do futuro", Link(userParam, agora + 3600), "ts no futuro", false},
        {"sem sig", semSig, "link sem assinatura", false},
        {"sem assinatura com chave configurada", semAssinatura, "link sem assinatura", false},
    };
    for (const Caso &c : casos) {
        // A case that starts leaves its log line unread, and that line would be counted in the
        // next case, where exactly one is expected.
        LinhasDeSessao();
        Inicia(c.link);
        if (!c.motivo) {
            EsperaIniciada(c.nome);
            continue;
        }
        EsperaRecusada(c.nome, QString::fromUtf8(c.motivo),
                       c.expirado
                           ? QStringLiteral("Sessão inválida... tempo da sessão expirou.\nAbra o módulo novamente "
                                            "pelo sistema principal.")
                           : pelaPortal);
        // A genuine but old link says the session is no longer valid; the others end plainly.
        EXPECT_TRUE(user->endPage().contains(c.expirado ? QStringLiteral("sobre.png") : QStringLiteral("fechar.png")))
            << c.nome;
        // A refusal is a planned end, so it must not show the page that an unexpected error gives.
        EXPECT_FALSE(user->endPage().contains(QStringLiteral("Uma exceção"))) << c.nome;
    }
}

TEST_F(HandOff, WithoutAKeyTheUnsignedLinkOfTheDayStarts)
{
    // The settings have no key here, so the link goes without a signature and the log names that
    // mode.
    Inicia(Link(Recepcao()));
    EsperaIniciada("sem chave");
    const QStringList linhas = LinhasDeSessao();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("sessão iniciada: modo sem assinatura código 3 login recepcao")))
        << linhas.first().toStdString();
    // The parameter itself never reaches the log.
    EXPECT_FALSE(linhas.first().contains(UserRecepcao().left(16)));
}

TEST_F(HandOff, EveryRefusalEndsTheSessionAndNamesItsCheck)
{
    // No password is given, so the column is null; the next user has one made of blanks only. Both
    // must count as inactive.
    Executa(QStringLiteral(
        "INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, FLG_PERFIL) VALUES (4, 'inativo', 'SEM SENHA', 'N')"));
    Executa(QStringLiteral(
        "INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA, FLG_PERFIL) VALUES (5, 'branco', 'SENHA EM BRANCO', '  ', 'N')"));
    // The code stays 3 while its ciphered copy is made from "1" with the right key, so only the
    // comparison of the two can refuse it.
    QJsonObject criptoErrado = Recepcao();
    criptoErrado[QStringLiteral("CODIGO_CRIP")] =
        TEvCriptografa(config.Cripto.ChaveGeral).TextToCriptoBin(QStringLiteral("1"));
    QJsonObject semCripto = Recepcao();
    semCripto.remove(QStringLiteral("CODIGO_CRIP"));
    QJsonObject bancoDesconhecido = Recepcao();
    // Written the way the portal sends paths, with "|" for each backslash, but found in no set of
    // the settings.
    bancoDesconhecido[QStringLiteral("CAMINHODB")] = QStringLiteral("servidor/3050:C:|dados|OUTRO.FDB");

    struct Caso {
        const char *nome;
        QString user;
        const char *motivo;
    };
    // The cases go from the outer layer inwards: hex, JSON, the row's code, its ciphered copy, the
    // stored user and finally the databases. "3 OR 1=1" is refused as a whole, not read as 3. Code
    // 99 has no user, 2 belongs to a profile, and 4 and 5 are the two users inserted above.
    const Caso casos[] = {
        {"hex inválido", QStringLiteral("ZZ01"), "hex inválido"},
        {"texto que não é JSON", CifraPortal(config, QStringLiteral("bom dia")), "JSON sem linha"},
        {"JSON sem linha", CifraPortal(config, QStringLiteral("[]")), "JSON sem linha"},
        {"objeto em vez de lista", CifraPortal(config, QStringLiteral("{\"CODIGO\":\"3\"}")), "JSON sem linha"},
        {"CODIGO zero", CifraPortal(config, QJsonArray{LinhaPortal(config, "0", "recepcao")}),
         "CODIGO não é inteiro positivo"},
        {"CODIGO negativo", CifraPortal(config, QJsonArray{LinhaPortal(config, "-3", "recepcao")}),
         "CODIGO não é inteiro positivo"},
        {"CODIGO texto", CifraPortal(config, QJsonArray{LinhaPortal(config, "3 OR 1=1", "recepcao")}),
         "CODIGO não é inteiro positivo"},
        {"CODIGO vazio", CifraPortal(config, QJsonArray{LinhaPortal(config, "", "recepcao")}),
         "CODIGO não é inteiro positivo"},
        {"CODIGO_CRIP de outro código", CifraPortal(config, QJsonArray{criptoErrado}), "CODIGO_CRIP não confere"},
        {"sem CODIGO_CRIP", CifraPortal(config, QJsonArray{semCripto}), "CODIGO_CRIP não confere"},
        {"usuário que não existe", CifraPortal(config, QJsonArray{LinhaPortal(config, "99", "ninguem")}),
         "usuário não cadastrado"},
        {"login de outro usuário", CifraPortal(config, QJsonArray{LinhaPortal(config, "3", "admin")}),
         "login não confere"},
        {"código de um perfil", CifraPortal(config, QJsonArray{LinhaPortal(config, "2", "RECEPCAO")}),
         "código de um perfil"},
        {"usuário sem senha", CifraPortal(config, QJsonArray{LinhaPortal(config, "4", "inativo")}), "usuário inativo"},
        {"senha em branco", CifraPortal(config, QJsonArray{LinhaPortal(config, "5", "branco")}), "usuário inativo"},
        {"bancos fora da configuração", CifraPortal(config, QJsonArray{bancoDesconhecido}),
         "bancos fora da configuração"},
    };
    for (const Caso &c : casos) {
        LinhasDeSessao();
        // The query is put together by hand because the parameter is already ciphered, or
        // deliberately broken. No key is configured, so a missing signature does not stop it
        // before the check under test.
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("user"), c.user);
        Inicia(q);
        EsperaRecusada(c.nome, QString::fromUtf8(c.motivo));
    }
}

TEST_F(HandOff, WithoutTheParameterOnlyTheDevelopmentRunStartsAsUserOne)
{
    Inicia(QUrlQuery());
    // This also takes the refusal's log line away, so the count of one further down belongs to the
    // development run alone.
    EsperaRecusada("sem parâmetro", QStringLiteral("sem parâmetro user"));

    // The session that has just ended is not affected; the setting counts for the next start.
    config.ModoDesign = true;
    Inicia(QUrlQuery());
    EXPECT_FALSE(user->ended());
    // User 1 works in two units: the chooser asks which.
    EXPECT_EQ(user->topForm(), QStringLiteral("frmEscolhe_Unidade"));
    // Until the unit is chosen the main form is not on top, so its labels are checked only after
    // this click.
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    EXPECT_EQ(user->text(QStringLiteral("lblUsuario")), QStringLiteral("Usuário: ADMINISTRADOR DO SISTEMA"));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnCabecalho_Modulo")));
    const QStringList linhas = LinhasDeSessao();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("modo design código 1 login admin")));
}

TEST_F(HandOff, TheLoginMatchesWhateverItsCaseAndBlanks)
{
    // The stored login is "recepcao"; blanks at either end and the case of the letters must not
    // matter.
    Inicia(Link(LinhaPortal(config, QStringLiteral("3"), QStringLiteral("  RECEPCAO "))));
    EsperaIniciada("login em maiúsculas com brancos");
}

TEST_F(HandOff, AnAccentedNameArrivesAsTheUserSeesIt)
{
    // The stored login gets the accent too, because the login in the link is compared with it. A
    // wrong conversion on either side would refuse the session before the labels are reached.
    Executa(QStringLiteral("UPDATE USUARIOS SET NOME = 'joão' WHERE CODIGO = 3"));
    Inicia(Link(LinhaPortal(config, QStringLiteral("3"), QStringLiteral("joão"), QStringLiteral("JOSÉ DA CONCEIÇÃO"),
                            QStringLiteral("ENFERMEIRO ÁGIL"))));
    EsperaIniciada("nome acentuado");
    EXPECT_EQ(TextoDoCabecalho(&TMainForm::lblUsuario), QStringLiteral("Usuário: JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(TextoDoCabecalho(&TMainForm::lblCargo), QStringLiteral("Cargo: ENFERMEIRO ÁGIL"));
}

// The locations a link names must be a set of the settings ("|" for every "\"); blank ones
// take the default set. A set written like a Windows server's path is matched with its
// backslashes, and the session then connects there (here: nowhere, so it ends with the
// error page instead of starting without its user checked).
TEST_F(HandOff, LocationsComeOnlyFromTheSettings)
{
    // The doubled backslashes are single ones in the value. The part before the colon is host and
    // port, and port 1 on this machine is meant to answer to nobody.
    const TBancosSessao remoto{QStringLiteral("127.0.0.1/1:C:\\dados\\KZW.FDB"),
                               QStringLiteral("127.0.0.1/1:C:\\dados\\SYSTEM.DAT"),
                               QStringLiteral("127.0.0.1/1:C:\\dados\\KZW_FOTOS.FDB")};
    // Being in the allowed list takes this set past the check on locations, so that the session
    // goes on to connect.
    config.BancosPermitidos.append(remoto);
    // Naming the default locations outright must work as well as leaving them blank.
    QJsonObject padraoNomeado = Recepcao();
    padraoNomeado[QStringLiteral("CAMINHODB")] = config.BancosPadrao.Banco;
    padraoNomeado[QStringLiteral("CAMINHOLOG")] = config.BancosPadrao.Log;
    padraoNomeado[QStringLiteral("CAMINHOFOTOS")] = config.BancosPadrao.Fotos;
    QJsonObject remotoComBarras = Recepcao();
    remotoComBarras[QStringLiteral("CAMINHODB")] = QStringLiteral("127.0.0.1/1:C:|dados|KZW.FDB");
    remotoComBarras[QStringLiteral("CAMINHOLOG")] = QStringLiteral("127.0.0.1/1:C:|dados|SYSTEM.DAT");
    remotoComBarras[QStringLiteral("CAMINHOFOTOS")] = QStringLiteral("127.0.0.1/1:C:|dados|KZW_FOTOS.FDB");
    // Each of the three locations is known, but they come from two sets. They are matched as a
    // set, so this link is refused.
    QJsonObject misturado = remotoComBarras;
    misturado[QStringLiteral("CAMINHOLOG")] = config.BancosPadrao.Log;

    Inicia(Link(padraoNomeado));
    EsperaIniciada("o conjunto padrão nomeado");

    LinhasDeSessao();
    Inicia(Link(misturado));
    EsperaRecusada("bancos de dois conjuntos", QStringLiteral("bancos fora da configuração"));

    LinhasDeSessao();
    Inicia(Link(remotoComBarras));
    // This end comes from the failed connection and not from a check, so EsperaRecusada does not
    // fit: the page is the one for errors and the log line gives the error as its reason.
    EXPECT_TRUE(user->ended());
    EXPECT_TRUE(user->endPage().contains(QStringLiteral("Uma exceção ocorreu no aplicativo:")));
    const QStringList linhas = LinhasDeSessao();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("motivo: erro:"))) << linhas.first().toStdString();
    // The error text is written to the log, and the default Firebird password must not come along
    // with it.
    EXPECT_FALSE(linhas.first().contains(QStringLiteral("masterkey")));
}

} // namespace
} // namespace shelltest
