// Every operation of the document-service client against the fake service: the requests
// it sends and what it answers, when the service takes them and when it refuses.

#include "reports/Verqalis.Erro.h"
#include "reports/Verqalis.h"
#include "tests/reports/verqalis_teste.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

using testsupport::FakeVerqalis;
using testsupport::PedidoGravado;

namespace {

// One row of the expected traffic. Rows stand in sending order and are matched by position with
// what the fake recorded, so swapping two requests of an operation fails its case.
struct PedidoEsperado {
    QByteArray metodo;
    QString caminho;
    QString campos;    // the "fields" filter; empty: no query at all
    QJsonObject corpo; // compared whole; empty: no JSON body
};

// A case is run twice, once accepted and once refused. Turning the result into text lets ids,
// booleans and optional objects share a single comparison, with "nada" standing for a null answer.
struct CasoOperacao {
    const char *nome;
    std::function<QString(IVerqalisContract &)> executa; // the result as text
    QList<PedidoEsperado> pedidos;
    QString sucesso;
    QString recusa; // every protected request refused and no new token
};

QString Texto(bool v)
{
    return v ? "true" : "false";
}

// The text of 9007199254740993, which is 2^53 + 1. A double cannot hold it and would round it to
// 9007199254740992, so a path or filter built through a double shows up as a wrong last digit.
const QString big = QString::number(FakeVerqalis::IdGrande);

TVerqalisFluxo Fluxo()
{
    TVerqalisFluxo f;
    f.Assunto = "Ficha";
    f.Descricao = "Envio";
    f.Cadastro = FakeVerqalis::IdGrande;
    // The offset is fixed at -10800 seconds so that the expected text does not depend on the
    // machine's time zone: 17:30 at -03:00 must leave as 2024-04-09T20:30:00Z.
    f.Prazo = QDateTime(QDate(2024, 4, 9), QTime(17, 30), QTimeZone(-3 * 3600));
    return f;
}

// The system is not passed: the object takes it from the settings in force when it is built. The
// table therefore calls this inside its lambdas, which run after the fixture is ready, and expects
// "YJW" in the bodies.
TVerqalisFilesCadastro Cadastro(qint64 id = 0)
{
    TVerqalisFilesCadastro c("doc_fluxo", "A1B2C3D4E5F60718");
    c.Id = id;
    return c;
}

const QList<CasoOperacao> &Casos()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas capture nothing and work on the client handed to them, which lets both
    // runs of a case share them.
    static const QList<CasoOperacao> casos = {
        {"UnreadCount",
         [](IVerqalisContract &v) { return QString::number(v.UnreadCount()); },
         {{"GET", "/api/fluxo/inbox/unread", {}, {}}},
         "7",
         "0"},
        {"GetFlow",
         [](IVerqalisContract &v) {
             // A null answer must be told from an object before it is dereferenced. The compact
             // form has no blanks and QJsonObject keeps its keys sorted, so the text can be
             // compared literally.
             const auto f = v.GetFlow(55);
             return f ? QString::fromUtf8(QJsonDocument(*f).toJson(QJsonDocument::Compact)) : "nada";
         },
         {{"GET", "/api/fluxo/fluxos/55", {}, {}}},
         R"({"assunto_fxo":"Teste","id_fxo":55})",
         "nada"},
        {"CreateFlow",
         [](IVerqalisContract &v) { return QString::number(v.CreateFlow(Fluxo())); },
         {{"POST",
           "/api/fluxo/fluxos",
           {},
           {{"assunto_fxo", "Ficha"},
            {"descricao_fxo", "Envio"},
            {"cod_cad_fxo", FakeVerqalis::IdGrande},
            {"prazo_fxo", "2024-04-09T20:30:00Z"}}}},
         "1000",
         "0"},
        {"AddStep",
         [](IVerqalisContract &v) {
             // The flow id must appear twice in the request, in the path and as id_fxo_tra in the
             // body.
             return Texto(v.AddStep({FakeVerqalis::IdGrande, 3, "Segue"}));
         },
         {{"POST",
           "/api/fluxo/inbox/fluxos/" + big + "/tramites",
           {},
           {{"id_fxo_tra", FakeVerqalis::IdGrande}, {"id_usr_tra", 3}, {"despacho_tra", "Segue"}}}},
         "true",
         "false"},
        {"UpdateUserPassword",
         [](IVerqalisContract &v) { return Texto(v.UpdateUserPassword("nova#1", 31)); },
         {{"PUT", "/api/auth/users/31", {}, {{"senha_usr", "nova#1"}}}},
         "true",
         "false"},
        {"FindPersonByDocument",
         [](IVerqalisContract &v) {
             // The person's id from the second reply feeds the filter of the third request, where
             // a semicolon joins two conditions. With the id 9007199254740993 that filter reads
             // id_pes_usr,eq,9007199254740993;tipo_usr,eq,0.
             const auto p = v.FindPersonByDocument("12345678909");
             return p ? QStringLiteral("%1 %2 %3 %4").arg(p->Id).arg(p->Nome).arg(p->IdUsuario).arg(p->Login) : "nada";
         },
         {{"GET", "/api/auth/anonymous", {}, {}},
          {"GET", "/api/fluxo/pessoas", "documento_pes,eq,12345678909", {}},
          {"GET", "/api/auth/users", "id_pes_usr,eq," + big + ";tipo_usr,eq,0", {}}},
         big + " Maria " + QString::number(FakeVerqalis::IdGrande + 4) + " maria",
         "nada"},
        {"HasAuthorizedSystem",
         [](IVerqalisContract &v) { return Texto(v.HasAuthorizedSystem("YJW", 31)); },
         {{"GET", "/api/auth/anonymous", {}, {}},
          {"GET", "/api/auth/users/31/authorized-systems", "sigla_sis,eq,YJW", {}}},
         "true",
         "false"},
        {"AddUserToSystemGroup",
         [](IVerqalisContract &v) { return Texto(v.AddUserToSystemGroup("YJW", 31)); },
         {{"GET", "/api/auth/anonymous", {}, {}},
          {"GET", "/api/auth/systems", "sigla_sis,eq,YJW", {}},
          {"GET", "/api/auth/groups", "id_sis_grp,eq,77", {}},
          {"PUT",
           "/api/auth/users/31",
           {},
           {{"grupos",
             QJsonArray{QJsonObject{{"id_grp_gru", QString::number(FakeVerqalis::IdGrande + 2)},
                                    {"object_state", "INSERTED"}}}}}}},
         "true",
         "false"},
        {"CreateFolder",
         [](IVerqalisContract &v) {
             // The register's root folder is looked up first, and the id found, 500, becomes the
             // parent in the address of the POST. Just the description is set here, so the flags
             // in the expected body are the defaults a new folder carries.
             TVerqalisFilesPasta pasta(FakeVerqalis::IdGrande);
             pasta.Descricao = "09/04/2024 - 14:05:09";
             return QString::number(v.Files().CreateFolder(pasta));
         },
         {{"GET", "/api/files/cadastros/" + big + "/pastas", "raiz_pas,eq,S", {}},
          {"POST",
           "/api/files/pastas/500",
           {},
           {{"descr_pas", "09/04/2024 - 14:05:09"},
            {"cod_cad_pas", FakeVerqalis::IdGrande},
            {"raiz_pas", "N"},
            {"alterar_pas", "S"},
            {"excluir_pas", "S"},
            {"abrir_pas", "S"},
            {"criar_pas", "S"},
            {"upload_pas", "S"}}}},
         "1000",
         "0"},
        {"CreateRegister",
         [](IVerqalisContract &v) { return QString::number(v.Files().CreateRegister(Cadastro())); },
         {{"POST",
           "/api/files/cadastros",
           {},
           {{"tabela_cad", "doc_fluxo"}, {"sistema_cad", "YJW"}, {"origem_cad", "A1B2C3D4E5F60718"}}}},
         "1000",
         "0"},
        {"UpdateRegister",
         [](IVerqalisContract &v) { return Texto(v.Files().UpdateRegister(Cadastro(12))); },
         {{"PUT",
           "/api/files/cadastros/12",
           {},
           {{"tabela_cad", "doc_fluxo"}, {"sistema_cad", "YJW"}, {"origem_cad", "A1B2C3D4E5F60718"}}}},
         "true",
         "false"},
    };
    return casos;
}

// A refused request is never repeated when no new token came: each protected request of
// a refusal is followed by one refresh, and the first is the operation's first.
void ConfereRecusa(const CasoOperacao &caso, const QList<PedidoGravado> &pedidos)
{
    // Sorts the traffic into protected requests and refreshes; the anonymous call belongs to
    // neither. A request repeated after a failed refresh would give two protected entries against
    // one refresh and break the equality at the end.
    QStringList protegidos;
    int renovacoes = 0;
    for (const PedidoGravado &p : pedidos) {
        if (p.caminho == u"/api/auth/refresh")
            ++renovacoes;
        else if (p.caminho != u"/api/auth/anonymous")
            protegidos.append(p.caminho);
    }
    // The same exclusion is applied to the expected list, so that FindPersonByDocument, for
    // example, is measured from its pessoas request and not from the anonymous one before it.
    QStringList esperados;
    for (const PedidoEsperado &e : caso.pedidos)
        if (e.caminho != u"/api/auth/anonymous")
            esperados.append(e.caminho);
    // Must stop here when the list is empty, since first() needs an element. The assertion leaves
    // this helper alone, and the caller goes on with its next case.
    ASSERT_FALSE(protegidos.isEmpty()) << caso.nome;
    EXPECT_EQ(protegidos.first(), esperados.first()) << caso.nome;
    // An upper limit and not an equality, because an operation may give up at its first refusal.
    // AddUserToSystemGroup has three protected requests when accepted and may send fewer when
    // refused.
    EXPECT_LE(protegidos.size(), esperados.size()) << caso.nome;
    EXPECT_EQ(renovacoes, protegidos.size()) << caso.nome;
}

class Operacoes : public VerqalisTeste {};

TEST_F(Operacoes, RequestShapesAndResults)
{
    for (const CasoOperacao &caso : Casos()) {
        // The previous case ended with both refusals switched on, so tokens, recorded requests and
        // switches are put back before the accepted run.
        Tokens(fake.acessoValido(), fake.renovacaoValida());
        fake.limpaPedidos();
        // The creating operations expect the id 1000, which holds for each of them only if the
        // fake's counter restarts between cases.
        fake.reiniciaIds();
        fake.sempre403 = false;
        fake.recusaRenovacao = false;
        EXPECT_EQ(caso.executa(*TVerqalis::New()), caso.sucesso) << caso.nome;
        const QList<PedidoGravado> pedidos = fake.pedidos();
        // The loop below indexes the expected list with the recorded positions, so a difference in
        // size has to end the test before it.
        ASSERT_EQ(pedidos.size(), caso.pedidos.size()) << caso.nome;
        for (int i = 0; i < pedidos.size(); ++i) {
            const PedidoGravado &p = pedidos.at(i);
            const PedidoEsperado &e = caso.pedidos.at(i);
            // Labels a failure with the operation and the zero-based position:
            // "FindPersonByDocument #1" is its second request.
            const QString onde = QStringLiteral("%1 #%2").arg(caso.nome).arg(i);
            EXPECT_EQ(p.metodo, e.metodo) << qPrintable(onde);
            EXPECT_EQ(p.caminho, e.caminho) << qPrintable(onde);
            // Decoded in full, so that the commas and semicolons of the filter compare as plain
            // text. A missing parameter also reads as empty here, which is why the number of items
            // is checked next.
            EXPECT_EQ(p.consulta.queryItemValue("fields", QUrl::FullyDecoded), e.campos) << qPrintable(onde);
            EXPECT_EQ(p.consulta.queryItems().size(), e.campos.isEmpty() ? 0 : 1) << qPrintable(onde);
            // Comparing the whole object makes an unexpected extra field fail as surely as a
            // missing one.
            EXPECT_EQ(p.json(), e.corpo) << qPrintable(onde);
            // Holds for the anonymous request too: once tokens are set, it carries them like the
            // others.
            EXPECT_EQ(p.cabecalho("Authorization"), "Bearer " + fake.acessoValido().toUtf8()) << qPrintable(onde);
            EXPECT_FALSE(p.temCabecalho("x-system")) << qPrintable(onde);
            EXPECT_FALSE(p.temCabecalho("x-public-key")) << qPrintable(onde);
        }

        fake.limpaPedidos();
        // With the access token refused and its renewal refused as well, no path to success is
        // left and the operation must return its failure value instead of raising.
        fake.sempre403 = true;
        fake.recusaRenovacao = true;
        EXPECT_EQ(caso.executa(*TVerqalis::New()), caso.recusa) << caso.nome;
        ConfereRecusa(caso, fake.pedidos());
    }
}

TEST_F(Operacoes, IdentifiersAboveTwoToThe53KeepEveryDigitInTheRawText)
{
    Tokens(fake.acessoValido(), fake.renovacaoValida());
    TVerqalis::New()->CreateFlow(Fluxo());
    const QList<PedidoGravado> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    // Looks at the raw bytes, because a reader that parses numbers as doubles could round both
    // sides alike and hide a lost digit.
    EXPECT_TRUE(pedidos[0].corpo.contains("\"cod_cad_fxo\":9007199254740993")) << pedidos[0].corpo.constData();
    const auto pessoa = TVerqalis::New()->FindPersonByDocument("12345678909");
    ASSERT_TRUE(pessoa);
    EXPECT_EQ(pessoa->Id, FakeVerqalis::IdGrande);
    // The user's id is 9007199254740997, also beyond what a double holds exactly, so the second
    // lookup is checked for precision as well.
    EXPECT_EQ(pessoa->IdUsuario, FakeVerqalis::IdGrande + 4);
}

TEST_F(Operacoes, APersonWithoutUserComesBackWithUserZero)
{
    // The two kinds of absence differ: a person found without a user is an object with IdUsuario 0
    // and an empty login, while an unknown document gives null.
    const auto pessoa = TVerqalis::New()->FindPersonByDocument("98765432100");
    ASSERT_TRUE(pessoa);
    EXPECT_EQ(pessoa->Id, 42);
    EXPECT_EQ(pessoa->Nome, "José");
    EXPECT_EQ(pessoa->IdUsuario, 0);
    EXPECT_EQ(pessoa->Login, "");
    EXPECT_FALSE(TVerqalis::New()->FindPersonByDocument("11111111111"));
}

TEST_F(Operacoes, FilterValuesThatCouldAddConditionsAreRefusedBeforeAnyRequest)
{
    // Commas and semicolons are the filter's own separators, and "%2C" would become a comma once
    // decoded. The full-width digits count as digits in Unicode, so a check based on
    // QChar::isDigit would let them through.
    const QStringList documentos = {"1,2;x", "", "123 4", "12;tipo_usr,eq,1", QStringLiteral("１２３"), "12%2C3"};
    for (const QString &d : documentos)
        EXPECT_THROW(TVerqalis::New()->FindPersonByDocument(d), EVerqalis) << qPrintable(d);
    // The last entry ends in a line feed, which a pattern closed with $ would accept, because $
    // also matches just before a final newline.
    const QStringList siglas = {"YJW;sigla_sis,eq,X", "", "Y1W", "Y,W", QStringLiteral("YJW\n")};
    for (const QString &s : siglas) {
        EXPECT_THROW(TVerqalis::New()->HasAuthorizedSystem(s, 1), EVerqalis) << qPrintable(s);
        EXPECT_THROW(TVerqalis::New()->AddUserToSystemGroup(s, 1), EVerqalis) << qPrintable(s);
    }
    // Covers both loops. Not even the anonymous request may go out, so the value has to be checked
    // before the session is prepared.
    EXPECT_TRUE(fake.pedidos().isEmpty());
}

// Only 204 takes the password; a refusal gives the reply's status and the service's own
// words as its reason.
TEST_F(Operacoes, PasswordUpdateCountsOnlyNoContent)
{
    // The first two members drive the fake and the last two are the expected answer. A plain 200
    // counts as a refusal although it is a success status in HTTP.
    struct Caso {
        bool senha200, recusa;
        bool aceita;
        QString motivo;
    } casos[] = {{false, false, true, ""},
                 {true, false, false, "O Verqalis respondeu 200."},
                 {false, true, false, "O Verqalis respondeu 422: senha fora da política: x"}};
    for (const Caso &c : casos) {
        // Both switches are set on every pass, since the fake keeps them from one call to the
        // next.
        fake.senha200 = c.senha200;
        fake.recusaSenha = c.recusa;
        QString motivo;
        EXPECT_EQ(TVerqalis::New()->UpdateUserPassword("x", 5, &motivo), c.aceita) << c.senha200 << c.recusa;
        EXPECT_EQ(motivo, c.motivo);
    }
}

TEST_F(Operacoes, UploadAnswersByStatus)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("Relatório \"1\".pdf");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 conteúdo");
    f.close();
    Tokens(fake.acessoValido(), fake.renovacaoValida());
    // 201 and 204 yield an id, while 202 yields zero, which the caller must not take for the id of
    // a stored file.
    const std::pair<int, qint64> casos[] = {{201, FakeVerqalis::IdGrande}, {202, 0}, {204, FakeVerqalis::IdGrande}};
    for (const auto &[status, esperado] : casos) {
        fake.statusUpload = status;
        fake.limpaPedidos();
        EXPECT_EQ(TVerqalis::New()->Files().UploadFile({FakeVerqalis::IdGrande, "Relatório.pdf", arquivo}), esperado)
            << status;
    }
    // The record is cleared at the start of each pass, so what remains is the upload answered with
    // 204, sent a single time.
    const QList<PedidoGravado> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    const PedidoGravado &p = pedidos[0];
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.caminho, "/api/files/arquivos");
    EXPECT_EQ(p.cabecalho("Authorization"), "Bearer " + fake.acessoValido().toUtf8());
    EXPECT_TRUE(p.cabecalho("Content-Type").startsWith("multipart/form-data; boundary="));
    // The quote of the name cannot end the header parameter early.
    EXPECT_TRUE(p.corpo.contains(
        "name=\"file\"; filename=\"Relatório _1_.pdf\"\r\nContent-Type: application/pdf\r\n\r\n%PDF-1.4 conteúdo\r\n"));
    EXPECT_TRUE(p.corpo.contains(
        "name=\"json\"\r\nContent-Type: application/json; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n{"));
    EXPECT_TRUE(p.corpo.contains("\"cod_pas_arq\":9007199254740993"));
    // The description is the one given by the caller, independent of the name of the file on disk.
    EXPECT_TRUE(p.corpo.contains("\"descricao_arq\":\"Relatório.pdf\""));
    EXPECT_FALSE(p.corpo.contains(pasta.path().toUtf8())); // the local path stays here

    // A file that cannot be read raises, unlike a status such as 202, which is reported through
    // the returned value.
    EXPECT_THROW(TVerqalis::New()->Files().UploadFile({1, "x", pasta.filePath("nao-existe.pdf")}), EVerqalis);
}

TEST_F(Operacoes, AFolderOfARegisterWithoutRootGoesUnderFolderZero)
{
    // With empty lists the search for the root finds nothing. The folder is still created, with 0
    // as its parent in the address.
    fake.listasVazias = true;
    EXPECT_EQ(TVerqalis::New()->Files().CreateFolder(TVerqalisFilesPasta(9)), 1000);
    const QList<PedidoGravado> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[1].caminho, "/api/files/pastas/0");
}

TEST_F(Operacoes, RegistersCarryTheConfiguredSystemUnlessChanged)
{
    EXPECT_EQ(Cadastro().Sistema, "YJW");
    // Define replaces the settings as a whole, so the address is given again. An object built
    // before this call is not what is checked: a second one is built to see "ABC".
    TVerqalisConfig::GetInstance().Define({fake.base(), "ABC", 1000});
    EXPECT_EQ(Cadastro().Sistema, "ABC");
}

TEST_F(Operacoes, ServiceRefusalsRaisedAsTexts)
{
    // These are failures found by the client itself, so they raise, whereas a request refused by
    // the service gives false in the table above.
    struct Caso {
        std::function<void()> executa;
        QString mensagem;
    } casos[] = {
        {[] {
             TVerqalis::New()->AddStep({0, 1, "x"});
         },
         "Identificador de processo inválido"},
        {[] { TVerqalis::New()->AddUserToSystemGroup("ABC", 1); }, "Nenhum sistema cadastrado com a sigla ABC"},
        {[] { TVerqalis::New()->AddUserToSystemGroup("ZZZ", 1); },
         "Nenhum grupo de usuário cadastrado para o sistema ZZZ"},
    };
    for (const Caso &c : casos) {
        try {
            c.executa();
            // Reached when the call returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << qPrintable(c.mensagem);
        } catch (const EVerqalis &e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
    }
    // The flow id is checked before anything is sent.
    EXPECT_EQ(fake.pedidos().size(), 2 + 3);
}

TEST_F(Operacoes, UserPhotoFromTheIdInTheTokensPayload)
{
    QBuffer foto;
    foto.open(QIODevice::ReadWrite);
    EXPECT_FALSE(TVerqalis::New()->DownloadUserPhoto(foto)); // no token, nothing asked
    EXPECT_TRUE(fake.pedidos().isEmpty());

    // The payload is chosen to need the URL alphabet: the bytes A3 6F 3F inside it encode to
    // "o28_", where standard Base64 would give "o28/".
    const QByteArray carga = QByteArray(R"({"sub":"ana","id_photo":321,"n":"ção?>"})")
                                 .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // The id is read from the middle of the three parts separated by dots, after the "Bearer "
    // prefix is put aside.
    TVerqalisConfig::GetInstance().SetTokens("Bearer eyJhbGciOiJub25lIn0." + carga + ".assinatura",
                                             "Bearer renovacao-da-foto");
    ASSERT_TRUE(TVerqalis::New()->DownloadUserPhoto(foto));
    // The device must come back rewound, or the readAll below would start at the end and return
    // nothing.
    EXPECT_EQ(foto.pos(), 0);
    EXPECT_EQ(foto.readAll(), "FOTO-321");
    EXPECT_EQ(fake.pedidos().last().caminho, "/api/files/arquivos/321/download");
}

} // namespace
