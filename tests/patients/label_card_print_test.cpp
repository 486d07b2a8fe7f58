// Patient labels and ID cards printed through the test driver from the patient screen's
// print menu and read back with poppler (words and their boxes, pictures) and zbar (the
// bar codes): copies and start positions on the label sheet, number lists, refusals, the
// photo each card shows and the bar code of its number.

#include "impressoes_fixture.h"

#include <algorithm>

namespace shelltest {
namespace {

using PatientLabels = ImpressoesPaciente;

// The label positions of every word `texto` of the PDF.
QList<int> Posicoes(const QString &Pdf, const QString &Texto)
{
    // Each matching word gives one entry, not one per label, so an expected list states both where
    // a text stands and how often. The match is on the whole word: "." finds only a word that is a
    // lone full stop, not a text that contains one.
    QList<int> posicoes;
    for (const report_test::Word &w : report_test::pdfWords(Pdf))
        if (w.text == Texto)
            posicoes << PosicaoEtiqueta(w);
    // Sorted so that the comparison does not depend on the order in which the PDF's words are read
    // back.
    std::sort(posicoes.begin(), posicoes.end());
    return posicoes;
}

TEST_F(PatientLabels, CopiesFollowTheLowerNumberFirstAndFillersTakeTheFirstPositions)
{
    // The chosen patient fills both ends of the range: the number is checked on the first box and
    // the name on the last one.
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(30, QStringLiteral("mnuEtiqueta"), QStringLiteral("frmRel_Paciente_Etiqueta")));
    EXPECT_EQ(user->text(QStringLiteral("edPacienteDe")), "30");
    EXPECT_EQ(user->text(QStringLiteral("dePacienteAte")), "ANA SILVA");
    // With both ends at 30 the range is a single patient, and the notice shows that patient's
    // NR_ORDEM, the same 2 the query at the end of the test reads back. A range of two patients,
    // 30 to 31, clears it.
    DigitaESai(QStringLiteral("edPacienteAte"), QStringLiteral("30"));
    EXPECT_EQ(user->text(QStringLiteral("lblAviso")), "Já foram impressas 2 etiqueta(s) para este paciente!");
    DigitaESai(QStringLiteral("edPacienteAte"), QStringLiteral("31"));
    EXPECT_EQ(user->text(QStringLiteral("lblAviso")), "");
    EXPECT_EQ(user->text(QStringLiteral("dePacienteAte")), "BRUNO COSTA");
    // Copies repeat label by label, not set by set. With 3 copies of patients 30 and 31, ANA takes
    // 1 to 3 and BRUNO 4 to 6; a repeated set would give ANA 1, 3 and 5.
    ASSERT_TRUE(user->type(QStringLiteral("seCopias"), QStringLiteral("3")));
    QString pdf = ImprimeTela();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(Posicoes(pdf, "ANA"), QList<int>({1, 2, 3}));
    EXPECT_EQ(Posicoes(pdf, "BRUNO"), QList<int>({4, 5, 6}));
    EXPECT_EQ(Posicoes(pdf, "Nome:"), QList<int>({1, 2, 3, 4, 5, 6}));

    // Position 4 is the second label of the second row; the three before it show only ".".
    ASSERT_TRUE(user->type(QStringLiteral("seCopias"), QStringLiteral("1")));
    // Starting at 4 puts 4 - 1 = 3 fillers ahead of the only label. The range goes back to 30
    // alone, because the last box still held 31 from the print before.
    ASSERT_TRUE(user->type(QStringLiteral("seInicio"), QStringLiteral("4")));
    DigitaESai(QStringLiteral("edPacienteAte"), QStringLiteral("30"));
    pdf = ImprimeTela();
    ASSERT_FALSE(pdf.isEmpty());
    // The fillers carry no field captions either, which is why "Nome:" is found at position 4
    // alone.
    EXPECT_EQ(Posicoes(pdf, "."), QList<int>({1, 2, 3}));
    EXPECT_EQ(Posicoes(pdf, "ANA"), QList<int>({4}));
    EXPECT_EQ(Posicoes(pdf, "Nome:"), QList<int>({4}));
    const report_test::Word *ana = report_test::findWord(report_test::pdfWords(pdf), "ANA");
    ASSERT_TRUE(ana);
    EXPECT_GE(ana->x, 101.0);
    EXPECT_GE(ana->y, 50.0);
    EXPECT_LT(ana->y, 100.0);
    // Printing reads the label count; it never writes it.
    EXPECT_EQ(Consulta("SELECT NR_ORDEM FROM CADSOCIAL WHERE NMATRICULA = 30"), QStringList({"2"}));
}

TEST_F(PatientLabels, AListPrintsInNumberOrderAndBadInputIsRefusedBeforeAnyQuery)
{
    ASSERT_NO_FATAL_FAILURE(AbreDoMenu(30, QStringLiteral("mnuEtiqueta"), QStringLiteral("frmRel_Paciente_Etiqueta")));
    // A reversed range reads nobody.
    DigitaESai(QStringLiteral("edPacienteDe"), QStringLiteral("31"));
    // Neither box refuses the reversed pair when it is left. The refusal comes only on printing,
    // as the message for a range without patients.
    DigitaESai(QStringLiteral("edPacienteAte"), QStringLiteral("30"));
    EXPECT_TRUE(ImprimeTela().isEmpty());
    EXPECT_EQ(Mensagens(), QStringList({"Não há dados para impressão!"}));
    // An unreadable number is refused on leaving the box, before any print is asked for, and the
    // box is emptied so that the bad text cannot reach a later print.
    DigitaESai(QStringLiteral("edPacienteDe"), QStringLiteral("3x"));
    EXPECT_EQ(Mensagens(), QStringList({"Número de paciente inválido: 3x"}));
    EXPECT_EQ(user->text(QStringLiteral("edPacienteDe")), "");

    // The second page takes a typed list in place of the range. Its box is still empty here, which
    // has a message of its own.
    ASSERT_TRUE(user->select(QStringLiteral("pgcPaginas"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    EXPECT_EQ(Mensagens(), QStringList({"Informe ao menos 1 paciente!"}));
    // In turn: a letter inside a number, an empty item between two commas, a separator other than
    // the comma, and a space inside a number. One bad item refuses the whole list, with a single
    // message and no viewer opened over the screen.
    for (const char *ruim : {"30, 7x ,12", "30,,12", "30;12", "30, 1 2"}) {
        ASSERT_TRUE(user->type(QStringLiteral("edPacientes"), QString::fromUtf8(ruim)));
        ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
        const QStringList m = Mensagens();
        ASSERT_EQ(m.size(), 1) << ruim;
        EXPECT_TRUE(m[0].startsWith("Número de paciente inválido: ")) << ruim;
        EXPECT_EQ(user->topForm(), "frmRel_Paciente_Etiqueta") << ruim;
    }
    // The message names the item without the spaces around it, and names only the bad one.
    ASSERT_TRUE(user->type(QStringLiteral("edPacientes"), QStringLiteral("30, 7x ,12")));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    EXPECT_EQ(Mensagens(), QStringList({"Número de paciente inválido: 7x"}));

    // Spaces around an item are accepted. The labels come out as 7, 12, 30 although 30 was typed
    // first, so GABRIEL, HELENA and ANA take positions 1, 2 and 3.
    ASSERT_TRUE(user->type(QStringLiteral("edPacientes"), QStringLiteral("30,7, 12")));
    const QString pdf = ImprimeTela();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(Posicoes(pdf, "GABRIEL"), QList<int>({1}));
    EXPECT_EQ(Posicoes(pdf, "HELENA"), QList<int>({2}));
    EXPECT_EQ(Posicoes(pdf, "ANA"), QList<int>({3}));
}

TEST_F(PatientLabels, ACardShowsItsPatientsOwnPhotoAndTheBarCodeOfItsNumber)
{
    // The picture check below lists every image in the PDF, so the municipality's coat of arms is
    // removed to leave only the photos.
    Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET BRASAO = NULL"));
    // Every photo has a size of its own, so the size read back tells which one was drawn. Patient
    // 30 has both and must show 48x64, never 32x24; 31 has only FOTO1; 32 holds bytes that are no
    // image; 33 gets no photo from the test.
    Foto(30, Jpeg(32, 24), Jpeg(48, 64));
    Foto(31, Jpeg(40, 30));
    Foto(32, QByteArray("isto não é uma imagem"));
    ASSERT_NO_FATAL_FAILURE(
        AbreDoMenu(30, QStringLiteral("mnuCarteirinha"), QStringLiteral("frmRel_Paciente_Carteirinha")));
    DigitaESai(QStringLiteral("edPacienteAte"), QStringLiteral("33"));
    const QString pdf = ImprimeTela();
    ASSERT_FALSE(pdf.isEmpty());
    // FOTO2 before FOTO1; an unreadable photo and no photo leave the frame empty.
    EXPECT_EQ(report_test::pdfImageSizes(pdf), QStringList({"48x64", "40x30"}));
    // All four cards are printed, with or without a picture. The codes come back sorted, so this
    // proves which cards exist and not their order on the pages.
    EXPECT_EQ(CodigosDeBarras(pdf), QStringList({"30", "31", "32", "33"}));
    const QString texto = Texto(pdf);
    for (const char *nome : {"ANA SILVA", "BRUNO COSTA", "CARLA DIAS", "XAVIER LIMA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(nome))) << nome;

    // The list page reads its numbers as parameters, in number order.
    ASSERT_TRUE(user->select(QStringLiteral("pgcPaginas"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edPacientes"), QStringLiteral("31,30")));
    const QString lista = ImprimeTela();
    ASSERT_FALSE(lista.isEmpty()) << Mensagens().join(u'\n').toStdString();
    EXPECT_EQ(CodigosDeBarras(lista), QStringList({"30", "31"}));
    EXPECT_EQ(report_test::pdfImageSizes(lista), QStringList({"48x64", "40x30"}));
    // 900 is a well-formed number that belongs to no patient: it passes the check on the list and
    // ends in the no-data message, not in the invalid-number one.
    ASSERT_TRUE(user->type(QStringLiteral("edPacientes"), QStringLiteral("900")));
    EXPECT_TRUE(ImprimeTela().isEmpty());
    EXPECT_EQ(Mensagens(), QStringList({"Não há dados para impressão!"}));
}

TEST_F(PatientLabels, TheFloatingScreensPrintMenuListsFloatingPatientsAndLabelsItsPatient)
{
    // FLG_FLUTUANTE is what makes this patient a floating one; the number lies far above the other
    // tests' patients.
    Paciente(1000077, QStringLiteral("VIAJANTE DE PASSAGEM"), {{"SEXO", "M"}, {"FLG_FLUTUANTE", "T"}});
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmPaciente_Flutuante"), 0, QStringLiteral("frmPaciente_Flutuante")));
    // The listing is opened before any patient is searched for, so it needs none; the screen only
    // presets the patient type.
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmImprimir"), QStringLiteral("Listagem1")));
    ASSERT_EQ(user->topForm(), "frmRel_Pacientes");
    EXPECT_EQ(user->text(QStringLiteral("cmbTIPO")), "Flutuante");
    EXPECT_TRUE(Legendas().isEmpty()) << Legendas().join(u'\n').toStdString();
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));

    // The label entry works on the screen's current patient, so the search has to come before it.
    // The name in the label screen's last box then shows that the number was handed over.
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edPaciente"), QStringLiteral("1000077")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmImprimir"), QStringLiteral("Etiqueta1")));
    ASSERT_EQ(user->topForm(), "frmRel_Paciente_Etiqueta");
    EXPECT_TRUE(Legendas().isEmpty()) << Legendas().join(u'\n').toStdString();
    EXPECT_EQ(user->text(QStringLiteral("dePacienteAte")), "VIAJANTE DE PASSAGEM");
    const QString pdf = ImprimeTela();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(Posicoes(pdf, "VIAJANTE"), QList<int>({1}));
    // The layout manager of the labels' origin, over the label columns.
    ASSERT_TRUE(user->click(QStringLiteral("btnLayout")));
    ASSERT_EQ(user->topForm(), "frmRelatorios");
    ASSERT_TRUE(user->click(QStringLiteral("frmRelatorios.btnSair")));
    EXPECT_EQ(user->topForm(), "frmRel_Paciente_Etiqueta");
}

} // namespace
} // namespace shelltest
