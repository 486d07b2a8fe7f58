// The street register's postal-code lookup against the fake service over real HTTPS on
// 127.0.0.1 (tests/support/fake_cep.cpp): every case the fake knows, the neighbourhood
// found despite its accent or made at once, the streets the lookup gives their code and
// mark to, the locks of those marks, and a reply slower than the time limit, which ends at
// it with the address opened while another session keeps working.

#include "pacientes_fixture.h"

#include "core/shell/u_registro_telas.h"
#include "patients/f_logradouros.h"
#include "patients/u_servico_cep.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"
#include "tests/support/servico_cep_falso.h"
#include "tests/support/wait_until.h"

#include <QJsonDocument>

namespace shelltest {
namespace {

class ConsultaCep : public CadastrosPaciente {
protected:
    void SetUp() override
    {
        CadastrosPaciente::SetUp();
        DefineServico(10000);
        ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    }
    void TearDown() override
    {
        DefineConfigCep({});
        CadastrosPaciente::TearDown();
    }
    void DefineServico(int TempoLimiteMs)
    {
        TConfigCep c;
        c.EnderecoBase = servico.endereco();
        c.ArquivoCA = servico.arquivoCA();
        c.TempoLimiteMs = TempoLimiteMs;
        DefineConfigCep(c);
    }
    // The register opened from the street search's "Novo", the CEP typed and left.
    void NovaRuaComCep(const QString &Cep)
    {
        ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmLogradouros"), 10, QStringLiteral("frmLogradouros")));
        ASSERT_EQ(user->focused(), QStringLiteral("dbeSIGEP"));
        DigitaESai(QStringLiteral("dbeSIGEP"), Cep);
    }
    QString Edicao() const
    {
        for (const char *e : {"dbeSIGEP", "dbeCEP_Inclusao", "dbeCD_LOGRADOURO"})
            if (user->isVisible(QLatin1String(e)))
                return QLatin1String(e);
        return {};
    }
    // Which of the neighbourhood and municipality controls the user may use ("BM", "B-", ...).
    QString Abertos() const
    {
        QString a;
        a += user->isEnabled(QStringLiteral("dbeCD_BAIRRO")) && user->isEnabled(QStringLiteral("btnBuscaBairro"))
            ? u'B'
            : u'-';
        a += user->isEnabled(QStringLiteral("dbeCD_MUNICIPIO")) && user->isEnabled(QStringLiteral("btnBuscaMunicipio"))
            ? u'M'
            : u'-';
        return a;
    }

    testsupport::ServicoCepFalso servico;
};

TEST_F(ConsultaCep, EachAnswerOfTheServiceFillsTheNewStreetAsItCan)
{
    const struct {
        const char *digitado;
        // CEP|NOME|CD_BAIRRO|CD_MUNICIPIO|FLG_SIGEP|CD_TIPOLOGR|CD_LOGRADOURO
        const char *rua;
        const char *edicao, *abertos;
        bool pedido;
    } casos[] = {
        // "Sé" comes as "SE": the demo's "SÉ" is found, not made again.
        {"01001-000", "01001-000|PRACA DA SE|00010|3550308|C|81|1001000", "dbeSIGEP", "--", true},
        // A neighbourhood the demo lacks is made (the next code of REGIAO); an avenue is type 8.
        {"13083-852", "13083-852|AVENIDA ALBERT EINSTEIN|00011|3509502|C|8|13083852", "dbeSIGEP", "--", true},
        // A whole municipality's CEP: no name, no neighbourhood: "P", the code left to the save.
        {"13000-000", "13000-000|||3509502|P|81|0", "dbeSIGEP", "B-", true},
        {"13999-999", "||||P|81|0", "dbeCEP_Inclusao", "BM", true},
        // Failures say nothing and open the address; the CEP typed stays.
        {"13404-404", "13404-404||||||0", "dbeSIGEP", "BM", true},
        {"13500-500", "13500-500||||||0", "dbeSIGEP", "BM", true},
        {"13888-888", "13888-888||||||0", "dbeSIGEP", "BM", true},
        // A municipality the register lacks: no neighbourhood made for it, picked by the user.
        {"13666-666", "13666-666|RUA EPISCOPAL|||P|81|0", "dbeSIGEP", "BM", true},
        // Not eight digits: nothing is asked.
        {"1308-85", "13088-5||||||0", "dbeSIGEP", "BM", false},
    };
    for (const auto &c : casos) {
        const int pedidos = int(servico.pedidos().size());
        ASSERT_NO_FATAL_FAILURE(NovaRuaComCep(QLatin1String(c.digitado)));
        const QStringList mensagens = NovasMensagens();
        if (QLatin1String(c.digitado) == u"13666-666") {
            EXPECT_EQ(mensagens,
                      QStringList{"O município deste CEP (código IBGE 3548906) não está cadastrado. "
                                  "Informe o bairro e o município do logradouro."});
        } else {
            EXPECT_TRUE(mensagens.isEmpty()) << c.digitado << mensagens.join(u' ').toStdString();
        }
        QStringList rua;
        for (const char *coluna :
             {"CEP", "NOME", "CD_BAIRRO", "CD_MUNICIPIO", "FLG_SIGEP", "CD_TIPOLOGR", "CD_LOGRADOURO"})
            rua << Campo(QLatin1String(coluna));
        EXPECT_EQ(rua.join(u'|'), QLatin1String(c.rua)) << c.digitado;
        EXPECT_EQ(Edicao(), QLatin1String(c.edicao)) << c.digitado;
        EXPECT_EQ(Abertos(), QLatin1String(c.abertos)) << c.digitado;
        EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME")) << c.digitado;
        EXPECT_EQ(Legendas(), QStringList()) << c.digitado;
        EXPECT_EQ(servico.pedidos().size(), pedidos + (c.pedido ? 1 : 0)) << c.digitado;
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    }
    // Only eight digits ever reached the service.
    for (const QString &pedido : servico.pedidos())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^/ws/[0-9]{8}/piped/$")).match(pedido).hasMatch())
            << pedido.toStdString();
    // The neighbourhood made by the lookup stays though the street was cancelled.
    EXPECT_EQ(
        Consulta(QStringLiteral("SELECT CD_BAIRRO, DESCRICAO, CD_MUNICIPIO FROM REGIAO WHERE CD_BAIRRO > '00010'")),
        QStringList{"00011|CIDADE UNIVERSITARIA|3509502"});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM REGIAO WHERE CD_MUNICIPIO = '3550308'")), QStringList{"1"});
}

// A street the service gave whole ("C") is neither changed nor deleted; one filled without
// a name ("P") may be changed, but its CEP and municipality stay as the service gave them.
TEST_F(ConsultaCep, TheServicesMarksLockWhatCameFromIt)
{
    ASSERT_NO_FATAL_FAILURE(NovaRuaComCep(QStringLiteral("13083-852")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(NovasMensagens(), QStringList{"Registro salvo com sucesso!"});
    ASSERT_NO_FATAL_FAILURE(NovaRuaComCep(QStringLiteral("13000-000")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("RUA SEM CEP PROPRIO")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_BAIRRO"), QStringLiteral("00002")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(NovasMensagens(), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_LOGRADOURO, FLG_SIGEP, CEP, CD_MUNICIPIO FROM RUAS WHERE "
                                      "FLG_SIGEP IS NOT NULL AND CD_LOGRADOURO <> 13015904 ORDER BY 1")),
              (QStringList{"4|P|13000-000|3509502", "13083852|C|13083-852|3509502"}));

    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmLogradouros"), 0, QStringLiteral("frmLogradouros")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    DigitaESai(QStringLiteral("edCodigo"), QStringLiteral("13083852"));
    ASSERT_EQ(Lista().size(), 1);
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    Responde(QStringLiteral("Este logradouro foi importado via ws dos correios e não pode ser alterado!"));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Este logradouro foi importado via ws dos correios e não pode ser excluído!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM RUAS WHERE CD_LOGRADOURO = 13083852")), QStringList{"1"});

    DigitaESai(QStringLiteral("edCodigo"), QStringLiteral("4"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    for (const char *travado : {"dbeCEP", "dbeCD_MUNICIPIO", "btnBuscaMunicipio", "dbeCD_LOGRADOURO"})
        EXPECT_FALSE(user->isEnabled(QLatin1String(travado))) << travado;
    // Typing into a locked field is refused by the session; a neighbourhood of another
    // municipality, which would bring its municipality, is refused at the save.
    EXPECT_FALSE(user->type(QStringLiteral("dbeCEP"), QStringLiteral("13000-001")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_BAIRRO"), QStringLiteral("00010")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("O CEP e o município deste logradouro vieram do serviço dos correios e não podem ser "
                            "alterados!"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_BAIRRO"), QStringLiteral("00003")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("RUA RENOMEADA")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME, CD_BAIRRO, CEP, CD_MUNICIPIO FROM RUAS WHERE CD_LOGRADOURO = 4")),
              QStringList{"RUA RENOMEADA|00003|13000-000|3509502"});
}

// The request blocks only its session: the mask reaches the page first, the session's other
// events wait, another session goes on; the time limit ends the request and the address is
// opened for the user.
TEST_F(ConsultaCep, ASlowServiceEndsAtTheTimeLimitWhileAnotherSessionWorks)
{
    DefineServico(4000);
    auto outra = std::make_unique<web::TestDriver>(Registro(), QUrlQuery(), Servidor());
    ASSERT_TRUE(outra->click(QStringLiteral("btnok")));
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmLogradouros"), 10, QStringLiteral("frmLogradouros")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeSIGEP"), QStringLiteral("13777-777")));
    const qsizetype enviados = user->sentToPage().size();
    // Leaving the CEP, without waiting for the session to answer.
    const QJsonObject saida{{"seq", double(user->nextSeq())},
                            {"form", user->properties(QStringLiteral("frmLogradouros")).value("id")},
                            {"control", user->properties(QStringLiteral("dbeSIGEP")).value("id")},
                            {"type", "exit"}};
    user->manager().receive(user->session()->id(), QJsonDocument(saida).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(servico.esperaPedido(QStringLiteral("/ws/13777777/piped/")));
    // The wait mask went to the page before the request.
    QStringList lotes;
    for (const QByteArray &lote : user->sentToPage().mid(enviados))
        lotes << QString::fromUtf8(lote);
    EXPECT_TRUE(lotes.join(u'\n').contains(QStringLiteral("Aguarde... "))) << lotes.join(u'\n').toStdString();

    // Another session searches the streets meanwhile.
    outra->run([] { MostraTelaModal(QStringLiteral("TfrmLogradouros"), 0, QString()); });
    ASSERT_EQ(outra->topForm(), QStringLiteral("frmLogradouros"));
    ASSERT_TRUE(outra->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(outra->type(QStringLiteral("edNome"), QStringLiteral("MONTEIRO")));
    ASSERT_TRUE(outra->click(QStringLiteral("btnPesquisa")));
    EXPECT_EQ(outra->gridRows(QStringLiteral("dbgLista")).size(), 1);
    EXPECT_NE(user->session()->busySince(), 0) << "the first session still waits for the service";

    ASSERT_TRUE(testsupport::waitUntil([this] { return user->session()->busySince() == 0; }));
    user->run([] {});
    EXPECT_EQ(Abertos(), QStringLiteral("BM"));
    EXPECT_EQ(Campo(QStringLiteral("CEP")), QStringLiteral("13777-777"));
    EXPECT_TRUE(NovasMensagens().isEmpty());
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    EXPECT_FALSE(user->properties(QStringLiteral("frmLogradouros")).value("mask").toBool());
}

} // namespace
} // namespace shelltest
