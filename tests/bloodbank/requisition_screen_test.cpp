// The requisition screen through the test driver, the database read after each step: the
// list's search, a new requisition saved with its lines, the reservation's checks, bag use
// with its undo, deletes, reopening and finalisation, and the patient left alone.

#include "requisicoes_fixture.h"

#include "bloodbank/f_requisicao.h"
#include "core/data/u_dm_principal.h"

#include <QDate>

namespace shelltest {
namespace {

// Gives today moved by dias days as ISO text: 0 is today, -1 yesterday. The tests date their rows
// from it, so limits such as "expired yesterday" hold on whatever day the suite runs.
QString Hoje(int dias = 0)
{
    return QDate::currentDate().addDays(dias).toString(Qt::ISODate);
}

// Empty on purpose: the helpers come from RequisicoesTest, and this class only gives the tests of
// this screen their suite name.
class Requisicoes : public RequisicoesTest {};

// The list: nothing on show; the defaults find the current unit's open requisitions of the
// month so far; a number (or a list of them) ignores and resets the other filters.
TEST_F(Requisicoes, TheListSearchesTheCurrentUnitByItsFilters)
{
    const QDate hoje = QDate::currentDate();
    // The last day of the previous month: on 15 March 2024 it gives 2024-02-29. It lies one day
    // outside the list's default period, which starts on the 1st.
    const QString antesDoMes = QDate(hoje.year(), hoje.month(), 1).addDays(-1).toString(Qt::ISODate);
    // One row for each way a filter can drop a requisition: 2 matches the defaults, 3 is
    // finalised, 4 belongs to unit 2 and 5 is dated before this month. Requisition 1 of unit 1,
    // already in the database, is finalised.
    InsereRequisicao(1, 2, Hoje(), QStringLiteral("A"));
    InsereRequisicao(1, 3, Hoje(), QStringLiteral("F"));
    InsereRequisicao(2, 4, Hoje(), QStringLiteral("A"));
    InsereRequisicao(1, 5, antesDoMes, QStringLiteral("A"));
    // A fatal assertion inside a helper leaves only that helper. The wrapper carries the failure
    // up, so the test stops here and does not go on against a screen that failed to open.
    ASSERT_NO_FATAL_FAILURE(Abre());
    EXPECT_TRUE(user->gridRows(QStringLiteral("dbgLista")).isEmpty());
    EXPECT_EQ(user->shownText(QStringLiteral("cbStatus")), QStringLiteral("[A] - Abertas"));

    // One search. An empty numero means that the patient, status and date filters decide; a filled
    // one is expected to override them.
    struct Caso {
        const char *numero, *paciente;
        int status; // 0 Todas, 1 Abertas, 2 Finalizadas
        QStringList numeros;
    };
    // Requisition 5 tells the filters apart: the month drops it in the first row, and with the
    // start date cleared it shows in the second. Requisition 4 stays out even when asked for by
    // number, as the unit is still applied. "2,3,5" returns the open 2 and 5 although the status
    // chosen is Finalizadas.
    const Caso casos[] = {
        // clang-format off
        {"", "", 1, {"2"}},
        {"", "", 0, {"1", "2", "3", "5"}},
        {"", "", 2, {"1", "3"}},
        {"", "JOSE", 0, {"1", "2", "3", "5"}},
        {"", "ANA", 0, {}},
        {"4", "", 1, {}}, // another unit's number
        {"5", "ANA", 1, {"5"}},
        {"2,3,5", "", 2, {"2", "3", "5"}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.numero) + "/" + c.paciente + "/" + std::to_string(c.status));
        // The search fields are typed on this page, so each round selects it first, whatever the
        // search before it left on show.
        ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
        ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QString::fromUtf8(c.numero)));
        ASSERT_TRUE(user->type(QStringLiteral("edPaciente"), QString::fromUtf8(c.paciente)));
        ASSERT_TRUE(user->select(QStringLiteral("cbStatus"), c.status));
        // The dates are set again in each round without a number, because a round before it may
        // have cleared the start date. The rounds with a number leave them as they are.
        if (*c.numero == 0) {
            NaTela([](TfrmRequisicoes &t) {
                const QDate d = QDate::currentDate();
                t.edData1->setDate(QDate(d.year(), d.month(), 1));
                t.edData2->setDate(d);
            });
            // Clearing the start date is enough: the end stays at today and no row is dated later.
            // Requisition 5, from last month, comes in this way.
            if (c.status != 1) // the month's filter off: every date
                NaTela([](TfrmRequisicoes &t) { t.edData1->clear(); });
        }
        ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
        // Column 0 of the grid holds the requisition number. The comparison below is of whole
        // lists, so the order of the rows counts as well as their presence.
        QStringList numeros;
        for (const QStringList &linha : user->gridRows(QStringLiteral("dbgLista")))
            numeros << linha.value(0);
        EXPECT_EQ(numeros, c.numeros);
        // The round for "5" typed a patient and chose Abertas. After the search the patient is
        // blank and the status reads Todas, so the screen shows what was really searched.
        if (*c.numero) {
            EXPECT_EQ(user->text(QStringLiteral("edPaciente")), QString());
            EXPECT_EQ(user->shownText(QStringLiteral("cbStatus")), QStringLiteral("Todas"));
        }
    }
}

// The main road: a new requisition for patient 1 with a component, a bag reserved through
// the bag search, saved; the unit's next number reaches the header and both lines, the bag
// is reserved, and the list shows the new requisition.
TEST_F(Requisicoes, ANewRequisitionIsSavedWithItsLinesAndReservesItsBag)
{
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // The patient's data is expected once the field has been left, so the number is typed and the
    // focus moved on before the name, CPF and age are read.
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("dbeNMATRICULA"), QStringLiteral("1")));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("JOSE CARLOS DE OLIVEIRA"));
    // The field may show the CPF with its mask, so whatever is not a digit is removed before
    // comparing with the eleven digits.
    EXPECT_EQ(user->text(QStringLiteral("dbeCPF")).remove(QRegularExpression(QStringLiteral("\\D"))),
              QStringLiteral("11144477735"));
    // The age grows with the calendar, so a fixed value would fail after a birthday; it is enough
    // that it was filled in.
    EXPECT_FALSE(user->text(QStringLiteral("dbePACIENTE_IDADE")).isEmpty());

    // Bags before components are refused.
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 4));
    ASSERT_TRUE(user->click(QStringLiteral("sbBolsas_Incluir")));
    // Caixas gives the messages shown since it was last called. The tests compare the whole list,
    // so an unexpected extra message fails the step, and a message left unread would turn up in
    // the next comparison.
    EXPECT_EQ(Caixas(), QStringList{"É necessário informar os componentes solicitados antes de incluir as Bolsas!"});

    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 2));
    ASSERT_TRUE(user->click(QStringLiteral("sbComponentes_Incluir")));
    // Typing the code in the cell must bring the component's description into the next column,
    // which is read below from column 1 of the same row.
    ASSERT_TRUE(
        user->editCell(QStringLiteral("dbgComponentes"), 0, QStringLiteral("Componente"), QStringLiteral("CH")));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgComponentes")).value(0).value(1),
              QStringLiteral("CONCENTRADO DE HEMACIAS"));

    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 4));
    // The bag is chosen on another form: the search opens on top, btnok closes it, and the bag's
    // code and component must then be on a line of this screen. Checking topForm on both sides
    // keeps the clicks from landing on the wrong form.
    ASSERT_TRUE(user->click(QStringLiteral("sbBolsas_Bolsa")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Bolsa"));
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoBolsa"), QStringLiteral("B0000000004")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmRequisicoes"));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgBolsas")).value(0).mid(0, 2), (QStringList{"B0000000004", "CH"}));

    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Caixas(), QStringList{"Registro salvo com sucesso!"});
    // The unit held requisition 1, so the new one must be 2. It starts open, with patient 1 in its
    // header.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_REQUISICAO, NMATRICULA, FLG_STATUS_REQ FROM BS_REQUISICAO "
                                      "WHERE CD_UNIDADE = 1 ORDER BY 1")),
              (QStringList{"1|1|F", "2|1|A"}));
    // No quantity was typed, so the 1 is what a new component line carries by itself. The line
    // must also have received number 2, which did not exist when it was entered.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_REQUISICAO, CD_TIPO_COMPONENTE, QTD FROM BS_REQ_COMPONENTE "
                                      "WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 2")),
              QStringList{"2|CH|1"});
    // The reservation is kept in two places: the requisition's line here and the bag's own row,
    // read next. Both must say R, or the bag could still look free to another requisition.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA FROM BS_REQ_BOLSA "
                                      "WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 2")),
              QStringList{"2|B0000000004|R"});
    EXPECT_EQ(Situacao(QStringLiteral("B0000000004")), QStringLiteral("R"));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgLista")).value(0).value(0), QStringLiteral("2"));
}

// The checks of a bag line, in their order; each refusal is an alert and keeps the line
// unposted; what passes is posted.
TEST_F(Requisicoes, TheReservationChecksRefuseWhatCannotServeTheRequisition)
{
    // Each bag here has one fault: V0000000001 expired yesterday, P0000000001 is of another
    // component and D0000000001 is discarded. V0000000002 expires today and is the limit that must
    // still pass.
    InsereBolsa(QStringLiteral("V0000000001"), QStringLiteral("CH"), Hoje(-1));
    InsereBolsa(QStringLiteral("V0000000002"), QStringLiteral("CH"), Hoje());
    InsereBolsa(QStringLiteral("P0000000001"), QStringLiteral("PFC"));
    InsereBolsa(QStringLiteral("D0000000001"), QStringLiteral("CH"));
    Executa(QStringLiteral("UPDATE BS_BOLSA SET FLG_STATUS = 'D' WHERE CD_BOLSA = 'D0000000001'"));
    // Requisition 7 makes two bags unavailable to requisition 2, one reserved and one installed.
    // Its installed line is used again further down, when the test tries to change and delete it.
    InsereRequisicao(
        1, 7, Hoje(), QStringLiteral("A"), {QStringLiteral("CH")},
        {{QStringLiteral("B0000000005"), QStringLiteral("R")}, {QStringLiteral("B0000000006"), QStringLiteral("I")}});
    // It asks for CH and has no bag lines, so the bags tried below are judged against CH and
    // against today's date.
    InsereRequisicao(1, 2, Hoje(), QStringLiteral("A"), {QStringLiteral("CH")});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));

    struct Caso {
        const char *bolsa;
        const char *mensagem; // "" when the line is posted
    };
    // The expiry check compares the bag's date with the request date: yesterday is before today
    // and is refused, today is not and is accepted. The PFC bag is in date and free, so the
    // component alone refuses it.
    const Caso casos[] = {
        {"B0000000005", "Esta Bolsa já está RESERVADA para outra Requisição! Selecione outra Bolsa!"},
        {"D0000000001", "Esta Bolsa já foi DESPREZADA! Selecione outra Bolsa!"},
        {"B0000000006", "Esta Bolsa já foi INSTALADA em outra Requisição! Selecione outra Bolsa!"},
        {"V0000000001", "Esta Bolsa está vencida! Selecione outra Bolsa!"},
        {"P0000000001", "Esta Bolsa não é compatível com os componentes solicitados nesta Requisição!"},
        {"V0000000002", ""}, // expires on the request date: accepted
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.bolsa);
        NaTela([&](TfrmRequisicoes &t) {
            // A refused line stays open, so the next code is written over it. A new line is
            // appended only when none is being edited, as in the first round.
            if (!t.cdsReqB->isEditing())
                t.cdsReqB->append();
            t.cdsReqB->fieldByName(QStringLiteral("CD_BOLSA"))->setValue(QString::fromUtf8(c.bolsa));
            t.cdsReqB->post();
        });
        const QString mensagem = QString::fromUtf8(c.mensagem);
        if (!mensagem.isEmpty()) {
            // The icon belongs to the last box shown, so it is read before Caixas takes the
            // messages.
            EXPECT_EQ(IconeDaUltimaCaixa(), QStringLiteral("alert"));
        }
        EXPECT_EQ(Caixas(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // The function given to NaTela returns nothing here, so the state comes out through a
        // captured variable. Still editing means that the post was refused; not editing means that
        // the line was accepted.
        bool editando = true;
        NaTela([&](TfrmRequisicoes &t) { editando = t.cdsReqB->isEditing(); });
        EXPECT_EQ(editando, !mensagem.isEmpty());
    }

    // A saved line that is no longer a reservation keeps its bag.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("7")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // The new bag is in stock and of the right component, so only the state of the line, which is
    // installed, can be the reason for the refusal.
    NaTela([](TfrmRequisicoes &t) {
        t.cdsReqB->locate(QStringLiteral("CD_BOLSA"), QStringLiteral("B0000000006"));
        t.cdsReqB->edit();
        t.cdsReqB->fieldByName(QStringLiteral("CD_BOLSA"))->setValue(QStringLiteral("B0000000004"));
        t.cdsReqB->post();
    });
    EXPECT_EQ(Caixas(), QStringList{"Somente bolsas reservadas podem ser trocadas na requisição."});
    // The refused change is still open on the line. It is dropped here so that the grid shows the
    // stored bag again and the row can be found by its code.
    NaTela([](TfrmRequisicoes &t) { t.cdsReqB->cancel(); });
    // Nor is it removed by the grid's Delete.
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 4));
    // The row is found by its bag code, so the test does not depend on the grid's order. The -1
    // stops the test below if the code is absent, before a key is pressed on a row that does not
    // exist.
    int linha = -1;
    const auto linhas = user->gridRows(QStringLiteral("dbgBolsas"));
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].value(0) == u"B0000000006")
            linha = i;
    ASSERT_GE(linha, 0);
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgBolsas"), linha, web::Key::Delete));
    EXPECT_EQ(Caixas(), QStringList{"Somente bolsas reservadas podem ser excluídas da requisição."});
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgBolsas")).size(), 2);
    // Saving after the two refusals shows that neither left anything behind: both lines must come
    // back from the database with their first bags and states. The message itself is not under
    // test and is discarded.
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Caixas();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_BOLSA, FLG_STATUS_BOLSA FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 7 "
                                      "ORDER BY 1")),
              (QStringList{"B0000000005|R", "B0000000006|I"}));
}

// Bag use, step by step: each confirm and each undo is written at once; the line and the
// bag are read from the database after every step.
TEST_F(Requisicoes, BagUseWritesEachStepAndItsUndoAtOnce)
{
    // The bag expires tomorrow and the requisition is from yesterday. That leaves room for an
    // installation dated today, which is valid, and one dated in two days, which falls after the
    // expiry.
    Executa(QStringLiteral("UPDATE BS_BOLSA SET DT_VALIDADE = CURRENT_DATE + 1 WHERE CD_BOLSA = 'B0000000004'"));
    InsereRequisicao(1, 2, Hoje(-1), QStringLiteral("A"), {QStringLiteral("CH")},
                     {{QStringLiteral("B0000000004"), QStringLiteral("R")}});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    ASSERT_TRUE(NaPagina(QStringLiteral("tsUso")));
    // There is nothing to save later on this page, since its confirms and undos write at once.
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnSalvar")));
    // The dates are read as set or not set, so the expected text does not depend on the day. A row
    // comes back joined by bars: "I|true|false|250.00" is installed, with an installation date, no
    // exclusion date and a volume of 250.
    const QString linha = QStringLiteral(
        "SELECT FLG_STATUS_BOLSA, DATA_INSTALACAO IS NOT NULL, DATA_EXCLUSAO IS NOT NULL, VOLUME_UTILIZADO FROM "
        "BS_REQ_BOLSA WHERE CD_REQUISICAO = 2");
    const QString bolsa = QStringLiteral(
        "SELECT FLG_STATUS, DT_INSTALACAO IS NOT NULL, DT_EXCLUSAO IS NOT NULL FROM BS_BOLSA WHERE CD_BOLSA = "
        "'B0000000004'");

    // A step with an empty botao goes on with the entry that the step before it left open. The
    // steps therefore form one sequence and cannot be reordered or run alone.
    struct Passo {
        const char *botao;
        std::function<void(TfrmRequisicoes &)> digita; // what the user types on the page
        const char *confirma;                          // "" none; the button pressed after typing
        QStringList mensagens;
        const char *linha, *bolsa;
    };
    // Builds the typing of a date into a column. The inner function copies coluna and dias,
    // because it runs long after this call has returned and references to them would then be dead.
    const auto data = [](const char *coluna, int dias) {
        return [=](TfrmRequisicoes &t) {
            t.cdsReqB->fieldByName(QLatin1String(coluna))->setValue(QDate::currentDate().addDays(dias));
        };
    };
    // A step that types nothing still needs a callable here: the loop runs digita without a test,
    // and calling an empty std::function throws.
    const auto nada = [](TfrmRequisicoes &) {};
    // Two installation attempts fail, without a date and two days ahead, and today's succeeds. The
    // bag is then undone, discarded, undone, returned and undone. The volume, null at first,
    // becomes 250.00 with the first installation and stays through the undos, while the dates are
    // cleared. A return differs from a discard on the bag: the line keeps its exclusion date, but
    // the bag has none.
    const Passo passos[] = {
        {"btnCancelarInstalacao",
         nada,
         "",
         {"Não é possível CANCELAR porque esta Bolsa ainda NÃO foi lançada!"},
         "R|false|false|<null>",
         "R|false|false"},
        {"btnInstalarBolsa",
         nada,
         "btnConfirmarInstalacao",
         {"Informe a data da instalação da bolsa!"},
         "R|false|false|<null>",
         "R|false|false"},
        {"",
         data("DATA_INSTALACAO", 2),
         "btnConfirmarInstalacao",
         {"Esta bolsa já estava vencida na data da aplicação!"},
         "R|false|false|<null>",
         "R|false|false"},
        {"", data("DATA_INSTALACAO", 0), "btnConfirmarInstalacao", {}, "I|true|false|250.00", "I|true|false"},
        {"btnDesprezarBolsa", nada, "", {"Esta Bolsa já foi lançada!"}, "I|true|false|250.00", "I|true|false"},
        {"btnCancelarInstalacao", nada, "", {}, "R|false|false|250.00", "R|false|false"},
        {"btnDesprezarBolsa",
         nada,
         "btnConfirmaDesprezo",
         {"Informe a data do desprezo da bolsa!"},
         "R|false|false|250.00",
         "R|false|false"},
        {"", data("DATA_EXCLUSAO", 0), "btnConfirmaDesprezo", {}, "D|false|true|250.00", "D|false|true"},
        {"btnCancelarInstalacao", nada, "", {}, "R|false|false|250.00", "R|false|false"},
        {"btnDesprezarBolsa",
         [](TfrmRequisicoes &t) {
             t.cdsReqB->fieldByName(QStringLiteral("DATA_EXCLUSAO"))->setValue(QDate::currentDate());
             // A discard confirmed with just its date is stored as D, as an earlier step shows.
             // Changing the status to E before confirming turns the same entry into a return.
             t.cdsReqB->fieldByName(QStringLiteral("FLG_STATUS_BOLSA"))->setValue(QStringLiteral("E"));
         },
         "btnConfirmaDesprezo",
         {},
         "E|false|true|250.00",
         "E|false|false"},
        {"btnCancelarInstalacao", nada, "", {}, "R|false|false|250.00", "R|false|false"},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(std::string(p.botao) + " " + p.confirma + " -> " + p.linha);
        if (*p.botao) {
            ASSERT_TRUE(user->click(QString::fromUtf8(p.botao)));
            // The undo asks for confirmation only when there is something to undo. In the first
            // step the bag is still reserved, so a message comes in place of the question and
            // there is nothing to answer.
            if (QString::fromUtf8(p.botao) == u"btnCancelarInstalacao" && p.mensagens.isEmpty()) {
                ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
            }
        }
        // The values go into the line after the button has opened the entry and before the confirm
        // reads it; typed earlier there would be no open entry to receive them.
        NaTela(p.digita);
        if (*p.confirma) {
            ASSERT_TRUE(user->click(QString::fromUtf8(p.confirma)));
        }
        EXPECT_EQ(Caixas(), p.mensagens);
        // Line and bag are both read after refused steps too, where they must equal the values of
        // the step before.
        EXPECT_EQ(Valor(linha), QString::fromUtf8(p.linha));
        EXPECT_EQ(Valor(bolsa), QString::fromUtf8(p.bolsa));
    }
}

// The bag-use page's buttons are out of the Tab order: each answers to a letter of its own
// while it shows, and a clerk installs, discards, undoes and goes back by those keys alone.
TEST_F(Requisicoes, TheBagUsePageIsWorkedByItsAccessKeys)
{
    InsereRequisicao(1, 2, Hoje(-1), QStringLiteral("A"), {QStringLiteral("CH")},
                     {{QStringLiteral("B0000000004"), QStringLiteral("R")}});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    // Reads the access key of each named button in the order given, so the result can be compared
    // with a list of letters in that same order.
    const auto teclas = [this](std::initializer_list<const char *> botoes) {
        QStringList t;
        for (const char *b : botoes)
            t << user->properties(QString::fromLatin1(b)).value("accessKey").toString();
        return t;
    };
    const QString linha = QStringLiteral("SELECT FLG_STATUS_BOLSA FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 2");
    // Here the date goes through the field on the page, as a clerk types it, so it is written day
    // first and not in the ISO form used for the database rows.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The four buttons are on show together, so their letters must differ from one another; a
    // shared letter would leave it unclear which one answers.
    EXPECT_EQ(teclas({"btnVoltar", "btnCancelarInstalacao", "btnDesprezarBolsa", "btnInstalarBolsa"}),
              (QStringList{"v", "l", "d", "i"}));

    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('i')));
    // The focus must already be on the date, as the keyboard alone is used: the next thing the
    // clerk does is type it.
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDATA_INSTALACAO"));
    EXPECT_EQ(teclas({"btnConfirmarInstalacao", "btnCancelarConfirInstalacao"}), (QStringList{"c", "n"}));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDATA_INSTALACAO"), hoje));
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('c')));
    EXPECT_EQ(Caixas(), QStringList{});
    EXPECT_EQ(Valor(linha), QStringLiteral("I"));

    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('l')));
    ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
    EXPECT_EQ(Valor(linha), QStringLiteral("R"));

    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('d')));
    // The discard uses the same c and n as the installation. That works because the two entries
    // are not open at the same time, so a single confirm and a single cancel answer.
    EXPECT_EQ(teclas({"btnConfirmaDesprezo", "btnCancelaDesprezo"}), (QStringList{"c", "n"}));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDATA_EXCLUSAO"), hoje));
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('c')));
    EXPECT_EQ(Caixas(), QStringList{});
    EXPECT_EQ(Valor(linha), QStringLiteral("D"));

    // Started and given up: nothing is written.
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('l')));
    ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('i')));
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('n')));
    // The R was written by the undo two steps earlier. Had the abandoned installation reached the
    // database, the line would read I.
    EXPECT_EQ(Valor(linha), QStringLiteral("R"));
    // The bag is reserved again, so going back does not offer the finalisation and the
    // registration page shows without a question to answer.
    ASSERT_TRUE(user->pressAccessKey(QLatin1Char('v')));
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsUso")));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
}

// A return undone after the bag left the stock: the database refuses, naming the bag, and
// the line stays returned.
TEST_F(Requisicoes, UndoingAReturnAfterTheBagLeftTheStockIsRefused)
{
    // The order of the two inserts matters: requisition 2 has returned the bag, which frees it,
    // and requisition 3 then reserves it. Undoing the return would put the same bag on two
    // requisitions at once.
    InsereRequisicao(1, 2, Hoje(), QStringLiteral("A"), {QStringLiteral("CH")},
                     {{QStringLiteral("B0000000004"), QStringLiteral("E")}});
    InsereRequisicao(1, 3, Hoje(), QStringLiteral("A"), {QStringLiteral("CH")},
                     {{QStringLiteral("B0000000004"), QStringLiteral("R")}});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelarInstalacao")));
    ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
    EXPECT_EQ(IconeDaUltimaCaixa(), QStringLiteral("alert"));
    EXPECT_EQ(Caixas(), QStringList{"A bolsa B0000000004 não está em estoque e não pode ser usada nesta requisição."});
    EXPECT_EQ(Valor(QStringLiteral("SELECT FLG_STATUS_BOLSA FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 2")),
              QStringLiteral("E"));
    // The database and the grid are both checked, because the refusal comes after the screen has
    // begun the undo: the grid must go back to E and not show an R that was never stored.
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgInstalarDesprezarBolsas")).value(0).value(0), QStringLiteral("E"));
}

// Deleting: refused at once while a bag was installed, discarded or returned; an
// all-reserved requisition goes with its lines and gives its bags back to stock.
TEST_F(Requisicoes, ARequisitionIsDeletedOnlyWhileItsBagsAreReservations)
{
    struct Caso {
        const char *situacao;
        bool excluida;
    };
    // The reserved case comes last because it succeeds: once the requisition is gone, the other
    // states would have nothing to be tried on.
    const Caso casos[] = {{"I", false}, {"D", false}, {"E", false}, {"R", true}};
    InsereRequisicao(1, 2, Hoje(), QStringLiteral("A"), {QStringLiteral("CH")},
                     {{QStringLiteral("B0000000004"), QStringLiteral("R")}});
    ASSERT_NO_FATAL_FAILURE(Abre());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.situacao);
        Executa(QStringLiteral("UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'R' WHERE CD_REQUISICAO = 2"));
        // Both dates are filled in all four cases, the reserved one included. As that one is still
        // deleted, it is the status that decides and not the presence of a date.
        Executa(QStringLiteral("UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = :S, DATA_INSTALACAO = CURRENT_DATE, "
                               "DATA_EXCLUSAO = CURRENT_DATE WHERE CD_REQUISICAO = 2"),
                {{QStringLiteral("S"), QString::fromUtf8(c.situacao)}});
        ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
        ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
        ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
        ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
        ASSERT_TRUE(Escolhe(QStringLiteral("Sim"))); // "Deseja excluir a requisição 2 ?"
        // The refusal comes right after the first answer. Only a requisition that can be deleted
        // gets as far as a second question.
        if (c.excluida) {
            ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
        }
        // The messages are taken in both outcomes, so that none is left for the next round, but
        // they are compared only when the deletion was refused.
        const QStringList caixas = Caixas();
        if (!c.excluida) {
            EXPECT_EQ(caixas,
                      QStringList{"Esta requisição possui bolsas instaladas, desprezadas ou devolvidas e "
                                  "não pode ser excluída!"});
        }
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT COUNT(*) FROM BS_REQUISICAO WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 2")),
            c.excluida ? QStringLiteral("0") : QStringLiteral("1"));
    }
    // The header's count does not show what became of its lines, so both line tables are counted
    // too; rows left there would belong to no requisition.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 2")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BS_REQ_COMPONENTE WHERE CD_REQUISICAO = 2")),
              QStringLiteral("0"));
    EXPECT_EQ(Situacao(QStringLiteral("B0000000004")), QStringLiteral("E"));
}

// "Voltar" without a reservation left offers the finalisation; "Finalizar" writes "F" and
// the occurrences. Reopening writes "A" at once, unless the user's rights block it.
TEST_F(Requisicoes, FinalisingAndReopeningAreWritten)
{
    // A requisition without bags has no reservation pending, which is enough for Voltar to offer
    // the finalisation.
    InsereRequisicao(1, 2, Hoje(), QStringLiteral("A"), {QStringLiteral("CH")});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnVoltar")));
    // The question is read while it is still open, because answering it closes it.
    EXPECT_EQ(user->lastMessage(),
              QStringLiteral("Todas as Bolsas já foram lançadas! Deseja FINALIZAR esta requisição?"));
    ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
    ASSERT_TRUE(NaPagina(QStringLiteral("tsRegOcorrencia"), QStringLiteral("pgInstalacaoDesprezo")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeREG_OCORRENCIA"), QStringLiteral("Sem intercorrências.")));
    ASSERT_TRUE(user->click(QStringLiteral("btnFinalizarRegOcorrencia")));
    // Takes whatever the finalisation showed, so that the refusal expected further down is alone
    // in its list.
    Caixas();
    const QString cabecalho = QStringLiteral(
        "SELECT FLG_STATUS_REQ, REG_OCORRENCIA FROM BS_REQUISICAO WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 2");
    EXPECT_EQ(Valor(cabecalho), QStringLiteral("F|Sem intercorrências."));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsVisualizar")));

    // Alterar on it: looked at only.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnStatus")));
    EXPECT_EQ(user->text(QStringLiteral("pnStatus")),
              QStringLiteral("Requisição Finalizada! Não será permitido alterá-la"));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    // Leaves the read-only view, so that the reopening below starts from the list with the
    // finalised requisition still selected.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));

    // Blocked by the rights: refused, nothing written.
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                           "VALUES (1, 'Bs_Bloq_Reabertura', 'BS', 'S', 'S', 'S')"));
    // The Bs_Bloq_Reabertura row works in reverse of an ordinary right: its presence takes the
    // reopening away. It was inserted with the screen already open, so the right has to be looked
    // up at the click.
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
    EXPECT_EQ(Caixas(), QStringList{"Você não tem permissão para reabrir requisições finalizadas!"});
    EXPECT_EQ(Valor(cabecalho), QStringLiteral("F|Sem intercorrências."));

    // With the row gone the same click on the same open screen goes through, which shows that the
    // refusal came from that right and from nothing else.
    Executa(QStringLiteral("DELETE FROM PERMISSAO WHERE OPCAO = 'Bs_Bloq_Reabertura'"));
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
    // Reopening changes the status alone: the occurrences written at the finalisation stay in the
    // header.
    EXPECT_EQ(Valor(cabecalho), QStringLiteral("A|Sem intercorrências."));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsUso")));
    // "Voltar" and "Não": the requisition stays open.
    ASSERT_TRUE(user->click(QStringLiteral("btnVoltar")));
    // Still without reservations, so the question comes again; this time the answer must leave the
    // header as the reopening wrote it.
    ASSERT_TRUE(Escolhe(QStringLiteral("Não")));
    EXPECT_EQ(Valor(cabecalho), QStringLiteral("A|Sem intercorrências."));
}

// "Alterar" and "Salvar" leave the patient's record alone: its change date stays.
TEST_F(Requisicoes, SavingARequisitionLeavesThePatientUntouched)
{
    // A date far in the past makes a rewrite show: a save that touched the patient's record and
    // stamped it with the current time could not leave this value.
    Executa(QStringLiteral("UPDATE CADSOCIAL SET DT_ALTEROU = '2020-02-02 10:00:00' WHERE NMATRICULA = 1"));
    InsereRequisicao(1, 2, Hoje(), QStringLiteral("A"), {QStringLiteral("CH")});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // The weight gives the save a real change to write. It is stored with the requisition, so it
    // must arrive there without passing to the patient's record.
    ASSERT_TRUE(user->type(QStringLiteral("dbePACIENTE_PESO"), QStringLiteral("80")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Caixas(), QStringList{"Registro salvo com sucesso!"});
    // Cast to a whole number, so that the comparison does not depend on how many decimals the
    // column shows.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(PACIENTE_PESO AS INTEGER) FROM BS_REQUISICAO WHERE CD_REQUISICAO = 2 "
                                   "AND CD_UNIDADE = 1")),
              QStringLiteral("80"));
    // The expected date is read through the same database, so both sides get the same text format.
    // RDB$DATABASE is Firebird's one-row system table, used here to select a constant.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DT_ALTEROU FROM CADSOCIAL WHERE NMATRICULA = 1")),
              Consulta(QStringLiteral("SELECT CAST('2020-02-02 10:00:00' AS TIMESTAMP) FROM RDB$DATABASE")).value(0));
}

// Labels are printed for the requisition selected in the list. Before a search the list is empty,
// so the button answers with a message; after one it opens the labels screen, filled from that
// requisition.
TEST_F(Requisicoes, TheLabelsOpenForTheListsRequisitionAndNeedOne)
{
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    EXPECT_EQ(Caixas(), QStringList{"Selecione uma requisição antes de imprimir a etiqueta!"});

    // The demo's requisition 1 (bag B0000000001 installed, B0000000002 returned to stock):
    // the labels screen shows with its number and only the installed bag's line.
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("1")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    // The labels follow the selected row, so the test makes sure that the search left requisition
    // 1 there before it prints.
    ASSERT_EQ(user->gridRows(QStringLiteral("dbgLista")).value(0).value(0), QStringLiteral("1"));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmRel_Etiquetas"));
    EXPECT_EQ(user->text(QStringLiteral("edRequisicao")), QStringLiteral("1"));
    const QList<QStringList> etiquetas = user->gridRows(QStringLiteral("UniDBGrid1"));
    // The count is asserted before the first row is read, since indexing an empty list would crash
    // the test and not just fail it. It also proves that the returned bag got no label.
    ASSERT_EQ(etiquetas.size(), 1);
    EXPECT_EQ(etiquetas[0].value(0), QStringLiteral("B0000000001"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmRequisicoes"));
}


// An installation or a discard is checked on every road that posts the line, not only by
// "Confirmar": moving to another line and "Voltar" (the finalisation's first step) stop
// with the confirm's message on the line's page, and nothing reaches the database.
TEST_F(Requisicoes, ALineTakingAStatusIsCheckedOnEveryRoadThatPostsIt)
{
    // Expired yesterday, with the requisition three days old: an installation dated today is too
    // late, while one dated two days ago, used at the end, falls inside both limits.
    Executa(QStringLiteral("UPDATE BS_BOLSA SET DT_VALIDADE = CURRENT_DATE - 1 WHERE CD_BOLSA = 'B0000000004'"));
    // Two lines are needed, because moving from the first to the second is one of the roads that
    // post it.
    InsereRequisicao(
        1, 2, Hoje(-3), QStringLiteral("A"), {QStringLiteral("CH")},
        {{QStringLiteral("B0000000004"), QStringLiteral("R")}, {QStringLiteral("B0000000005"), QStringLiteral("R")}});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    const QString linhas = QStringLiteral(
        "SELECT CD_BOLSA, FLG_STATUS_BOLSA FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 2 ORDER BY CD_BOLSA");
    const QStringList reservadas{"B0000000004|R", "B0000000005|R"};

    // diasDaData uses 99 for "no date" because 0 is a real value there, meaning today.
    struct Caso {
        const char *lancamento; // the button that gives the first line its status
        int diasDaData;         // the date typed, from today; 99: none
        const char *caminho;    // "linha": a click on the second line; otherwise the button
        const char *mensagem, *pagina, *foco;
    };
    // Three faults, each tried on both roads: an installation without a date, an installation
    // after the expiry and a discard without a date. The expected page and field are those of the
    // entry that was left incomplete.
    const Caso casos[] = {
        {"btnInstalarBolsa", 99, "linha", "Informe a data da instalação da bolsa!", "tsInstalacao",
         "dbeDATA_INSTALACAO"},
        {"btnInstalarBolsa", 99, "btnVoltar", "Informe a data da instalação da bolsa!", "tsInstalacao",
         "dbeDATA_INSTALACAO"},
        {"btnInstalarBolsa", 0, "linha", "Esta bolsa já estava vencida na data da aplicação!", "tsInstalacao",
         "dbeDATA_INSTALACAO"},
        {"btnInstalarBolsa", 0, "btnVoltar", "Esta bolsa já estava vencida na data da aplicação!", "tsInstalacao",
         "dbeDATA_INSTALACAO"},
        {"btnDesprezarBolsa", 99, "linha", "Informe a data do desprezo da bolsa!", "tsDesprezo", "dbeDATA_EXCLUSAO"},
        {"btnDesprezarBolsa", 99, "btnVoltar", "Informe a data do desprezo da bolsa!", "tsDesprezo",
         "dbeDATA_EXCLUSAO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.lancamento) + " " + std::to_string(c.diasDaData) + " " + c.caminho);
        // Each round works on the first line again, the one whose bag has expired; the second
        // bag's expiry is not changed by this test.
        ASSERT_TRUE(user->clickRow(QStringLiteral("dbgInstalarDesprezarBolsas"), 0));
        ASSERT_TRUE(user->click(QString::fromUtf8(c.lancamento)));
        if (c.diasDaData != 99)
            NaTela([&](TfrmRequisicoes &t) {
                // The date goes into the column of the entry that was started: "btnInstalarBolsa"
                // contains "Instalar" and takes DATA_INSTALACAO; the discard button would take
                // DATA_EXCLUSAO.
                const char *coluna = QByteArray(c.lancamento).contains("Instalar") ? "DATA_INSTALACAO" : "DATA_EXCLUSAO";
                t.cdsReqB->fieldByName(QLatin1String(coluna))->setValue(QDate::currentDate().addDays(c.diasDaData));
            });
        // The page of the status is left for the status view, as a user who went on would.
        NaTela([](TfrmRequisicoes &t) { t.pgInstalacaoDesprezo->setActivePage(t.tsStatusBolsa); });
        // The result of the row click is not asserted, since the move is meant to be refused; what
        // counts is where the cursor stands afterwards.
        if (QByteArray(c.caminho) == "linha")
            user->clickRow(QStringLiteral("dbgInstalarDesprezarBolsas"), 1);
        else
            ASSERT_TRUE(user->click(QString::fromUtf8(c.caminho)));
        EXPECT_EQ(Caixas(), QStringList{QString::fromUtf8(c.mensagem)});
        // The status view was on show when the post was refused, so this page and the focus prove
        // that the screen went back by itself to the field that needs attention.
        EXPECT_TRUE(NaPagina(QString::fromUtf8(c.pagina), QStringLiteral("pgInstalacaoDesprezo")));
        EXPECT_EQ(user->focused(), QString::fromUtf8(c.foco));
        EXPECT_TRUE(NaPagina(QStringLiteral("tsUso")));
        int linha = 0;
        bool editando = false;
        NaTela([&](TfrmRequisicoes &t) {
            linha = t.cdsReqB->recNo();
            editando = t.cdsReqB->isEditing();
        });
        // The cursor is still on the first line and the line is still being edited: the refused
        // post neither moved on nor dropped what was entered.
        EXPECT_EQ(linha, 1);
        EXPECT_TRUE(editando);
        EXPECT_EQ(Consulta(linhas), reservadas);
        // The unfinished entry is cancelled with the button of its own page, or it would still be
        // open in the next round. The comparison needs a std::string, as == between two char
        // pointers compares addresses.
        ASSERT_TRUE(user->click(c.pagina == std::string("tsInstalacao") ? QStringLiteral("btnCancelarConfirInstalacao")
                                                                          : QStringLiteral("btnCancelaDesprezo")));
    }
    // Completed, the line is written by its confirm.
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalarBolsa")));
    NaTela([](TfrmRequisicoes &t) {
        // Two days ago is before the bag's expiry of yesterday, so the bag that was refused with
        // today's date is now accepted.
        t.cdsReqB->fieldByName(QStringLiteral("DATA_INSTALACAO"))->setValue(QDate::currentDate().addDays(-2));
    });
    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmarInstalacao")));
    EXPECT_EQ(Caixas(), QStringList());
    EXPECT_EQ(Consulta(linhas), (QStringList{"B0000000004|I", "B0000000005|R"}));
}

// While a requisition is being finalised the bag-use buttons are off (a forged click runs
// nothing), and an undo reached anyway refuses: a finalised requisition holds no reserved
// bag.
TEST_F(Requisicoes, AFinalisationCannotPutABagBackToReserved)
{
    // The bag is installed, so no reservation is left and Voltar leads to the finalisation. It
    // also gives the undo something that it could put back to R.
    InsereRequisicao(1, 2, Hoje(), QStringLiteral("A"), {QStringLiteral("CH")},
                     {{QStringLiteral("B0000000004"), QStringLiteral("I")}});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnVoltar")));
    ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
    ASSERT_TRUE(NaPagina(QStringLiteral("tsRegOcorrencia"), QStringLiteral("pgInstalacaoDesprezo")));
    for (const char *botao : {"btnVoltar", "btnCancelarInstalacao", "btnDesprezarBolsa", "btnInstalarBolsa"}) {
        SCOPED_TRACE(botao);
        EXPECT_FALSE(user->isEnabled(QString::fromUtf8(botao)));
        // The driver's click returns false for a disabled button, so this shows that the state is
        // enforced and not just drawn in grey.
        EXPECT_FALSE(user->click(QString::fromUtf8(botao)));
    }
    // Calls the handler directly, past the disabled button. Its own check must refuse already
    // here, while the occurrences are being entered and before Finalizar is pressed.
    NaTela([](TfrmRequisicoes &t) { t.btnCancelarInstalacaoClick(); });
    EXPECT_EQ(Caixas(),
              QStringList{"Esta requisição está finalizada! Reabra-a para cancelar a instalação ou o desprezo."});
    ASSERT_TRUE(user->click(QStringLiteral("btnFinalizarRegOcorrencia")));
    Caixas();
    EXPECT_EQ(Valor(QStringLiteral("SELECT FLG_STATUS_REQ FROM BS_REQUISICAO WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 2")),
              QStringLiteral("F"));
    // The refused undo must have left no trace: the requisition ends finalised with its bag still
    // installed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FLG_STATUS_BOLSA FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 2")),
              QStringLiteral("I"));

    // Reopened, bag use starts with its buttons on again.
    ASSERT_TRUE(user->click(QStringLiteral("btnInstalar")));
    // The finalisation switched the buttons off on this same open screen, so reopening has to
    // switch them on again, or the bag could not be undone.
    ASSERT_TRUE(Escolhe(QStringLiteral("Sim")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnCancelarInstalacao")));
}

// A requested component whose bags the requisition holds or used cannot go: the save says
// which bag, and nothing is written.
TEST_F(Requisicoes, AComponentWithBagsOfItsTypeCannotBeRemoved)
{
    InsereBolsa(QStringLiteral("P0000000001"), QStringLiteral("PFC"));
    // Two components are requested and only CH has a bag. Removing CH is therefore what leaves a
    // bag without its component, while PFC has none that depends on it.
    InsereRequisicao(1, 2, Hoje(), QStringLiteral("A"), {QStringLiteral("CH"), QStringLiteral("PFC")},
                     {{QStringLiteral("B0000000004"), QStringLiteral("R")}});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    const QString componentes = QStringLiteral(
        "SELECT CD_TIPO_COMPONENTE FROM BS_REQ_COMPONENTE WHERE CD_REQUISICAO = 2 ORDER BY 1");

    struct Caso {
        const char *acao; // what becomes of the CH line
        QStringList mensagens;
        QStringList gravados;
    };
    // Deleting the CH line and changing its code to CP come to the same thing, a CH bag with no CH
    // requested, so both must get the same refusal. Saving without a change is the control: with
    // the component in place the same bag is accepted.
    const Caso casos[] = {
        {"exclui",
         {"A bolsa B0000000004 desta requisição é do componente CH, que não está entre os componentes solicitados! "
          "Solicite o componente ou exclua a bolsa."},
         {"CH", "PFC"}},
        {"recodifica",
         {"A bolsa B0000000004 desta requisição é do componente CH, que não está entre os componentes solicitados! "
          "Solicite o componente ou exclua a bolsa."},
         {"CH", "PFC"}},
        {"mantem", {"Registro salvo com sucesso!"}, {"CH", "PFC"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.acao);
        ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
        NaTela([&](TfrmRequisicoes &t) {
            // Delete and edit act on the current record, so the cursor is first put on the CH
            // line; otherwise the PFC line could be the one changed.
            t.cdsReqC->locate(QStringLiteral("CD_TIPO_COMPONENTE"), QStringLiteral("CH"));
            if (QByteArray(c.acao) == "exclui") {
                t.cdsReqC->deleteRecord();
            } else if (QByteArray(c.acao) == "recodifica") {
                t.cdsReqC->edit();
                t.cdsReqC->fieldByName(QStringLiteral("CD_TIPO_COMPONENTE"))->setValue(QStringLiteral("CP"));
                t.cdsReqC->post();
            }
        });
        // The deletion or the new code was accepted on the screen; the check against the bags is
        // made here, over the requisition as a whole.
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        EXPECT_EQ(Caixas(), c.mensagens);
        EXPECT_EQ(Consulta(componentes), c.gravados);
        if (c.mensagens.size() == 1 && c.mensagens[0].startsWith(u"A bolsa")) {
            // After a refusal the components page must be on show, as that is where the missing
            // line can be put back. Cancelar then drops the change, so the next round begins from
            // the stored lines.
            EXPECT_TRUE(NaPagina(QStringLiteral("tsComponentes"), QStringLiteral("pgcCadastro")));
            ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        }
    }
}

// A bag whose status is blank (older rows) is in stock: it is listed there and reserved.
TEST_F(Requisicoes, ABagWithABlankStatusIsReservedFromTheStock)
{
    // Written out in SQL so that the status is a true NULL. In SQL a test such as FLG_STATUS = 'E'
    // is not met by NULL, so a stock check has to allow for the blank explicitly, or this bag
    // would be refused.
    Executa(QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, CD_TIPO_COMPONENTE, CD_ABORH, VOLUME, DT_VALIDADE, "
                           "CD_ORIGEM, FLG_STATUS) VALUES ('S0000000001', 'CH', 'O+', 250, CURRENT_DATE + 30, 1, NULL)"));
    InsereRequisicao(1, 2, Hoje(), QStringLiteral("A"), {QStringLiteral("CH")});
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    NaTela([](TfrmRequisicoes &t) {
        t.cdsReqB->append();
        t.cdsReqB->fieldByName(QStringLiteral("CD_BOLSA"))->setValue(QStringLiteral("S0000000001"));
        t.cdsReqB->post();
    });
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Caixas(), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(Valor(QStringLiteral("SELECT FLG_STATUS_BOLSA FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 2")),
              QStringLiteral("R"));
    // The reservation replaces the blank on the bag itself with R, so from here on it is treated
    // like one that had a status from the start.
    EXPECT_EQ(Situacao(QStringLiteral("S0000000001")), QStringLiteral("R"));
}

} // namespace
} // namespace shelltest
