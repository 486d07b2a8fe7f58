// The general registers of the patient register through the test driver, in a session of
// the development run's administrator: the municipalities' search by name and state, the
// required fields, the neighbourhoods' codes (taken when a row is made, never handed out
// twice, padded) and municipality filter, the streets' search aids, the other medicines'
// generated key and state, the quick insert of each register from a lookup's "Novo", the
// refused delete of a row still named elsewhere, and the list prints.

#include "pacientes_fixture.h"

namespace shelltest {
namespace {

using RegistrosPaciente = CadastrosPaciente;

// The state box matches by its beginning, so one letter can cover several states, and the name and
// state boxes narrow each other when both are filled.
TEST_F(RegistrosPaciente, MunicipalitiesAreSearchedByNameAndByTheStatePattern)
{
    // These five rows join the three São Paulo ones of the demo data. SC and SE share their first
    // letter with SP while RJ and PR do not, and the two RIO names lie in different states, so
    // name and state can be told apart.
    for (const char *municipio :
         {"'4205407', 'FLORIANOPOLIS', 'SC'", "'2800308', 'ARACAJU', 'SE'", "'3304557', 'RIO DE JANEIRO', 'RJ'",
          "'4106902', 'CURITIBA', 'PR'", "'3543907', 'RIO CLARO', 'SP'"})
        Executa(QStringLiteral("INSERT INTO CADMUN (CD_MUNICIPIO, MUNICIPIO, UF) VALUES (%1)")
                    .arg(QLatin1String(municipio)));
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmMunicipios"), 0, QStringLiteral("frmMunicipios")));
    EXPECT_EQ(user->text(QStringLiteral("frmMunicipios")), QStringLiteral(".: Cadastro de Municípios"));
    // Blanks around the name and its letter case do not count: " rio " finds 3304557 in RJ and
    // 3543907 in SP, and adding SP leaves just 3543907. Two empty boxes are accepted here and list
    // the whole register, eight rows.
    const struct {
        const char *nome, *uf;
        QStringList codigos;
    } casos[] = {
        {"", "S", {"2800308", "3509502", "3543402", "3543907", "3550308", "4205407"}}, // states beginning with S
        {"", "sp", {"3509502", "3543402", "3543907", "3550308"}},                      // exactly that state
        {" rio ", "", {"3304557", "3543907"}},                                         // the name in every state
        {"RIO", "SP", {"3543907"}},
        {"", "", {"2800308", "3304557", "3509502", "3543402", "3543907", "3550308", "4106902", "4205407"}},
        {"NENHUM", "", {}},
    };
    for (const auto &c : casos) {
        // Both boxes are written in each case, an empty string included, so nothing typed for the
        // previous case stays in the search. The state must be in place before PesquisaDescricao,
        // which runs the search.
        ASSERT_TRUE(user->type(QStringLiteral("edUF"), QString::fromLatin1(c.uf)));
        ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QString::fromLatin1(c.nome)));
        QStringList codigos;
        for (const QString &linha : Lista())
            codigos << linha.section(u'|', 0, 0);
        // The codes are compared as a sorted set, so this test does not fix the order in which the
        // list shows its rows.
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos) << c.nome << " / " << c.uf;
    }
}

// One record is saved again and again, each time with one more field filled. A refusal must name
// the next missing field and put the focus there, which proves the order of the checks as well as
// their presence.
TEST_F(RegistrosPaciente, AMunicipalityNeedsCodeNameAndStateInThatOrder)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmMunicipios"), 0, QStringLiteral("frmMunicipios")));
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // The first step has no field, so it saves the blank record. The last one has no focus to
    // check, because that save goes through.
    const struct {
        const char *campo, *valor, *aviso, *foco;
    } passos[] = {
        {nullptr, nullptr, "O código IBGE do município é obrigatório!", "dbeCD_MUNICIPIO"},
        {"dbeCD_MUNICIPIO", "3548906", "O nome do município é obrigatório!", "dbeMUNICIPIO"},
        {"dbeMUNICIPIO", "são carlos", "A unidade federativa (UF) do município é obrigatória!", "dbeUF"},
        {"dbeUF", "sp", "Registro salvo com sucesso!", nullptr},
    };
    for (const auto &p : passos) {
        if (p.campo) {
            // The value is read as UTF-8 because of "são carlos"; taken as Latin-1, its accented
            // letter would become two wrong characters.
            ASSERT_TRUE(user->type(QLatin1String(p.campo), QString::fromUtf8(p.valor)));
        }
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        // The message has to be answered before the focus is read, since an open message box is
        // the top form.
        Responde(QString::fromUtf8(p.aviso));
        if (p.foco) {
            EXPECT_EQ(user->focused(), QLatin1String(p.foco));
        }
    }
    // What was typed in small letters is stored in capitals, the accented letter included: "são
    // carlos" and "sp" become "SÃO CARLOS" and "SP".
    EXPECT_EQ(Consulta(QStringLiteral("SELECT MUNICIPIO, UF FROM CADMUN WHERE CD_MUNICIPIO = '3548906'")),
              QStringList{"SÃO CARLOS|SP"});
    // No search is made after the save, so the list itself must have taken in the new row.
    EXPECT_TRUE(Lista().contains(QStringLiteral("3548906|SÃO CARLOS|SP")));
}

// A new neighbourhood shows its code at once; a cancelled one leaves its number unused.
TEST_F(RegistrosPaciente, ANeighbourhoodsCodeIsTakenWhenMadeAndPaddedWhenTyped)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmBairros"), 0, QStringLiteral("frmBairros")));
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // The highest code in the demo data is 00010, so the first new row gets 00011. The focus goes
    // past the code to the name, as the code needs no typing.
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_BAIRRO")), QStringLiteral("00011"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeBAIRRO"));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    // The cancelled row had already used 11, so this insert must show 00012 and not offer 00011
    // again.
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_BAIRRO")), QStringLiteral("00012"));

    // A code is filled with zeros on the left to five digits, so "7" becomes "00007" and "123"
    // becomes "00123", while a full code stays as it is. "12A" is no number: the box is emptied
    // and the message shown.
    const struct {
        const char *digitado, *guardado, *aviso;
    } codigos[] = {{"7", "00007", nullptr},
                   {"123", "00123", nullptr},
                   {"00042", "00042", nullptr},
                   {"12A", "", "Código inválido para bairros!"}};
    for (const auto &c : codigos) {
        // Padding and checking happen when the field is left, so typing alone would not be enough.
        DigitaESai(QStringLiteral("dbeCD_BAIRRO"), QLatin1String(c.digitado));
        // The box is read while the message is still open, so a bad code must already be gone
        // before the user answers.
        EXPECT_EQ(user->text(QStringLiteral("dbeCD_BAIRRO")), QLatin1String(c.guardado)) << c.digitado;
        if (c.aviso) {
            Responde(QString::fromUtf8(c.aviso));
            EXPECT_EQ(user->focused(), QStringLiteral("dbeCD_BAIRRO"));
        }
    }
    // This code replaces the 00012 the row was given. It is saved as 00009, which shows that a
    // generated code is a proposal the user may change.
    DigitaESai(QStringLiteral("dbeCD_BAIRRO"), QStringLiteral("9"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeBAIRRO"), QStringLiteral("vila nova")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("O município do bairro é obrigatório!"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_MUNICIPIO"), QStringLiteral("3509502")));
    // The municipality's name is filled in from its code before the save.
    EXPECT_EQ(user->text(QStringLiteral("dbeMUNICIPIO")), QStringLiteral("CAMPINAS"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT DESCRICAO, CD_MUNICIPIO FROM REGIAO WHERE CD_BAIRRO = '00009'")),
              QStringList{"VILA NOVA|3509502"});
    // The key table stays at 12, the last number handed out. Neither the cancelled row nor the
    // code typed by hand moves it back.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT ID FROM PK WHERE TABELA = 'REGIAO'")), QStringList{"12"});
}

TEST_F(RegistrosPaciente, TheMunicipalityFilterOffersOnlyMunicipalitiesWithNeighbourhoods)
{
    // Without this row "Nenhum" would have nothing to find, as its municipality is left null.
    Executa(QStringLiteral("INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO) VALUES ('00030', 'SEM MUNICIPIO')"));
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmBairros"), 0, QStringLiteral("frmBairros")));
    // Ribeirão Preto has no neighbourhood: it is not offered.
    EXPECT_EQ(user->properties(QStringLiteral("cbPesqMunicipios")).value("items").toVariant().toStringList(),
              (QStringList{"Todos", "Nenhum", "CAMPINAS", "SAO PAULO"}));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    const struct {
        const char *filtro;
        QStringList codigos;
    } casos[] = {{"Nenhum", {"00030"}},
                 {"SAO PAULO", {"00010"}},
                 {"CAMPINAS", {"00001", "00002", "00003"}},
                 {"Todos", {"00001", "00002", "00003", "00010", "00030"}}};
    // The search button is not clicked in this loop, so each expected list must come from the
    // choice alone.
    for (const auto &c : casos) {
        // Choosing a filter searches.
        ASSERT_TRUE(user->pick(QStringLiteral("cbPesqMunicipios"), QLatin1String(c.filtro)));
        QStringList codigos;
        for (const QString &linha : Lista())
            codigos << linha.section(u'|', 0, 0);
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos) << c.filtro;
    }
    // A save brings a new municipality in and puts the filter back on "Todos".
    ASSERT_TRUE(user->pick(QStringLiteral("cbPesqMunicipios"), QStringLiteral("Nenhum")));
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeBAIRRO"), QStringLiteral("CENTRO")));
    // This is Ribeirão Preto, absent from the filter's items when the form was opened. Its
    // presence at the end can therefore only come from this save.
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_MUNICIPIO"), QStringLiteral("3543402")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(user->shownText(QStringLiteral("cbPesqMunicipios")), QStringLiteral("Todos"));
    EXPECT_TRUE(user->properties(QStringLiteral("cbPesqMunicipios"))
                    .value("items")
                    .toVariant()
                    .toStringList()
                    .contains(QStringLiteral("RIBEIRAO PRETO")));
}

// Covers the help the streets form gives while typing, first in the search boxes and then in the
// sector codes of the record page. In both places a good code is padded on leaving the box and a
// bad one is emptied with a message.
TEST_F(RegistrosPaciente, TheStreetsSearchAidsPadAndCheckWhatIsTyped)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmLogradouros"), 0, QStringLiteral("frmLogradouros")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    // The neighbourhood of the search.
    const struct {
        const char *digitado, *fica, *aviso;
    } bairros[] = {{"12", "00012", nullptr}, {"00001", "00001", nullptr}, {"AB", "", "Código Inválido!"}};
    // The order of the cases matters to what follows: the last one leaves edBairro empty, so the
    // next search is narrowed by type, name and municipality.
    for (const auto &b : bairros) {
        DigitaESai(QStringLiteral("edBairro"), QLatin1String(b.digitado));
        EXPECT_EQ(user->text(QStringLiteral("edBairro")), QLatin1String(b.fica)) << b.digitado;
        if (b.aviso)
            Responde(QString::fromUtf8(b.aviso));
    }
    // Type, name, neighbourhood and municipality together.
    ASSERT_TRUE(user->type(QStringLiteral("edTipo"), QStringLiteral("2")));
    ASSERT_TRUE(user->type(QStringLiteral("edMunicipio"), QStringLiteral("3509502")));
    // "PENT" is not how the street's name begins: it must be found inside "HEITOR PENTEADO".
    ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QStringLiteral("PENT")));
    ASSERT_EQ(Lista().size(), 1);
    // Just the leading columns are compared, so columns added at the end of the list do not break
    // the test.
    EXPECT_TRUE(Lista().first().startsWith(QStringLiteral("3|AVENIDA|HEITOR PENTEADO|TAQUARAL|13087-000|CAMPINAS")));
    // A code asks nothing else: leaving it empties the other criteria and searches.
    DigitaESai(QStringLiteral("edCodigo"), QStringLiteral("2"));
    // The type, the name and the municipality still held the previous search here. Had they
    // stayed, they would have ruled out street 2, which is a RUA and not an AVENIDA.
    for (const char *outro : {"edTipo", "edNome", "edBairro", "edMunicipio"})
        EXPECT_TRUE(user->text(QLatin1String(outro)).isEmpty()) << outro;
    ASSERT_EQ(Lista().size(), 1);
    EXPECT_TRUE(Lista().first().startsWith(QStringLiteral("2|RUA|MARIA MONTEIRO|")));
    // A code that is no whole number searches nothing.
    ASSERT_TRUE(user->type(QStringLiteral("edCodigo"), QStringLiteral("2X")));
    // The button is used this time instead of leaving the box, so the check of the code is also
    // proved on this way into the search.
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    Responde(QStringLiteral("Código inválido!"));

    // Segment and area of the record page.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // The two codes have different widths, two digits for the segment and four for the area: "7"
    // becomes "07" in one and "0007" in the other.
    const struct {
        const char *campo, *digitado, *fica, *aviso;
    } codigos[] = {{"dbeSEGMENTO", "7", "07", nullptr},
                   {"dbeAREA", "7", "0007", nullptr},
                   {"dbeSEGMENTO", "X", "", "Código inválido para segmentos!"},
                   {"dbeAREA", "1A", "", "Código inválido para áreas!"}};
    for (const auto &c : codigos) {
        DigitaESai(QLatin1String(c.campo), QLatin1String(c.digitado));
        EXPECT_EQ(user->text(QLatin1String(c.campo)), QLatin1String(c.fica)) << c.campo << c.digitado;
        if (c.aviso) {
            Responde(QString::fromUtf8(c.aviso));
            // After the message the focus must be back in the emptied field, so that the user can
            // type the code again at once.
            EXPECT_EQ(user->focused(), QLatin1String(c.campo));
        }
    }
}

// The key has no box on the form and is given by the program. Unit and application are typed as
// codes, checked when the box is left, and answered with their descriptions.
TEST_F(RegistrosPaciente, AnOtherMedicineTakesTheNextKeyAndShowsItsState)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(
        Abre(QStringLiteral("TfrmOutros_Medicamentos"), 0, QStringLiteral("frmOutros_Medicamentos")));
    EXPECT_FALSE(user->exists(QStringLiteral("dbeCD_MEDICAMENTO")));
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDISC1"));
    // Joins the check box's caption, its state and its text colour class into one string, so a
    // single comparison shows that the three changed together. The other style classes are
    // filtered out.
    const auto situacao = [this] {
        const QJsonObject p = user->properties(QStringLiteral("dbxFLG_ATIVO"));
        return p.value("text").toString() + u'|' + p.value("checked").toVariant().toString() + u'|' +
            p.value("classes").toVariant().toStringList().filter(QStringLiteral("bs-texto")).join(u',');
    };
    // A new medicine is active before the user touches anything.
    EXPECT_EQ(situacao(), QStringLiteral("Medicamento Ativo|true|bs-texto-verde"));
    ASSERT_TRUE(user->check(QStringLiteral("dbxFLG_ATIVO"), false));
    EXPECT_EQ(situacao(), QStringLiteral("Medicamento Inativo|false|bs-texto-vermelho"));

    ASSERT_TRUE(user->type(QStringLiteral("dbeDISC1"), QStringLiteral("vitamina b12 manipulada")));
    // An unknown unit brings a message and the insert goes on, so the same box can be filled again
    // with a valid code.
    DigitaESai(QStringLiteral("dbeUNID1"), QStringLiteral("XX"));
    Responde(QStringLiteral("Unidade não encontrada!"));
    DigitaESai(QStringLiteral("dbeUNID1"), QStringLiteral("AMP"));
    EXPECT_EQ(user->text(QStringLiteral("dbeUNIDADE")), QStringLiteral("AMPOLA"));
    DigitaESai(QStringLiteral("dbeCD_APLICACAO"), QStringLiteral("9"));
    Responde(QStringLiteral("Tipo de Aplicação não encontrada!"));
    DigitaESai(QStringLiteral("dbeCD_APLICACAO"), QStringLiteral("2"));
    EXPECT_EQ(user->text(QStringLiteral("dbeDE_APLICACAO")), QStringLiteral("INTRAVENOSA"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // The demo's medicines end at 3: the key table starts after them.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_MEDICAMENTO, DISC1, UNID1, CD_APLICACAO, FLG_ATIVO FROM "
                                      "CADEST_OUTROS WHERE CD_MEDICAMENTO > 3")),
              QStringList{"4|VITAMINA B12 MANIPULADA|AMP|2|N"});
    ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QStringLiteral("dipirona")));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 0));
    // The medicine just saved was inactive and the row clicked is active. Green here shows that
    // caption and colour follow the current row and not just clicks on the check box.
    EXPECT_EQ(situacao(), QStringLiteral("Medicamento Ativo|true|bs-texto-verde"));
}

// Opened from a lookup's "Novo", each register shows only its record page in an insert: a
// good save closes it (the municipalities and neighbourhoods at once, the streets and
// medicines after their message), Cancelar closes it, and a save the database refuses keeps
// it open with what was typed.
TEST_F(RegistrosPaciente, AQuickInsertClosesAfterAGoodSaveOrCancelAndKeepsARefusedRow)
{
    // The exception has to exist before the triggers that raise it. Streets and medicines need
    // such triggers because no key is typed for them here; municipalities and neighbourhoods are
    // refused simply by repeating the existing codes 3509502 and 00001.
    CriaExcecao(QStringLiteral("E_TESTE_RECUSA"), QStringLiteral("Linha recusada pelo teste"));
    // The marker word is looked for in the column that holds the name, NOME for streets and DISC1
    // for medicines, so other inserts pass untouched.
    for (const char *tabela : {"RUAS", "CADEST_OUTROS"})
        ExecutaComoDono(QStringLiteral("CREATE TRIGGER T_RECUSA_%1 FOR %1 BEFORE INSERT AS BEGIN "
                                       "IF (NEW.%2 = 'RECUSADO') THEN EXCEPTION E_TESTE_RECUSA; END")
                            .arg(QLatin1String(tabela), QLatin1String(tabela) == u"RUAS" ? "NOME" : "DISC1"));
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // A field typed, or an item of a lookup list picked ("dbl").
    struct TPreenche {
        const char *campo, *valor;
    };
    // Each register has a set of values that saves and one the database refuses. The table and
    // condition find the good row afterwards, and aoGravar lists the messages its save must show;
    // an empty list means the form closes without a word.
    const struct {
        const char *classe, *tela, *primeiro;
        QList<TPreenche> bom, recusado;
        const char *tabela, *condicao;
        QStringList aoGravar;
    } registros[] = {
        {"TfrmMunicipios",
         "frmMunicipios",
         "dbeMUNICIPIO",
         {{"dbeCD_MUNICIPIO", "3548906"}, {"dbeMUNICIPIO", "SAO CARLOS"}, {"dbeUF", "SP"}},
         {{"dbeCD_MUNICIPIO", "3509502"}, {"dbeMUNICIPIO", "CAMPINAS"}, {"dbeUF", "SP"}},
         "CADMUN",
         "MUNICIPIO = 'SAO CARLOS'",
         {}},
        {"TfrmBairros",
         "frmBairros",
         "dbeBAIRRO",
         {{"dbeBAIRRO", "JARDIM NOVO"}, {"dbeCD_MUNICIPIO", "3509502"}},
         {{"dbeCD_BAIRRO", "00001"}, {"dbeBAIRRO", "CENTRO"}, {"dbeCD_MUNICIPIO", "3509502"}},
         "REGIAO",
         "DESCRICAO = 'JARDIM NOVO'",
         {}},
        {"TfrmLogradouros",
         "frmLogradouros",
         "dbeSIGEP",
         {{"dbeSIGEP", "13010-200"}, {"dblCD_TIPOLOGR", "RUA"}, {"dbeNOME", "RUA NOVA"}},
         {{"dbeSIGEP", "13010-200"}, {"dblCD_TIPOLOGR", "RUA"}, {"dbeNOME", "RECUSADO"}},
         "RUAS",
         "NOME = 'RUA NOVA'",
         {"Registro salvo com sucesso!"}},
        {"TfrmOutros_Medicamentos",
         "frmOutros_Medicamentos",
         "dbeDISC1",
         {{"dbeDISC1", "XAROPE NOVO"}},
         {{"dbeDISC1", "RECUSADO"}},
         "CADEST_OUTROS",
         "DISC1 = 'XAROPE NOVO'",
         {"Registro salvo com sucesso!"}},
    };
    for (const auto &r : registros) {
        const QString tela = QLatin1String(r.tela);
        // Mode 10 opens the form directly in an insert, unlike the 0 used by the other tests. The
        // list page must be hidden and the focus must be on the first field to fill.
        const auto abre = [&] {
            Abre(QLatin1String(r.classe), 10, tela);
            EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro"))) << r.classe;
            EXPECT_FALSE(user->isVisible(QStringLiteral("tsVisualizar"))) << r.classe;
            EXPECT_EQ(user->focused(), QLatin1String(r.primeiro)) << r.classe;
        };
        // The prefix of the control's name decides how it is filled. An ASSERT leaves only this
        // lambda, so the calls are wrapped in ASSERT_NO_FATAL_FAILURE to stop the test itself.
        const auto preenche = [&](const QList<TPreenche> &campos) {
            for (const TPreenche &p : campos) {
                const QString campo = QLatin1String(p.campo);
                ASSERT_TRUE(campo.startsWith(u"dbl") ? user->pick(campo, QLatin1String(p.valor))
                                                     : user->type(campo, QLatin1String(p.valor)))
                    << r.classe << p.campo;
            }
        };
        ASSERT_NO_FATAL_FAILURE(abre());
        ASSERT_NO_FATAL_FAILURE(preenche(r.recusado));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        // The wording is not compared, just that something was said. Reading the messages here
        // also keeps the refusal out of the list compared after the good save.
        EXPECT_FALSE(NovasMensagens().isEmpty()) << r.classe << ": the refusal is told";
        EXPECT_EQ(user->topForm(), tela) << r.classe;
        // The values in the table are written as the form shows them, in capitals and with padded
        // codes, so they can be compared directly with what was typed.
        for (const TPreenche &p : r.recusado)
            EXPECT_EQ(user->shownText(QLatin1String(p.campo)), QLatin1String(p.valor)) << r.classe << p.campo;
        EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar"))) << r.classe << ": still editing";
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        EXPECT_EQ(user->topForm(), QStringLiteral("MainForm")) << r.classe;

        ASSERT_NO_FATAL_FAILURE(abre());
        ASSERT_NO_FATAL_FAILURE(preenche(r.bom));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        EXPECT_EQ(NovasMensagens(), r.aoGravar) << r.classe;
        EXPECT_EQ(user->topForm(), QStringLiteral("MainForm")) << r.classe;
        // Exactly one row shows that the good insert was written, and written once.
        EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                               .arg(QLatin1String(r.tabela), QLatin1String(r.condicao))),
                  QStringList{"1"})
            << r.classe;
    }
}

// No foreign key of the shared database keeps a used row: the register refuses it before
// anything is written, and says where it is used.
TEST_F(RegistrosPaciente, ARowStillNamedElsewhereIsNotDeleted)
{
    // Each register needs a row that nothing refers to, so that the same run also shows a delete
    // that works. The medicines use number 3 of the demo data for this.
    Executa(
        QStringLiteral("INSERT INTO CADMUN (CD_MUNICIPIO, MUNICIPIO, UF) VALUES ('4205407', 'FLORIANOPOLIS', 'SC')"));
    Executa(QStringLiteral("INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO, CD_MUNICIPIO) VALUES ('00031', 'LIVRE', "
                           "'3509502')"));
    Executa(QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, NOME, CD_MUNICIPIO) VALUES (31, 'RUA LIVRE', "
                           "'3509502')"));
    // This makes street 3 a used one; the used rows of the other registers come with the demo
    // data.
    Executa(QStringLiteral("INSERT INTO VS_ESTABELECIMENTO (ID_ESTABELECIMENTO, CD_LOGRADOURO) VALUES (1, 3)"));
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    const struct {
        const char *classe, *tela, *pesquisa, *usado, *livre, *tabela, *chave, *mensagem, *uso;
    } casos[] = {
        {"TfrmMunicipios", "frmMunicipios", "", "3543402", "4205407", "CADMUN", "CD_MUNICIPIO",
         "Impossivel excluir este registro!", "endereços de pacientes"},
        {"TfrmBairros", "frmBairros", "", "00003", "00031", "REGIAO", "CD_BAIRRO", "Impossível excluir este registro!",
         "logradouros"},
        {"TfrmLogradouros", "frmLogradouros", "", "3", "31", "RUAS", "CD_LOGRADOURO",
         "Impossivel excluir este registro!", "estabelecimentos"},
        {"TfrmOutros_Medicamentos", "frmOutros_Medicamentos", "", "2", "3", "CADEST_OUTROS", "CD_MEDICAMENTO",
         "Impossível excluir este registro!", "prescrições"},
    };
    for (const auto &c : casos) {
        ASSERT_NO_FATAL_FAILURE(Abre(QLatin1String(c.classe), 0, QLatin1String(c.tela)));
        ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QLatin1String(c.pesquisa)));
        // Gives the row's position by its code in the first column, or -1 when it is not listed.
        // It reads the list anew on each call, so a position is never kept from before a delete.
        const auto linha = [&](const char *codigo) {
            const QStringList lista = Lista();
            for (int i = 0; i < lista.size(); ++i)
                if (lista[i].section(u'|', 0, 0) == QLatin1String(codigo))
                    return i;
            return -1;
        };
        // Counts in the database and not in the list, so a row that merely vanished from the
        // screen would not pass for deleted.
        const auto conta = [&](const char *codigo) {
            return Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                                .arg(QLatin1String(c.tabela), QLatin1String(c.chave), QLatin1String(codigo)))
                .value(0);
        };
        ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), linha(c.usado))) << c.classe;
        ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
        const QStringList mensagens = NovasMensagens();
        // This must stop the test when it fails, because first() below may not be called on an
        // empty list.
        ASSERT_EQ(mensagens.size(), 1) << c.classe << mensagens.join(u'\n').toStdString();
        EXPECT_TRUE(mensagens.first().startsWith(QString::fromUtf8(c.mensagem))) << mensagens.first().toStdString();
        EXPECT_TRUE(mensagens.first().contains(QString::fromUtf8(c.uso))) << mensagens.first().toStdString();
        EXPECT_EQ(conta(c.usado), QStringLiteral("1")) << c.classe;

        ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), linha(c.livre))) << c.classe;
        ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
        // A free row is deleted only after the question is answered with "Sim". Its text is
        // compared up to the point where the registers begin to differ.
        EXPECT_TRUE(RespondePergunta(QStringLiteral("Sim")).startsWith(QStringLiteral("Deseja excluir o ")))
            << c.classe;
        EXPECT_EQ(conta(c.livre), QStringLiteral("0")) << c.classe;
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    }
}

// Every caption stands for its control and none is a column name, browsing (the list page
// is reviewed too) and inserting.
TEST_F(RegistrosPaciente, TheRegistersCaptionsNameTheirControls)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    for (const auto &[classe, tela] :
         {std::pair{"TfrmMunicipios", "frmMunicipios"}, std::pair{"TfrmBairros", "frmBairros"},
          std::pair{"TfrmLogradouros", "frmLogradouros"},
          std::pair{"TfrmOutros_Medicamentos", "frmOutros_Medicamentos"}}) {
        ASSERT_NO_FATAL_FAILURE(Abre(QLatin1String(classe), 0, QLatin1String(tela)));
        // An empty search fills the list, so the captions are reviewed with rows on the screen.
        ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QString()));
        EXPECT_EQ(Legendas(), QStringList()) << classe << " browsing";
        ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
        // Inserting changes what the form shows, so the review is repeated. Legendas returns what
        // it finds wrong, and an empty list is the good result.
        EXPECT_EQ(Legendas(), QStringList()) << classe << " inserting";
        // The insert is cancelled before the form is closed, so nothing is saved and the next
        // register starts from a closed form.
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    }
}

TEST_F(RegistrosPaciente, TheAddressListsPrintTheirBuiltInTemplates)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // The fragments cover the heading, the title, a printed row and the total. The totals count
    // the demo data, for example four neighbourhoods (00001, 00002, 00003 and 00010), and must be
    // changed along with it.
    const struct {
        const char *classe, *tela;
        QList<const char *> textos;
    } casos[] = {
        {"TfrmMunicipios",
         "frmMunicipios",
         {"PREFEITURA MUNICIPAL DE CAMPINAS", "Relação de Municípios", "RIBEIRAO PRETO", "Quantidade: 3"}},
        {"TfrmBairros", "frmBairros", {"Relação de Bairros", "TAQUARAL", "CAMPINAS", "Quantidade: 4"}},
        {"TfrmLogradouros", "frmLogradouros", {"Relação de Logradouros", "HEITOR PENTEADO", "Quantidade: 4"}},
        {"TfrmOutros_Medicamentos",
         "frmOutros_Medicamentos",
         {"HEMOCENTRO MUNICIPAL", "Relação de Outros Medicamentos", "HIDROXIUREIA", "Quantidade: 3"}},
    };
    for (const auto &c : casos) {
        ASSERT_NO_FATAL_FAILURE(Abre(QLatin1String(c.classe), 0, QLatin1String(c.tela)));
        // The search is left empty so that the whole register is listed before printing, as the
        // totals expect.
        ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QString()));
        const QString pdf = Texto(Imprime());
        for (const char *texto : c.textos)
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << c.classe << ": " << texto << "\n"
                                                                << pdf.toStdString();
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    }
}

} // namespace
} // namespace shelltest
