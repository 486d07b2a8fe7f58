// The five blood-bank reports from the menu, each with a table of filter cases printed
// through the session's report object and read back from the PDF: which rows, titles,
// totals and summaries print, and which messages stop a print without a PDF.

#include "relatorios_fixture.h"

#include "core/shell/MainModule.h"

#include <vector>

namespace shelltest {
namespace {

// One step in filling the filters. Verifica chooses the action from the control's name, so a new
// control must fit one of the forms below.
struct Entrada {
    const char *controle; // "ed...": typed and left; "cbReservadas": "S" checks; other "cb...": item index
    const char *valor;
};

// One print and what it must show. The screen stays open between cases and nothing resets it, so a
// case lists just the filters it changes and inherits the rest. Moving or removing a case can
// change what the later ones test.
struct Caso {
    const char *nome;
    std::vector<Entrada> entradas;
    // Null means a PDF must come out; the two lists below are looked at only then.
    const char *mensagem; // set: the print stops with this message and no PDF
    // Matched as substrings anywhere in the PDF's text, so an entry that joins several columns
    // also proves they print side by side.
    std::vector<const char *> presentes;
    std::vector<const char *> ausentes;
};

// Lays down one set of rows for the tests below, chosen so that a single property (status, unit,
// date, type or motive) decides whether a row belongs in a report.
class Relatorios : public RelatoriosBs {
protected:
    void SetUp() override
    {
        // The base set-up inserts origin 90, which the bags below refer to.
        RelatoriosBs::SetUp();
        // Bags of the tests' origin, all entered in 2001; K3 and K7 reserved (K7's line
        // carries an installation date it never had), K5 installed here and K6 in another
        // unit, K4 discarded from stock and K8 inside a requisition.
        struct TBolsa {
            const char *codigo, *aborh, *componente, *entrada, *validade;
            double volume;
        };
        // The totals expected later come from here. Unreserved stock is K1 and K2, 300 + 200 =
        // 500,00; counting the reserved K3 and K7 adds 250 twice and gives 1.000,00. K1 alone
        // expires in January 2030, with K3 one day past it. March 2001 saw four entries: K1, K3,
        // K4 and K5.
        const TBolsa bolsas[] = {
            {"K0000000001", "O+", "CH", "2001-03-10", "2030-01-10", 300},
            {"K0000000002", "A+", "PFC", "2001-04-20", "2031-05-05", 200},
            {"K0000000003", "O+", "CH", "2001-03-15", "2030-02-01", 250},
            {"K0000000004", "B-", "CP", "2001-03-20", "2030-03-01", 220},
            {"K0000000005", "AB+", "CH", "2001-03-25", "2030-03-01", 180},
            {"K0000000006", "O+", "PFC", "2001-04-25", "2030-03-01", 210},
            {"K0000000007", "A+", "CH", "2001-04-26", "2030-03-02", 250},
            {"K0000000008", "O-", "CH", "2001-04-27", "2030-03-03", 230},
        };
        for (const TBolsa &b : bolsas)
            Bolsa(QString::fromUtf8(b.codigo), QString::fromUtf8(b.aborh), QString::fromUtf8(b.componente),
                  QString::fromUtf8(b.entrada), QString::fromUtf8(b.validade), b.volume);
        Paciente(9401, QStringLiteral("ROBERTO INSTALADO SILVA"), QStringLiteral("M"));
        // The arguments are unit, requisition and patient; the number 9401 serves as both
        // requisition and patient here. The three requisitions share the patient, so the unit is
        // what sets 9403 apart.
        Requisicao(1, 9401, 9401, QStringLiteral("2001-05-01"));
        Requisicao(1, 9402, 9401, QStringLiteral("2001-05-02"));
        Requisicao(2, 9403, 9401, QStringLiteral("2001-05-03"));
        Linha(1, 9401, QStringLiteral("K0000000003"), QStringLiteral("R"));
        // The date falls inside the May period of the installed report, so the status 'R' alone
        // must keep K7 out of it.
        Linha(1, 9401, QStringLiteral("K0000000007"), QStringLiteral("R"),
              {{QStringLiteral("DATA_INSTALACAO"), QDate(2001, 5, 6)}});
        // The volume used, 175, differs from the bag's own 180, so the report's 175,00 shows which
        // of the two it prints.
        Linha(1, 9402, QStringLiteral("K0000000005"), QStringLiteral("I"),
              {{QStringLiteral("DATA_INSTALACAO"), QDate(2001, 5, 5)},
               {QStringLiteral("HORA_INSTALACAO"), QTime(14, 20)},
               {QStringLiteral("VOLUME_UTILIZADO"), 175}});
        // Same installation date as K5, which leaves unit 2 as the reason this bag must not print.
        Linha(2, 9403, QStringLiteral("K0000000006"), QStringLiteral("I"),
              {{QStringLiteral("DATA_INSTALACAO"), QDate(2001, 5, 5)}});
        // This discard is recorded on the line while the bag's row keeps status 'E', so the
        // discard report has to look in both places. Type 2 and motive 2 differ from K4's 1 and 3,
        // which lets either filter separate the two bags.
        Linha(1, 9402, QStringLiteral("K0000000008"), QStringLiteral("D"),
              {{QStringLiteral("DATA_EXCLUSAO"), QDate(2001, 6, 12)},
               {QStringLiteral("CD_TIPO_EXCLUSAO"), 2},
               {QStringLiteral("CD_MOTIVO_EXCLUSAO"), 2}});
        Descarta(QStringLiteral("K0000000004"), QStringLiteral("2001-06-10"), 1, 3);

        Doador(9501, QStringLiteral("DOADOR DO RELATORIO"));
        Doador(9502, QStringLiteral("ALICE DOADORA"));
        Doacao(1, 95001, 9501, QStringLiteral("2001-07-01"), QStringLiteral("08:00:00"), QStringLiteral("A"));
        Doacao(1, 95002, 9501, QStringLiteral("2001-07-01"), QStringLiteral("09:00:00"), QStringLiteral("C"));
        Doacao(1, 95003, 9501, QStringLiteral("2001-07-02"), QStringLiteral("09:00:00"), QStringLiteral("I"));
        Doacao(1, 95004, 9501, QStringLiteral("2001-07-02"), QStringLiteral("10:00:00"), QStringLiteral("N"));
        // Belongs to another unit and lies outside July, so it is not counted, yet its date must
        // appear as this donor's last confirmation.
        Doacao(2, 95005, 9501, QStringLiteral("2001-08-01"), QStringLiteral("09:00:00"), QStringLiteral("C"));
        // An hour later than the other confirmed donation of that day, but with a name that sorts
        // earlier, so ordering by time and by name give opposite results.
        Doacao(1, 95006, 9502, QStringLiteral("2001-07-01"), QStringLiteral("10:00:00"), QStringLiteral("C"));
    }

    // Every case on the screen of the menu action, one after the other.
    void Verifica(const QString &Acao, const QString &Tela, const std::vector<Caso> &Casos)
    {
        // A fatal assertion inside a helper returns from that helper alone; this wrapper stops the
        // caller too. The screen is opened once for the whole table.
        ASSERT_NO_FATAL_FAILURE(AbreDoMenu(Acao, Tela));
        for (const Caso &c : Casos) {
            // Adds the case's name to any failure reported in this pass of the loop.
            SCOPED_TRACE(c.nome);
            for (const Entrada &e : c.entradas) {
                const QString controle = QString::fromUtf8(e.controle);
                // Must be tested before the general "cb" prefix, which this name also matches;
                // otherwise "S" would be converted to item index 0.
                if (controle == u"cbReservadas") {
                    ASSERT_TRUE(user->check(controle, *e.valor == 'S'));
                } else if (controle.startsWith(u"cb")) {
                    ASSERT_TRUE(user->select(controle, QByteArray(e.valor).toInt()));
                } else {
                    ASSERT_NO_FATAL_FAILURE(DigitaESai(controle, QString::fromUtf8(e.valor)));
                }
                // Leaving a filter must raise no box, not even for 31/02/2030: a bad date is
                // refused by the print, not by the edit.
                ASSERT_EQ(FechaCaixa(), QString()) << e.controle;
            }
            const QString pdf = Imprime();
            if (c.mensagem) {
                // Neither check is fatal, so the box is read and closed even when a PDF came out
                // by mistake, and the next case does not start behind it.
                EXPECT_TRUE(pdf.isEmpty());
                EXPECT_EQ(FechaCaixa(), QString::fromUtf8(c.mensagem));
                continue;
            }
            // Without a PDF there is no text to search. The box on top, if any, is added to the
            // failure because it usually tells why nothing printed.
            ASSERT_FALSE(pdf.isEmpty()) << FechaCaixa().toStdString();
            const QString texto = Texto(pdf);
            // Non-fatal checks, so one run lists every missing text together with what the PDF did
            // contain.
            for (const char *p : c.presentes)
                EXPECT_TRUE(texto.contains(QString::fromUtf8(p))) << p << "\n" << texto.toStdString();
            for (const char *a : c.ausentes)
                EXPECT_FALSE(texto.contains(QString::fromUtf8(a))) << a << "\n" << texto.toStdString();
            // The print date and the institution's name are expected on each PDF of the table,
            // whatever the filters.
            EXPECT_TRUE(texto.contains(QStringLiteral("Impresso em: ") +
                                       QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
            EXPECT_TRUE(texto.contains(QStringLiteral("HEMOCENTRO MUNICIPAL")));
        }
    }
};

TEST_F(Relatorios, StockByExpiryReservedBagsSummariesAndCodes)
{
    // Origin 90, set in the first case, holds to the end and keeps other origins' bags out. The
    // third case clears the first date, so no period applies from there until the last two. The
    // blood type case still counts reserved bags because the box stayed checked: K2 and K7 make 2.
    // The component case unchecks it and clears the type, leaving K2. In the last case K1's expiry
    // on 10/01/2030 is past the period, and PFC is still set.
    const std::vector<Caso> casos = {
        {"one date only: every bag in stock, the template's title",
         {{"edData1", "01/01/2030"}, {"edData2", ""}, {"edOrigem", "90"}},
         nullptr,
         {"RELAÇÃO DE ESTOQUE DE BOLSAS", "K0000000001", "K0000000002", "Quantidade de Bolsas: 2",
          "Volume Total: 500,00", "ORIGEM DOS TESTES"},
         {"K0000000003", "K0000000004", "K0000000005", "VENCIMENTO", "B0000000001"}},
        {"both dates: the expiry period and its title",
         {{"edData1", "01/01/2030"}, {"edData2", "31/01/2030"}},
         nullptr,
         {"RELAÇÃO DE BOLSAS EM ESTOQUE COM VENCIMENTO ENTRE 01/01/2030 E 31/01/2030", "K0000000001",
          "Quantidade de Bolsas: 1"},
         {"K0000000002", "K0000000003"}},
        {"reserved bags in the rows, the totals and both summaries",
         {{"edData1", ""}, {"cbReservadas", "S"}},
         nullptr,
         {"K0000000001", "K0000000002", "K0000000003", "K0000000007", "Quantidade de Bolsas: 4",
          "Volume Total: 1.000,00", "Resumo de Bolsas por ABO Rh", "Resumo de Bolsas por Tipo de Componente", "O+ 2",
          "A+ 2", "CH 3", "PFC 1", "Total 4"},
         {"K0000000005", "K0000000008"}},
        {"a blood type",
         {{"edAborh", "a+"}},
         nullptr,
         {"K0000000002", "K0000000007", "Quantidade de Bolsas: 2"},
         {"K0000000001", "K0000000003"}},
        {"a component",
         {{"edComponente", "PFC"}, {"edAborh", ""}, {"cbReservadas", "N"}},
         nullptr,
         {"K0000000002", "Quantidade de Bolsas: 1"},
         {"K0000000001"}},
        {"an unreadable date", {{"edData1", "31/02/2030"}}, "Data inválida!", {}, {}},
        {"nothing found", {{"edData1", "01/01/2030"}, {"edData2", "02/01/2030"}}, "Nada a Imprimir!", {}, {}},
    };
    Verifica(QStringLiteral("Bs_Rel_Bolsas_Estoque"), QStringLiteral("frmRel_Bolsas_Estoque"), casos);
}

// Its period filters on the expiry date, and its captions say so; the other reports' period
// is of their own dates.
TEST_F(Relatorios, TheStockPeriodNamesTheDateItFilters)
{
    ASSERT_NO_FATAL_FAILURE(
        AbreDoMenu(QStringLiteral("Bs_Rel_Bolsas_Estoque"), QStringLiteral("frmRel_Bolsas_Estoque")));
    EXPECT_EQ(user->properties(QStringLiteral("edData1")).value("label").toString(), QStringLiteral("Validade de"));
    EXPECT_EQ(user->properties(QStringLiteral("edData2")).value("label").toString(), QStringLiteral("Até"));
    // The first report is closed so that the next one is opened from the menu and its edData1 is
    // the one read.
    ASSERT_TRUE(user->closeForm());
    ASSERT_NO_FATAL_FAILURE(
        AbreDoMenu(QStringLiteral("Bs_Rel_Entrada_Bolsas"), QStringLiteral("frmRel_Entrada_Bolsas")));
    EXPECT_EQ(user->properties(QStringLiteral("edData1")).value("label").toString(), QStringLiteral("Período de"));
}

TEST_F(Relatorios, StockPrintSaysWhoPrintedIt)
{
    ASSERT_NO_FATAL_FAILURE(
        AbreDoMenu(QStringLiteral("Bs_Rel_Bolsas_Estoque"), QStringLiteral("frmRel_Bolsas_Estoque")));
    QString login;
    // The login is written through the reference capture, so it is ready for the check that
    // follows.
    NaSessao([&] { login = uMM()->US_LOGIN; });
    // With an empty login the last check would be satisfied by the caption alone.
    ASSERT_FALSE(login.isEmpty());
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("edOrigem"), QStringLiteral("90")));
    // Leaving the edit looks the code up, so the description is already there before printing.
    EXPECT_EQ(user->text(QStringLiteral("lblOrigem")), QStringLiteral("ORIGEM DOS TESTES"));
    // One date alone sets no expiry period, so an emptied first date lets the origin's stock
    // print.
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("edData1"), QString()));
    const QString pdf = Imprime();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(Texto(pdf).contains(QStringLiteral("Impresso por: ") + login)) << Texto(pdf).toStdString();
}

TEST_F(Relatorios, EntriesNeedAPeriod)
{
    // Status plays no part here: March counts the reserved K3, the discarded K4 and the installed
    // K5 beside K1. An empty date is not an open end. With the first empty, the period starts at
    // 30/12/1899 and stops at 12/03/2001, taking K1 of the 10th but not K3 of the 15th. With the
    // second empty, nothing is found from 01/05/2001 on. Both empty is refused.
    const std::vector<Caso> casos = {
        {"a period, bags of every status",
         {{"edData1", "01/03/2001"}, {"edData2", "31/03/2001"}, {"edOrigem", "90"}},
         nullptr,
         {"RELAÇÃO DE ENTRADAS DE BOLSAS NO PERÍODO DE 01/03/2001 ATÉ 31/03/2001", "K0000000001", "K0000000003",
          "K0000000004", "K0000000005", "Quantidade de Bolsas: 4"},
         {"K0000000002"}},
        {"no period", {{"edData1", ""}, {"edData2", ""}}, "Informe o Período!", {}, {}},
        {"the first date empty: from 30/12/1899",
         {{"edData2", "12/03/2001"}},
         nullptr,
         {"RELAÇÃO DE ENTRADAS DE BOLSAS NO PERÍODO DE 30/12/1899 ATÉ 12/03/2001", "K0000000001",
          "Quantidade de Bolsas: 1"},
         {"K0000000003"}},
        {"the second date empty: nothing after the first",
         {{"edData1", "01/05/2001"}, {"edData2", ""}},
         "Nada a Imprimir!",
         {},
         {}},
        {"a component",
         {{"edData1", "01/01/2001"}, {"edData2", "31/12/2001"}, {"edComponente", "PFC"}},
         nullptr,
         {"K0000000002", "K0000000006", "Quantidade de Bolsas: 2"},
         {"K0000000001"}},
        {"an unreadable date", {{"edData2", "12/13/2001"}}, "Data inválida!", {}, {}},
    };
    Verifica(QStringLiteral("Bs_Rel_Entrada_Bolsas"), QStringLiteral("frmRel_Entrada_Bolsas"), casos);
}

TEST_F(Relatorios, InstalledBagsOfTheUnitInAPeriod)
{
    // The May period stays for the second and third cases. The third also keeps AB+, so adding PFC
    // leaves no bag. Those two filters are still set in the last case, yet the message is about
    // the period: a missing period is reported ahead of an empty result.
    const std::vector<Caso> casos = {
        {"installed lines of this unit only",
         {{"edData1", "01/05/2001"}, {"edData2", "31/05/2001"}},
         nullptr,
         {"RELAÇÃO DE BOLSAS INSTALADAS NO PERÍODO DE 01/05/2001 ATÉ 31/05/2001", "K0000000005",
          "ROBERTO INSTALADO SILVA", "05/05/2001", "14:20", "175,00", "9402", "Quantidade de Bolsas: 1"},
         {"K0000000006", "K0000000007"}},
        {"a blood type", {{"edAborh", "AB+"}}, nullptr, {"K0000000005"}, {}},
        {"a component it is not", {{"edComponente", "PFC"}}, "Nada a Imprimir!", {}, {}},
        {"no period", {{"edData1", ""}, {"edData2", ""}}, "Informe o Período!", {}, {}},
    };
    Verifica(QStringLiteral("Bs_Rel_Bolsas_Instaladas"), QStringLiteral("frmRel_Bolsas_Instaladas"), casos);
}

TEST_F(Relatorios, DiscardedBagsFromStockAndFromRequisitions)
{
    // "K0000000008 O- CH 9402" ties the bag to the requisition that discarded it. Emptying the
    // second date drops the period and the ENTRE of the title, while the first date stays typed.
    // The motive case has to clear the type first, since no discarded bag has both type 2 and
    // motive 3. K4 and K8 were discarded in June, so July finds nothing.
    const std::vector<Caso> casos = {
        {"a period and its title; the requisition that discarded",
         {{"edData1", "01/06/2001"}, {"edData2", "30/06/2001"}, {"edOrigem", "90"}},
         nullptr,
         {"RELAÇÃO DE BOLSAS DESPREZADAS ENTRE 01/06/2001 ATÉ 30/06/2001", "K0000000004", "K0000000008 O- CH 9402",
          "12/06/2001", "DEVOLUCAO AO FORNECEDOR", "BOLSA VIOLADA", "SOROLOGIA POSITIVA", "Quantidade de Bolsas: 2"},
         {"K0000000001"}},
        {"one date: no period",
         {{"edData2", ""}},
         nullptr,
         {"RELAÇÃO DE BOLSAS DESPREZADAS", "K0000000004", "K0000000008"},
         {"ENTRE"}},
        {"an exclusion type", {{"edTipo_Exclusao", "2"}}, nullptr, {"K0000000008"}, {"K0000000004"}},
        {"a motive", {{"edTipo_Exclusao", ""}, {"edMotivoExclusao", "3"}}, nullptr, {"K0000000004"}, {"K0000000008"}},
        {"a period with none", {{"edData1", "01/07/2001"}, {"edData2", "31/07/2001"}}, "Nada a Imprimir!", {}, {}},
    };
    Verifica(QStringLiteral("Bs_Rel_Bolsas_Excluidas"), QStringLiteral("frmRel_Bolsas_Excluidas"), casos);
}

TEST_F(Relatorios, DonationsGroupedBySituationAndDate)
{
    const std::vector<Caso> casos = {
        {"every situation: no-shows among the impeded, the last confirmation of any unit",
         {{"edData1", "01/07/2001"}, {"edData2", "31/07/2001"}},
         nullptr,
         {"RELAÇÃO DE DOAÇÕES", "Unidade: 1 / Situação: Todas / Desde: 01/07/2001 / Até: 31/07/2001",
          "Situação: AGENDADAS", "Situação: CONFIRMADAS", "Situação: IMPEDIDAS", "Total AGENDADAS 1",
          "Total CONFIRMADAS 2", "Total IMPEDIDAS 2", "Total 02/07/2001 2", "Total Geral: 5", "01/08/2001",
          "Última Conf."},
         {"Doador:"}},
        {"impeded only: no no-show",
         {{"cbStatus", "3"}},
         nullptr,
         {"Situação: Impedidas", "Total IMPEDIDAS 1", "Total Geral: 1"},
         {"AGENDADAS", "CONFIRMADAS"}},
        {"a donor by code",
         {{"cbStatus", "0"}, {"edDoador", "9502"}},
         nullptr,
         {"/ Doador: ALICE DOADORA", "Total Geral: 1"},
         {"DOADOR DO RELATORIO"}},
        {"the first date only: every later date (of this donor)",
         {{"edDoador", "9501"}, {"edData2", ""}, {"edData1", "02/07/2001"}},
         nullptr,
         {"Desde: 02/07/2001 / Doador: DOADOR DO RELATORIO", "Total Geral: 2"},
         {"Até:", "01/07/2001"}},
        {"an unreadable date", {{"edData1", "31/04/2001"}}, "Data inválida!", {}, {}},
    };
    Verifica(QStringLiteral("Bs_Rel_Doacoes"), QStringLiteral("frmRel_Doacoes_Periodo"), casos);
}

// The user's default layout of the report's origin prints instead of the built-in one, with
// the title the print chose in its "ppLbTitulo".
TEST_F(Relatorios, AStoredDefaultLayoutPrintsWithTheTitleOfThePrint)
{
    // Stored before the screen prints. BS_REL_ESTO ties the layout to the stock report, and 'S' in
    // FLG_PADRAO makes it the default.
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, LAYOUT, FLG_PADRAO) "
                           "VALUES ('ESTOQUE_CASA', 'ESTOQUE DA CASA', 'BS_REL_ESTO', :L, 'S')"),
            {{QStringLiteral("L"), QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<bsreport version="1" name="repRel" mainPipeline="ppRel">
  <page paper="A4"/>
  <band kind="title" height="8">
    <label name="ppLbTitulo" left="0" top="0" width="190" height="5">TITULO DO LAYOUT</label>
  </band>
  <band kind="detail" height="6">
    <label name="lblCasa" left="0" top="0" width="50" height="5">LAYOUT DA CASA</label>
    <dataText name="txtBolsa" left="60" top="0" width="40" height="5" field="CD_BOLSA"/>
  </band>
</bsreport>)")}});
    ASSERT_NO_FATAL_FAILURE(
        AbreDoMenu(QStringLiteral("Bs_Rel_Bolsas_Estoque"), QStringLiteral("frmRel_Bolsas_Estoque")));
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("edOrigem"), QStringLiteral("90")));
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("edData1"), QStringLiteral("01/01/2030")));
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("edData2"), QStringLiteral("31/01/2030")));
    const QString texto = Texto(Imprime());
    // Matching title and row as one string across the line break shows that the layout's own
    // TITULO DO LAYOUT was replaced and that K1, the one bag expiring in January, comes straight
    // after it.
    EXPECT_TRUE(texto.contains(QStringLiteral("RELAÇÃO DE BOLSAS EM ESTOQUE COM VENCIMENTO ENTRE 01/01/2030 E "
                                              "31/01/2030\nLAYOUT DA CASA K0000000001")))
        << texto.toStdString();
    // The stored layout has no summary bands, so a summary here would mean the built-in layout
    // printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("Resumo de Bolsas"))) << texto.toStdString();
}

// Within a date, "Data" orders by time and "Nome do Doador" by name.
TEST_F(Relatorios, DonationsOrderWithinADate)
{
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(QStringLiteral("Bs_Rel_Doacoes"), QStringLiteral("frmRel_Doacoes_Periodo")));
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("edData1"), QStringLiteral("01/07/2001")));
    ASSERT_NO_FATAL_FAILURE(DigitaESai(QStringLiteral("edData2"), QStringLiteral("01/07/2001")));
    // This item has to let confirmed donations through, because ALICE has no other kind.
    ASSERT_TRUE(user->select(QStringLiteral("cbStatus"), 2));
    // Item 0 puts the 09:00 donation of DOADOR before ALICE's at 10:00; item 1 puts ALICE first by
    // name. The period and situation stay as set.
    for (int ordem : {0, 1}) {
        ASSERT_TRUE(user->select(QStringLiteral("cbOrdem"), ordem));
        const QString texto = Texto(Imprime());
        const qsizetype doador = texto.indexOf(QStringLiteral("DOADOR DO RELATORIO"));
        const qsizetype alice = texto.indexOf(QStringLiteral("ALICE DOADORA"));
        // A missing name gives -1, which would compare as coming first and could pass the order
        // check, so both must be found.
        ASSERT_TRUE(doador >= 0 && alice >= 0) << texto.toStdString();
        EXPECT_EQ(doador < alice, ordem == 0) << texto.toStdString();
    }
}

// A code that is not in its table is emptied on leaving the edit, with the filter's
// message; a known one shows its description.
TEST_F(Relatorios, CodeFiltersLookTheirCodesUp)
{
    // An empty mensagem means no box may show; an empty achado means the code is unknown and the
    // edit must end up empty.
    struct Codigo {
        const char *acao, *tela, *edit, *descricao, *codigo, *mensagem, *achado;
    };
    // Rows of one screen stand together, so the loop changes screens only between groups. "o-"
    // must be found despite its lower case, and "abc" must give the ordinary not-found message
    // although that filter's codes are numbers.
    const Codigo casos[] = {
        {"Bs_Rel_Bolsas_Estoque", "frmRel_Bolsas_Estoque", "edOrigem", "lblOrigem", "777", "Origem não encontrada", ""},
        {"Bs_Rel_Bolsas_Estoque", "frmRel_Bolsas_Estoque", "edAborh", "lblAborh", "o-", "", "O NEGATIVO"},
        {"Bs_Rel_Bolsas_Estoque", "frmRel_Bolsas_Estoque", "edAborh", "lblAborh", "X+", "Tipo Sanguíneo não encontrado",
         ""},
        {"Bs_Rel_Bolsas_Instaladas", "frmRel_Bolsas_Instaladas", "edComponente", "lblComponente", "ZZ",
         "Componente não encontrado", ""},
        {"Bs_Rel_Bolsas_Excluidas", "frmRel_Bolsas_Excluidas", "edTipo_Exclusao", "lblTipo_Exclusao", "abc",
         "Tipo de Exclusão não encontrada", ""},
        {"Bs_Rel_Bolsas_Excluidas", "frmRel_Bolsas_Excluidas", "edMotivoExclusao", "lblMotivoExclusao", "2", "",
         "BOLSA VIOLADA"},
        {"Bs_Rel_Doacoes", "frmRel_Doacoes_Periodo", "edDoador", "lblDoador", "99999", "Doador não encontrado", ""},
        {"Bs_Rel_Doacoes", "frmRel_Doacoes_Periodo", "edDoador", "lblDoador", "9501", "", "DOADOR DO RELATORIO"},
    };
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    for (const Codigo &c : casos) {
        SCOPED_TRACE(c.codigo);
        if (user->topForm() != QString::fromUtf8(c.tela)) {
            if (user->topForm() != u"MainForm") {
                // The screens do not share one way out: those without a btnSair are left by
                // btnCancelar. The form's name is put in front so the button of the form on top is
                // pressed.
                const QString sair = user->exists(user->topForm() + QStringLiteral(".btnSair"))
                    ? QStringLiteral(".btnSair")
                    : QStringLiteral(".btnCancelar");
                ASSERT_TRUE(user->click(user->topForm() + sair));
            }
            ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QString::fromUtf8(c.acao)));
            // On a wrong form the edits below would be looked for on another screen.
            ASSERT_EQ(user->topForm(), QString::fromUtf8(c.tela));
        }
        ASSERT_NO_FATAL_FAILURE(DigitaESai(QString::fromUtf8(c.edit), QString::fromUtf8(c.codigo)));
        // Covers both outcomes, as no box reads as an empty string, and closes the box before the
        // label and edit are read.
        EXPECT_EQ(FechaCaixa(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(user->text(QString::fromUtf8(c.descricao)), QString::fromUtf8(c.achado));
        // True when achado is an empty string, that is, for the unknown codes.
        if (!*c.achado) {
            EXPECT_EQ(user->text(QString::fromUtf8(c.edit)), QString());
        }
    }
}

// The donations report's donor search: the row taken fills the donor's code and name;
// Escape leaves them as they were.
TEST_F(Relatorios, TheDonorSearchOfTheDonationsReportFillsTheFilter)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Rel_Doacoes")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmRel_Doacoes_Periodo"));
    // Runs the search once and ends it with the given key on the row found. Its assertions leave
    // only the lambda, so the calls are wrapped to stop the test as well.
    const auto busca = [this](const QString &nome, web::Key tecla) {
        ASSERT_TRUE(user->click(QStringLiteral("btnComponente")));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Doador"));
        ASSERT_TRUE(user->pick(QStringLiteral("cbOpcao"), QStringLiteral("Contendo")));
        ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), nome));
        ASSERT_TRUE(user->pressKey(QStringLiteral("edConteudo"), web::Key::Enter));
        const QList<QStringList> linhas = user->gridRows(QStringLiteral("frmPesq_Doador.dbgLista"));
        // Exactly one match makes row 0 the donor meant; with more rows the key could act on
        // another one.
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_TRUE(linhas.first().at(1).contains(nome)) << linhas.first().join(u'|').toStdString();
        // The key decides the outcome: Enter takes the row, Escape gives the search up. Either way
        // the report must be back on top.
        ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("frmPesq_Doador.dbgLista"), 0, tecla));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmRel_Doacoes_Periodo"));
    };
    ASSERT_NO_FATAL_FAILURE(busca(QStringLiteral("RELATORIO"), web::Key::Enter));
    EXPECT_EQ(user->text(QStringLiteral("edDoador")), QStringLiteral("9501"));
    EXPECT_EQ(user->text(QStringLiteral("lblDoador")), QStringLiteral("DOADOR DO RELATORIO"));
    // The row found is donor 9502, so a search that filled the filter before being confirmed would
    // show up here in place of 9501.
    ASSERT_NO_FATAL_FAILURE(busca(QStringLiteral("ALICE"), web::Key::Escape));
    EXPECT_EQ(user->text(QStringLiteral("edDoador")), QStringLiteral("9501"));
    EXPECT_EQ(user->text(QStringLiteral("lblDoador")), QStringLiteral("DOADOR DO RELATORIO"));
}

} // namespace
} // namespace shelltest
