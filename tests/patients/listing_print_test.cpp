// The patient listing and its advanced filter: the filter choices turned into conditions,
// parameters and the filter label, run on the tests' patients; the catalogue's columns and
// their type letters on a table with every column type; the questions of each model; the
// filter screen's lines, connectors and Delete.

#include "impressoes_fixture.h"

#include "core/data/u_dm_principal.h"
#include "patients/f_filtros_avancados.h"
#include "patients/f_rel_pacientes.h"
#include "patients/u_consulta_rel_pacientes.h"
#include "platform/web/session.h"
#include "reports/f_impressao.h"

namespace shelltest {
namespace {

using PatientListing = ImpressoesPaciente;

// The first and last value of one filter. Either may be empty, and the cases below depend on which
// one is.
TFaixaTexto F(const char *de, const char *ate)
{
    return {QString::fromUtf8(de), QString::fromUtf8(ate)};
}

// The letter is the column's type as the filter screen shows it. `inteiro16` marks a 16-bit
// integer column, which carries the letter C like text but whose typed values are still checked as
// numbers for "=".
TColunaFiltro Coluna(const char *nome, char letra, bool inteiro16 = false)
{
    return {QString::fromUtf8(nome), QChar(letra), inteiro16};
}

// For valid values only: a refused value leaves Condicao unset, and it is dereferenced here
// without a check. Refusals are tested through MontaCondicao itself.
TCondicaoFiltro Condicao(bool primeira, bool ou, const TColunaFiltro &c, TOperadorFiltro op, const QString &valor)
{
    return *MontaCondicao(primeira, ou, QStringLiteral("P"), c, op, valor).Condicao;
}

TEST_F(PatientListing, FilterChoicesSelectTheirPatientsAndNameThemInTheLabel)
{
    // The queries below run through the data module inside a session, so the login comes first.
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // Every case stands on the tests' numbers, so the demo's patients never count.
    const auto base = [] {
        // A fresh object for each case, so that no choice leaks from one to the next. Ordem 0
        // sorts by patient number, which the expected lists rely on: by name, BEATRIZ (35) would
        // come before BRUNO (31).
        TEscolhasRelPacientes e;
        e.Matricula = F("7", "49");
        e.Ordem = 0;
        return e;
    };
    // Every case keeps the number range, so this label is in every expected list. Its place
    // varies: the situation, residence and sex labels come before it, the other filters after it.
    const QString faixa = QStringLiteral(" Matrícula entre 7 e 49");
    const TColunaFiltro sexo = Coluna("SEXO", 'C'), nome = Coluna("NOME", 'C');
    // One number past the range, a woman and a name with X, so she matches several filters on
    // everything but her number. If a filter's OR escaped its parentheses, she would turn up in
    // the result.
    Paciente(50, QStringLiteral("XUXA FORA DA FAIXA"), {{"SEXO", "F"}});
    // `escolhe` changes the base choices, `matriculas` are the patients expected in row order, and
    // `descricoes` are the label parts in the order they are built.
    struct Caso {
        const char *nome;
        std::function<void(TEscolhasRelPacientes &)> escolhe;
        QStringList matriculas;
        QStringList descricoes;
    };
    const QList<Caso> casos = {
        {"letters from A to B",
         [](auto &e) { e.Letra = F("A", "B"); },
         {"30", "31", "35"},
         {faixa, " Nome començando entre A e B"}},
        {"one letter", [](auto &e) { e.Letra = F("X", "X"); }, {"33"}, {faixa, " Nome començando com X"}},
        {"a segment with the other sector boxes empty",
         [](auto &e) {
             e.Segmento = F("01", "01");
             // An empty first box switches the filter off even with the last box filled: the area
             // adds neither a condition nor a label. In the next case the first box is filled and
             // the last one empty; that filter stays on, with an empty upper end that no area code
             // can meet.
             e.Area = F("", "0009");
             e.Micro = F("", "");
         },
         {"30", "31"},
         {faixa, " Segmento entre 01 e 01"}},
        {"an area with its last box empty selects nobody",
         [](auto &e) { e.Area = F("0001", ""); },
         {},
         {faixa, " Área entre 0001 e "}},
        {"two condition boxes are one condition joined by OR",
         [](auto &e) {
             // Each box keeps its own label although both feed a single condition, so the label
             // has two parts for one OR.
             e.Diabetico = true;
             e.Hipertenso = true;
         },
         {"30", "31"},
         {faixa, " Diabéticos (Oral)", " Hipertensos"}},
        {"pregnant only", [](auto &e) { e.Gestante = true; }, {"32"}, {faixa, " Gestantes"}},
        {"inactive", [](auto &e) { e.Situacao = 2; }, {"33"}, {" Pacientes inativos ", faixa}},
        {"alive and resident",
         [](auto &e) {
             // No patient of the tests has a name with W, so the empty result is expected. The
             // case is there to run these conditions together and to fix the order of their
             // labels.
             e.Obito = 1;
             e.Tipo = 1;
             e.Letra = F("W", "W");
         },
         {},
         {" Pacientes vivos ", " Pacientes residentes ", faixa, " Nome començando com W"}},
        {"women", [](auto &e) { e.Sexo = 2; }, {"12", "30", "32", "35"}, {" Pacientes do Sexo Feminino ", faixa}},
        {"age from 0 to 20, no birth date never counted",
         [](auto &e) { e.Idade = F("0", "20"); },
         {"32"},
         {faixa, " Idade entre 0 e 20"}},
        {"born from May to July",
         [](auto &e) { e.Mes = F("5", "7"); },
         {"30", "34"},
         {faixa, " Mês de Nascimento entre 5 e 7"}},
        // The advanced filter's OR stays inside its parentheses: the range still holds.
        {"advanced filter ANDed with the others",
         [&](auto &e) {
             // Sex F gives 12, 30, 32 and 35, and the X adds 33. Without the parentheses, AND
             // would bind first, the X would stand apart from the number range, and patient 50
             // would come too. The advanced filter adds nothing to the label.
             e.Avancado = {Condicao(true, false, sexo, TOperadorFiltro::Igual, "F"),
                           Condicao(false, true, nome, TOperadorFiltro::ComecandoCom, "X")};
         },
         {"12", "30", "32", "33", "35"},
         {faixa}},
        {"advanced filter with condition boxes",
         [&](auto &e) {
             // The boxes alone select 30 and 31, as in the case above; the advanced condition then
             // leaves only the woman, 30. Two groups with different connectors must therefore stay
             // apart.
             e.Diabetico = true;
             e.Hipertenso = true;
             e.Avancado = {Condicao(true, false, sexo, TOperadorFiltro::Igual, "F")};
         },
         {"30"},
         {faixa, " Diabéticos (Oral)", " Hipertensos"}},
    };
    for (const Caso &c : casos) {
        TEscolhasRelPacientes e = base();
        c.escolhe(e);
        const TConsultaRelPacientes consulta = MontaConsultaRelPacientes(e);
        EXPECT_TRUE(consulta.Erro.isEmpty()) << c.nome;
        EXPECT_EQ(consulta.Descricoes, c.descricoes) << c.nome;
        EXPECT_EQ(TextoDoFiltro(consulta.Descricoes), "Filtro: " + c.descricoes.join(", ")) << c.nome;
        // No value the user gave is in the statement's text.
        for (const QVariant &v : consulta.Parametros) {
            // One-letter values such as F or A are skipped because those letters occur in the
            // statement's own words, and values that are not strings are not compared.
            if (v.typeId() == QMetaType::QString && v.toString().size() > 1) {
                EXPECT_FALSE(consulta.Sql.contains(v.toString())) << c.nome;
            }
        }
        QStringList lidos;
        NaSessao([&] {
            auto &ds = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsTesteListagem"));
            dm()->Carrega(ds, consulta.Sql, consulta.Parametros);
            // Rows are gathered as they come, so the comparison checks the order as well as the
            // selection.
            for (ds.first(); !ds.eof(); ds.next())
                lidos << ds.fieldByName(QStringLiteral("NMATRICULA"))->asString();
            ds.close();
        });
        EXPECT_EQ(lidos, c.matriculas) << c.nome;
    }
    // With no label parts the text is a sentence of its own, not a bare "Filtro: ".
    EXPECT_EQ(TextoDoFiltro({}), "Listagem completa");
    TEscolhasRelPacientes ruim = base();
    // The space inside the number is refused and not dropped; reading it as 49 would silently
    // print another range.
    ruim.Matricula = F("7", "4 9");
    EXPECT_EQ(MontaConsultaRelPacientes(ruim).Erro, "Número de paciente inválido: 4 9");
}

TEST_F(PatientListing, TheCatalogueOffersItsColumnsByTypeLetter)
{
    // One column for each type to be told apart. Firebird stores NUMERIC and DECIMAL as scaled
    // integers, so C_NUM0, with scale 0, differs from a plain INTEGER only by its subtype.
    ExecutaComoDono(QStringLiteral(
        "CREATE TABLE T_TIPOS (C_SMALL SMALLINT, C_INT INTEGER, C_BIG BIGINT, C_NUM NUMERIC(4,1), "
        "C_NUM9 NUMERIC(9,2), C_DEC DECIMAL(18,2), C_NUM0 NUMERIC(5,0), C_FLOAT FLOAT, C_DOUBLE DOUBLE PRECISION, "
        "C_DATE DATE, C_TIME TIME, C_TS TIMESTAMP, C_CHAR CHAR(3), C_VAR VARCHAR(10), C_BLOB BLOB SUB_TYPE 0)"));
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    QStringList rotulos;
    NaSessao([&] {
        auto &ds = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsTesteCatalogo"));
        dm()->Carrega(ds, SqlColunasCatalogo(), {{QStringLiteral("TABELA"), QStringLiteral("T_TIPOS")}});
        // The asterisk is the test's own mark for Inteiro16, since the label alone shows C_SMALL
        // with the same letter as a text column.
        for (const TColunaFiltro &c : ColunasDoCatalogo(ds))
            rotulos << c.Rotulo() + (c.Inteiro16 ? "*" : "");
        ds.close();
    });
    // Seven of the fifteen columns are offered, in name order and not in the order of the table.
    // BIGINT, NUMERIC, DECIMAL, FLOAT, TIME and BLOB columns are left out; DOUBLE PRECISION is the
    // only type with decimals that stays.
    EXPECT_EQ(rotulos,
              QStringList(
                  {"[C]-C_CHAR", "[D]-C_DATE", "[$]-C_DOUBLE", "[N]-C_INT", "[C]-C_SMALL*", "[T]-C_TS", "[C]-C_VAR"}));
}

TEST_F(PatientListing, ValuesAreReadByTheColumnsType)
{
    // One column for each letter the catalogue gives, plus `codigo`, the 16-bit one that is shown
    // as text.
    const TColunaFiltro texto = Coluna("NOME", 'C'), numero = Coluna("NR_ORDEM", 'N'), valor = Coluna("PESO", '$'),
                        data = Coluna("DATANASCIMENTO", 'D'), momento = Coluna("DATAMATRICULA", 'T'),
                        codigo = Coluna("CD_RACA", 'C', true);
    // `linha` is the text the filter screen lists and `valor` is what goes to the database as a
    // parameter. They differ on purpose, so each is compared by itself.
    struct Caso {
        bool primeira, ou;
        TColunaFiltro coluna;
        TOperadorFiltro operador;
        const char *digitado;
        const char *linha; // empty: refused
        QVariant valor;
    };
    // The first condition gets two spaces where the others get their connector, even with `ou`
    // set. A typed null stays the text 'null'; only EmBranco asks for NULL, and it ignores the
    // value. "1.234,5" has a thousands point and a decimal comma: it is bound as 1234.5 and listed
    // as 1234,50. Dates are typed day first and listed month first, and 31/02 is refused, not
    // rolled over to March. The 16-bit column binds the number 3 for "=", but keeps the text "0"
    // for Contendo.
    const Caso casos[] = {
        {true, true, texto, TOperadorFiltro::Igual, "ANA", "  (P.NOME = 'ANA')", "ANA"},
        {false, false, texto, TOperadorFiltro::Contendo, "SIL", " AND (P.NOME CONTAINING 'SIL')", "SIL"},
        {false, true, texto, TOperadorFiltro::ComecandoCom, "A", " OR (P.NOME STARTING WITH 'A')", "A"},
        {false, false, texto, TOperadorFiltro::Igual, "null", " AND (P.NOME = 'null')", "null"},
        {false, false, texto, TOperadorFiltro::EmBranco, "ignorado", " AND (P.NOME IS NULL)", QVariant()},
        {false, false, numero, TOperadorFiltro::MaiorIgual, " 12 ", " AND (P.NR_ORDEM >= 12)", 12LL},
        {false, false, numero, TOperadorFiltro::Igual, "1,5", "", {}},
        {false, false, numero, TOperadorFiltro::Igual, "12; DROP", "", {}},
        {false, false, valor, TOperadorFiltro::Menor, "1.234,5", " AND (P.PESO < 1234,50)", 1234.5},
        {false, false, valor, TOperadorFiltro::Menor, "abc", "", {}},
        {false, false, data, TOperadorFiltro::Igual, "15/03/2020", " AND (P.DATANASCIMENTO = '03/15/2020')",
         QDate(2020, 3, 15)},
        {false, false, data, TOperadorFiltro::Igual, "31/02/2020", "", {}},
        {false, false, momento, TOperadorFiltro::Maior, "01/02/2024", " AND (P.DATAMATRICULA > '02/01/2024')",
         QDateTime(QDate(2024, 2, 1), QTime(0, 0))},
        {false, false, codigo, TOperadorFiltro::Igual, "3", " AND (P.CD_RACA = '3')", 3LL},
        {false, false, codigo, TOperadorFiltro::Igual, "x", "", {}},
        {false, false, codigo, TOperadorFiltro::Contendo, "0", " AND (P.CD_RACA CONTAINING '0')", "0"},
    };
    for (const Caso &c : casos) {
        const TNovaCondicao nova =
            MontaCondicao(c.primeira, c.ou, QStringLiteral("P"), c.coluna, c.operador, QString::fromUtf8(c.digitado));
        // An empty `linha` marks a refusal: there must be no condition, and the message is the
        // same for every type. The case ends here because there is nothing to dereference.
        if (!*c.linha) {
            EXPECT_FALSE(nova.Condicao) << c.digitado;
            EXPECT_EQ(nova.Erro, "Valor inválido para o tipo de campo!") << c.digitado;
            continue;
        }
        ASSERT_TRUE(nova.Condicao) << c.digitado;
        EXPECT_EQ(nova.Condicao->Linha, QString::fromUtf8(c.linha));
        EXPECT_EQ(nova.Condicao->Valor, c.valor) << c.digitado;
    }
    // The first condition is taken without its connector; each value is a parameter of its own.
    QVariantMap parametros;
    // `ou` is true on the first condition to show that its connector is dropped. Parameters are
    // numbered by the values bound, so EmBranco, which binds none, uses up no name and the map
    // holds only FA1 and FA2.
    const QString sql = SqlDasCondicoes({Condicao(false, true, texto, TOperadorFiltro::Igual, "ANA"),
                                         Condicao(false, false, codigo, TOperadorFiltro::Contendo, "1"),
                                         Condicao(false, true, numero, TOperadorFiltro::EmBranco, "")},
                                        parametros);
    // The 16-bit column is cast because CONTAINING compares text; VARCHAR(6) holds the longest
    // value, -32768. The outer parentheses keep the OR from reaching the other filters, but inside
    // them the usual precedence holds: this reads as (FA1 AND FA2) OR IS NULL.
    EXPECT_EQ(sql,
              "(\"P\".\"NOME\" = :FA1 AND CAST(\"P\".\"CD_RACA\" AS VARCHAR(6)) CONTAINING :FA2 OR "
              "\"P\".\"NR_ORDEM\" IS NULL)");
    EXPECT_EQ(parametros, QVariantMap({{"FA1", "ANA"}, {"FA2", "1"}}));
}

TEST_F(PatientListing, TheFilterScreenAddsLinesAndDeleteTakesTheMarkedOnesOut)
{
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(30, QStringLiteral("mnuListagem"), QStringLiteral("frmRel_Pacientes")));
    // Ticking the box is what opens the filter screen on top of the listing.
    ASSERT_TRUE(user->check(QStringLiteral("cbFILTRO_AVANCADO"), true));
    ASSERT_EQ(user->topForm(), "frmFiltro_Avancado");
    EXPECT_TRUE(Legendas().isEmpty()) << Legendas().join(u'\n').toStdString();
    // Adds one line as a user would. `condicao` is the index in the connector box: 0 gives AND and
    // 1 gives OR. A failed ASSERT leaves only this lambda, so the checks after each group of calls
    // are what confirm the lines.
    const auto adiciona = [&](const QString &campo, const QString &operador, const QString &valor, int condicao) {
        ASSERT_TRUE(user->pick(QStringLiteral("cbCampo"), campo));
        ASSERT_TRUE(user->pick(QStringLiteral("cbOperador"), operador));
        ASSERT_TRUE(user->select(QStringLiteral("cbCondicao"), condicao));
        ASSERT_TRUE(user->type(QStringLiteral("edValor"), valor));
        ASSERT_TRUE(user->click(QStringLiteral("btnAdicionar")));
    };
    const QStringList campos = user->properties(QStringLiteral("cbCampo")).value("items").toVariant().toStringList();
    EXPECT_TRUE(campos.contains("[C]-NOME")) << campos.join(' ').toStdString();
    EXPECT_TRUE(campos.contains("[D]-DATANASCIMENTO"));
    // A text operator on a column that is not text goes back to "=".
    ASSERT_TRUE(user->pick(QStringLiteral("cbCampo"), QStringLiteral("[N]-NR_ORDEM")));
    ASSERT_TRUE(user->pick(QStringLiteral("cbOperador"), QStringLiteral("Contendo")));
    // The message has to be answered before the operator is read back.
    Responde(QStringLiteral("Operador inválido para o tipo de campo !!!"));
    EXPECT_EQ(user->text(QStringLiteral("cbOperador")), "=");

    adiciona(QStringLiteral("[C]-NOME"), QStringLiteral("Começando com"), QStringLiteral("ANA"), 0);
    adiciona(QStringLiteral("[C]-SEXO"), QStringLiteral("="), QStringLiteral("M"), 1);
    // "dois" is no number for an N column: the message comes up and no line is added, so the grid
    // below has three lines out of four attempts.
    adiciona(QStringLiteral("[N]-NR_ORDEM"), QStringLiteral("="), QStringLiteral("dois"), 0);
    Responde(QStringLiteral("Valor inválido para o tipo de campo!"));
    adiciona(QStringLiteral("[C]-SEXO"), QStringLiteral("Em branco"), QString(), 0);
    EXPECT_EQ(
        user->gridRows(QStringLiteral("lbFiltros")),
        QList<QStringList>({{"  (P.NOME STARTING WITH 'ANA')"}, {" OR (P.SEXO = 'M')"}, {" AND (P.SEXO IS NULL)"}}));
    // The first line goes: the new first condition is joined without its connector.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("lbFiltros"), 0, web::Key::Delete));
    EXPECT_EQ(user->gridRows(QStringLiteral("lbFiltros")).size(), 2);
    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
    ASSERT_EQ(user->topForm(), "frmRel_Pacientes");
    // The listing shows the lines as they were added, joined with nothing between them, so the
    // connector of the removed first line's successor is still visible here. It is dropped only
    // when the SQL is built, as the next check shows.
    EXPECT_EQ(user->text(QStringLiteral("lbFiltro_Avancado")), " OR (P.SEXO = 'M') AND (P.SEXO IS NULL)");
    // The conditions are read from the open listing screen itself, which shows that confirming
    // handed them over and not only their text.
    NaSessao([&] {
        auto *tela = web::Session::current()->form<TfrmRel_Pacientes>();
        ASSERT_TRUE(tela);
        QVariantMap p;
        EXPECT_EQ(SqlDasCondicoes(tela->CondicoesAvancadas(), p), "(\"P\".\"SEXO\" = :FA1 AND \"P\".\"SEXO\" IS NULL)");
    });

    // Two lines marked go together; closed without lines, "[...]" again and no condition.
    ASSERT_TRUE(user->check(QStringLiteral("cbFILTRO_AVANCADO"), false));
    ASSERT_TRUE(user->check(QStringLiteral("cbFILTRO_AVANCADO"), true));
    adiciona(QStringLiteral("[C]-NOME"), QStringLiteral("="), QStringLiteral("A"), 0);
    adiciona(QStringLiteral("[C]-NOME"), QStringLiteral("="), QStringLiteral("B"), 0);
    ASSERT_TRUE(user->selectRows(QStringLiteral("lbFiltros"), {0, 1}));
    // The key is pressed on row 1 only, yet row 0 goes as well, because Delete works on the marked
    // rows and not on the current one.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("lbFiltros"), 1, web::Key::Delete));
    EXPECT_TRUE(user->gridRows(QStringLiteral("lbFiltros")).isEmpty());
    // Escape presses the cancel button on the page, which is "Confirmar".
    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
    EXPECT_EQ(user->topForm(), "frmRel_Pacientes");
    EXPECT_EQ(user->text(QStringLiteral("lbFiltro_Avancado")), "[...]");
}

TEST_F(PatientListing, EachModelAsksItsQuestionsAndTheAllBoxKeepsTheCombosChoice)
{
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(30, QStringLiteral("mnuListagem"), QStringLiteral("frmRel_Pacientes")));
    // Both questions are matched by their full text, line breaks included, so a change of wording
    // on the screen must be made here too.
    const QString todos = QStringLiteral("Você optou por imprimir uma listagem com TODOS os pacientes cadastrados no "
                                         "sistema!\n\nEssa operação pode demorar alguns minutos.\n\nDeseja realmente "
                                         "continuar?");
    const QString semFiltro = QStringLiteral("Você não escolheu nenhum filtro importante!\n\nEssa operação pode "
                                             "demorar alguns minutos.\n\nDeseja continuar mesmo assim?");
    // Model 0 without filters: only the second question.
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    // Answering no ends the print and leaves the listing on top, ready for the next steps.
    Responde(semFiltro, QStringLiteral("Não"));
    // All patients with model 0: both, one after the other.
    ASSERT_TRUE(user->pick(QStringLiteral("cmbSEXO"), QStringLiteral("F")));
    ASSERT_TRUE(user->check(QStringLiteral("cbTODOS"), true));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("cmbSEXO")));
    EXPECT_EQ(user->text(QStringLiteral("cmbSEXO")), "F");
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    // The order matters: the question about all patients comes first, and only a yes leads to the
    // second one.
    Responde(todos, QStringLiteral("Sim"));
    Responde(semFiltro, QStringLiteral("Sim"));
    ASSERT_EQ(user->topForm(), "frmImpressao");
    QString pdf;
    // The path is taken while the viewer is still open; the text is read after it has been closed.
    NaSessao([&] { pdf = frmImpressao()->Arquivo; });
    ASSERT_TRUE(user->click(QStringLiteral("frmImpressao.btnSair")));
    const QString texto = Texto(pdf);
    // Women only, the disabled combo's choice still applied.
    for (const char *mulher : {"ANA SILVA", "CARLA DIAS", "BEATRIZ NUNES", "TEREZA CRISTINA DE SOUZA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(mulher))) << mulher;
    // The men are checked as well, since the women alone would also appear in a listing without
    // any filter.
    for (const char *homem : {"BRUNO COSTA", "XAVIER LIMA", "GABRIEL SETE"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(homem))) << homem;
    EXPECT_TRUE(texto.contains("Filtro: Pacientes do Sexo Feminino")) << texto.toStdString();

    // The duplicates: the "all" question only, whatever the filters said.
    ASSERT_TRUE(user->select(QStringLiteral("cmbMODELO"), 3));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("gbFiltros")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("cmbORDEM")));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    Responde(todos, QStringLiteral("Sim"));
    ASSERT_EQ(user->topForm(), "frmImpressao");
    NaSessao([&] { pdf = frmImpressao()->Arquivo; });
    ASSERT_TRUE(user->click(QStringLiteral("frmImpressao.btnSair")));
    const QString duplicados = Texto(pdf);
    // The pair differs in both the first and the last name (TEREZA and THEREZA, SOUZA and SOUSA),
    // so equal spelling is not what makes a duplicate. ANA SILVA has no such counterpart and stays
    // out.
    EXPECT_TRUE(duplicados.contains("TEREZA CRISTINA DE SOUZA")) << duplicados.toStdString();
    EXPECT_TRUE(duplicados.contains("THEREZA CRISTINA DE SOUSA"));
    EXPECT_FALSE(duplicados.contains("ANA SILVA"));
    EXPECT_TRUE(duplicados.contains("Página 1 de 1"));

    // A range of numbers with no patient: nothing to print.
    ASSERT_TRUE(user->select(QStringLiteral("cmbMODELO"), 1));
    ASSERT_TRUE(user->check(QStringLiteral("cbTODOS"), false));
    // The range boxes belong to this check box. With "all" cleared and a number range chosen
    // neither question is asked, and the empty result is reported at once.
    ASSERT_TRUE(user->check(QStringLiteral("cbNMATRICULA"), true));
    ASSERT_TRUE(user->type(QStringLiteral("edNMATRICULA_DE"), QStringLiteral("900")));
    ASSERT_TRUE(user->type(QStringLiteral("edNMATRICULA_ATE"), QStringLiteral("901")));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    Responde(QStringLiteral("Nada a imprimir"));
    // The layout manager of the model's origin, without a question.
    ASSERT_TRUE(user->click(QStringLiteral("btnLayout")));
    ASSERT_EQ(user->topForm(), "frmRelatorios");
    ASSERT_TRUE(user->click(QStringLiteral("frmRelatorios.btnSair")));
    EXPECT_EQ(user->topForm(), "frmRel_Pacientes");
}

} // namespace
} // namespace shelltest
