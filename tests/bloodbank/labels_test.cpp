// The bag labels of a requisition, printed through the session's report object and read
// back from the PDF: which lines get labels, the two copies side by side, the sex word,
// the unit's own requisitions only, the messages, and a stored layout of "BS_ETQ".

#include "relatorios_fixture.h"

#include "bloodbank/f_rel_etiqueta_bolsa.h"
#include "core/shell/u_registro_telas.h"

namespace shelltest {
namespace {

// Each test seeds patients, requisitions, bags and their lines through the fixture first, then
// works the label screen as a user does and reads the result from words found in the PDF. Leaving
// the number edit loads the grid, and the print takes what the grid holds, so a number must be
// entered before every print. Each test keeps to its own range of numbers, so its rows are told
// apart from those of the other tests. Most expected counts follow from one rule: bags to label
// times two copies.
class Etiquetas : public RelatoriosBs {
protected:
    // The labels of the typed number, printed; the PDF (empty when none printed).
    QString ImprimeRequisicao(int Numero)
    {
        // The list loads as the edit is left, not as the button is pressed, so typing and leaving
        // must come before the print.
        DigitaESai(QStringLiteral("edRequisicao"), QString::number(Numero));
        return Imprime();
    }
};

// Reserved and installed lines get two labels each, by bag code; a discarded line and a
// bag returned to stock get none. The second copy stands 106.363 mm right of the first.
TEST_F(Etiquetas, ReservedAndInstalledLinesPrintTwoLabelsSideBySideInBagOrder)
{
    Paciente(9001, QStringLiteral("MARIANA TESTE ETIQUETA"), QStringLiteral("F"));
    // The arguments are the unit, the requisition number, the patient number and the date; number
    // and patient happen to be equal here.
    Requisicao(1, 9001, 9001, QStringLiteral("2026-12-10"));
    // The codes are out of order on purpose of the check: lines go in as 3, 1, 2, so a grid in
    // insertion order would fail the comparison below.
    const QStringList bolsas = {"E9000000003", "E9000000001", "E9000000002", "E9000000004", "E9000000005"};
    for (const QString &b : bolsas)
        Bolsa(b, QStringLiteral("A+"), QStringLiteral("CH"), QStringLiteral("2026-12-01"),
              QStringLiteral("2027-01-01"));
    Linha(1, 9001, bolsas[0], QStringLiteral("R"));
    // An installed line carries its installation date, and the discarded one below its exclusion
    // date; the status letter comes before them.
    Linha(1, 9001, bolsas[1], QStringLiteral("I"), {{QStringLiteral("DATA_INSTALACAO"), QDate(2026, 12, 10)}});
    Linha(1, 9001, bolsas[2], QStringLiteral("R"));
    Linha(1, 9001, bolsas[3], QStringLiteral("D"), {{QStringLiteral("DATA_EXCLUSAO"), QDate(2026, 12, 10)}});
    Linha(1, 9001, bolsas[4], QStringLiteral("E"));

    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(QStringLiteral("Bs_Rel_Etq_Bolsa"), QStringLiteral("frmRel_Etiquetas")));
    DigitaESai(QStringLiteral("edRequisicao"), QStringLiteral("9001"));
    // The first grid column holds the bag code, which is enough to check both the choice of lines
    // and their order.
    QStringList grade;
    for (const QStringList &linha : user->gridRows(QStringLiteral("UniDBGrid1")))
        grade << linha.value(0);
    EXPECT_EQ(grade, (QStringList{"E9000000001", "E9000000002", "E9000000003"}));

    const QString pdf = Imprime();
    ASSERT_FALSE(pdf.isEmpty());
    const std::vector<report_test::Word> palavras = report_test::pdfWords(pdf);
    // Starts above the page, so the first bag passes; from then on each bag must stand strictly
    // lower than the one before it.
    double linhaAnterior = -1;
    for (const QString &b : QStringList{"E9000000001", "E9000000002", "E9000000003"}) {
        // The last argument picks the occurrence, counted from 0: 0 and 1 are the two copies, and
        // a null for 2 below proves there is no third.
        const report_test::Word *esquerda = report_test::findWord(palavras, b, 0);
        const report_test::Word *direita = report_test::findWord(palavras, b, 1);
        ASSERT_TRUE(esquerda && direita) << b.toStdString();
        // Nothing is assumed about which copy the PDF yields first; after the swap the distance is
        // positive and can be compared with its sign.
        if (direita->x < esquerda->x)
            std::swap(esquerda, direita);
        EXPECT_EQ(report_test::findWord(palavras, b, 2), nullptr) << b.toStdString();
        EXPECT_NEAR(direita->x - esquerda->x, 106.363, 0.2) << b.toStdString();
        EXPECT_NEAR(direita->y, esquerda->y, 0.1);
        EXPECT_GT(esquerda->y, linhaAnterior) << b.toStdString();
        linhaAnterior = esquerda->y;
    }
    for (const QString &b : QStringList{"E9000000004", "E9000000005"})
        EXPECT_EQ(report_test::findWord(palavras, b, 0), nullptr) << b.toStdString();
    const QString texto = Texto(pdf);
    // Three bags times two copies make 6. The bags were entered as A+, so the O POSITIVO line is a
    // different blood type that the same label must show beside the bag's own.
    for (const char *esperado :
         {"HEMOCENTRO MUNICIPAL", "Nome: MARIANA TESTE ETIQUETA", "Requisição: 9001", "Data: 10/12/2026", "Hora: 07:45",
          "Prova de Compatibilidade:", "Técnico: JOAO PEREIRA LIMA", "CONCENTRADO DE HEMACIAS", "ABO/Rh: O POSITIVO",
          "ABO/Rh: A POSITIVO"})
        EXPECT_EQ(texto.count(QString::fromUtf8(esperado)), 6) << esperado << "\n" << texto.toStdString();
    // After a print the list is empty again: the number is entered again to print again.
    EXPECT_TRUE(user->gridRows(QStringLiteral("UniDBGrid1")).isEmpty());
}

// Covers the two recorded sexes, a code that is neither, and an empty one. All four requisitions
// are seeded before the screen opens, then printed one after another from the same open screen.
TEST_F(Etiquetas, TheSexWordIsPrintedOnlyForARecordedSex)
{
    struct Caso {
        const char *sexo;
        const char *palavra; // empty: neither word
    };
    const Caso casos[] = {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"I", ""}, {"", ""}};
    int n = 0;
    for (const Caso &c : casos) {
        ++n;
        Paciente(9100 + n, QStringLiteral("PACIENTE SEXO ") + QString::number(n), QString::fromUtf8(c.sexo));
        Requisicao(1, 9100 + n, 9100 + n, QStringLiteral("2026-12-11"));
        // The counter ties the rows together: the first case gives patient and requisition 9101
        // and bag S910000001, the last gives 9104 and S910000004.
        const QString bolsa = QStringLiteral("S91000000%1").arg(n);
        Bolsa(bolsa, QStringLiteral("A+"), QStringLiteral("CH"), QStringLiteral("2026-12-01"),
              QStringLiteral("2027-01-01"));
        Linha(1, 9100 + n, bolsa, QStringLiteral("R"));
    }
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(QStringLiteral("Bs_Rel_Etq_Bolsa"), QStringLiteral("frmRel_Etiquetas")));
    // Restarts the count so that the second pass meets the same numbers: the increment comes
    // before the addition, giving 9101 to 9104 in the order of the cases.
    n = 0;
    for (const Caso &c : casos) {
        const QString pdf = ImprimeRequisicao(9100 + ++n);
        ASSERT_FALSE(pdf.isEmpty()) << c.sexo;
        const QString texto = Texto(pdf);
        const QString palavra = QString::fromUtf8(c.palavra);
        EXPECT_EQ(texto.count(QStringLiteral("MASCULINO")), palavra == u"MASCULINO" ? 2 : 0) << c.sexo;
        EXPECT_EQ(texto.count(QStringLiteral("FEMININO")), palavra == u"FEMININO" ? 2 : 0) << c.sexo;
        // The caption stays on the label even when no word follows it. The count is
        // case-sensitive, so the SEXO in the patient's name does not add to it.
        EXPECT_EQ(texto.count(QStringLiteral("Sexo:")), 2) << c.sexo;
    }
}

// What stops a print: no number, a number of another unit, a requisition with no bag
// left to label; each answers without a PDF.
TEST_F(Etiquetas, NothingLoadedAnswersWithAMessageAndNoPrint)
{
    Paciente(9201, QStringLiteral("PACIENTE OUTRA UNIDADE"), QStringLiteral("M"));
    Requisicao(2, 9201, 9201, QStringLiteral("2026-12-12"));
    // The same patient has two requisitions: 9201 belongs to unit 2, while 9202 belongs to unit 1
    // but its single line is a bag returned to stock. Each therefore comes out empty for its own
    // reason.
    Requisicao(1, 9202, 9201, QStringLiteral("2026-12-12"));
    Bolsa(QStringLiteral("U9200000001"), QStringLiteral("A+"), QStringLiteral("CH"), QStringLiteral("2026-12-01"),
          QStringLiteral("2027-01-01"));
    Bolsa(QStringLiteral("U9200000002"), QStringLiteral("A+"), QStringLiteral("CH"), QStringLiteral("2026-12-01"),
          QStringLiteral("2027-01-01"));
    Linha(2, 9201, QStringLiteral("U9200000001"), QStringLiteral("R"));
    Linha(1, 9202, QStringLiteral("U9200000002"), QStringLiteral("E"));
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(QStringLiteral("Bs_Rel_Etq_Bolsa"), QStringLiteral("frmRel_Etiquetas")));

    // Leaving the edit with blanks in it answers at once, before any print is asked for.
    DigitaESai(QStringLiteral("edRequisicao"), QStringLiteral("   "));
    EXPECT_EQ(FechaCaixa(), QStringLiteral("Informe o Número da Requisição para imprimir a Etiqueta!"));
    // The empty first case types nothing, so it prints from the state the blank entry left; the
    // other two enter a number that loads no line.
    for (const char *numero : {"", "9201", "9202"}) {
        if (*numero)
            DigitaESai(QStringLiteral("edRequisicao"), QString::fromUtf8(numero));
        EXPECT_TRUE(user->gridRows(QStringLiteral("UniDBGrid1")).isEmpty()) << numero;
        ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
        // The preview must not have opened over the screen; this is looked at before the box is
        // closed, and the focus after it.
        EXPECT_NE(user->topForm(), QStringLiteral("frmImpressao")) << numero;
        EXPECT_EQ(FechaCaixa(), QStringLiteral("Nada a imprimir !")) << numero;
        EXPECT_EQ(user->focused(), QStringLiteral("edRequisicao")) << numero;
    }
}

// The user's default layout of "BS_ETQ" prints when it loads; one that does not load
// leaves the built-in labels.
TEST_F(Etiquetas, AStoredDefaultLayoutIsUsedAndAnUnreadableOneFallsBack)
{
    Paciente(9301, QStringLiteral("PACIENTE DO LAYOUT"), QStringLiteral("M"));
    Requisicao(1, 9301, 9301, QStringLiteral("2026-12-13"));
    Bolsa(QStringLiteral("L9300000001"), QStringLiteral("A+"), QStringLiteral("CH"), QStringLiteral("2026-12-01"),
          QStringLiteral("2027-01-01"));
    Linha(1, 9301, QStringLiteral("L9300000001"), QStringLiteral("R"));
    // A layout unlike the built-in one: a fixed text, the bag code and ppVariable1, side by side
    // on one band. They are read back as one line, and the expected MASCULINO shows that the
    // variable supplies the sex word.
    const QByteArray proprio = R"(<?xml version="1.0" encoding="UTF-8"?>
<bsreport version="1" name="repRel" mainPipeline="ppRel">
  <page paper="A4"/>
  <band kind="detail" height="8">
    <label name="lblProprio" left="0" top="0" width="60" height="5">ETIQUETA DA CASA</label>
    <dataText name="txtBolsa" left="70" top="0" width="40" height="5" field="CD_BOLSA"/>
    <variable name="ppVariable1" left="120" top="0" width="40" height="5"/>
  </band>
</bsreport>)";
    struct Caso {
        QByteArray layout;
        const char *esperado, *ausente;
    };
    // Each case names a text the other layout lacks, so a pass shows which one printed. The second
    // layout begins with a zero byte: without the explicit length of 18 the array would end there
    // and be empty.
    const Caso casos[] = {{proprio, "ETIQUETA DA CASA L9300000001 MASCULINO", "Prova de Compatibilidade"},
                          {QByteArray("\x00\x01 nao e um layout", 18), "Prova de Compatibilidade", "ETIQUETA DA CASA"}};
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(QStringLiteral("Bs_Rel_Etq_Bolsa"), QStringLiteral("frmRel_Etiquetas")));
    for (const Caso &c : casos) {
        // Leaves one stored layout at a time, marked as default. The screen was opened before
        // either was stored and stays open, so the second case also shows that the layout is
        // looked up again for a later print.
        Executa(QStringLiteral("DELETE FROM RELATORIO"));
        Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, LAYOUT, FLG_PADRAO) "
                               "VALUES ('ETQ_CASA', 'ETIQUETA DA CASA', 'BS_ETQ', :L, 'S')"),
                {{QStringLiteral("L"), c.layout}});
        DigitaESai(QStringLiteral("edRequisicao"), QStringLiteral("9301"));
        const QString pdf = Imprime();
        ASSERT_FALSE(pdf.isEmpty()) << c.esperado;
        const QString texto = Texto(pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.esperado))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(c.ausente))) << texto.toStdString();
        // Closes a box the print may have left, its text unchecked, before the next case types
        // into the screen.
        FechaCaixa();
    }
}

// The requisition screen hands a number over before it shows the screen: by the screen's
// entry, or by the number put into the edit through the registry; either way the labels
// are loaded when the screen shows.
TEST_F(Etiquetas, ANumberHandedOverIsLoadedBeforeTheScreenShows)
{
    Paciente(9401, QStringLiteral("PACIENTE ENTREGUE"), QStringLiteral("F"));
    Requisicao(1, 9401, 9401, QStringLiteral("2026-12-14"));
    Bolsa(QStringLiteral("H9400000001"), QStringLiteral("A+"), QStringLiteral("CH"), QStringLiteral("2026-12-01"),
          QStringLiteral("2027-01-01"));
    Linha(1, 9401, QStringLiteral("H9400000001"), QStringLiteral("I"),
          {{QStringLiteral("DATA_INSTALACAO"), QDate(2026, 12, 10)}});
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // The first way needs the real class, and the cast to a reference throws if the registry built
    // another; the second knows just the edit's name.
    const std::function<void(web::Form &)> entregas[] = {
        [](web::Form &f) { dynamic_cast<TfrmRel_Etiquetas &>(f).AbreRequisicao(9401); },
        [](web::Form &f) { DefineTextoTela(f, QStringLiteral("edRequisicao"), QStringLiteral("9401")); },
    };
    for (const auto &entrega : entregas) {
        // The callback runs on the new screen before it shows, which is why no edit is typed into
        // or left here.
        NaSessao([&] { MostraTelaModal(QStringLiteral("TfrmRel_Etiquetas"), 0, QString(), entrega); });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmRel_Etiquetas"));
        EXPECT_EQ(user->text(QStringLiteral("edRequisicao")), QStringLiteral("9401"));
        const QList<QStringList> linhas = user->gridRows(QStringLiteral("UniDBGrid1"));
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].value(0), QStringLiteral("H9400000001"));
        const QString pdf = Imprime();
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_EQ(Texto(pdf).count(QStringLiteral("Nome: PACIENTE ENTREGUE")), 2);
        // The screen is closed so that the second way starts from a new one and cannot pass on the
        // labels loaded by the first.
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
        EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    }
}

} // namespace
} // namespace shelltest
