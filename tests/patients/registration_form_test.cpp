// The patient registration form: printed here (report-program switch "N") one form per
// patient with a stored layout's photo of each one and no secret of the settings row; and
// through the fake report program, whose row of exactly this job is what the user sees.

#include "impressoes_fixture.h"

#include "tests/reports/programas_falsos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace shelltest {
namespace {

class RegistrationForm : public ImpressoesPaciente {
protected:
    // A stored default layout of the form: the patient's name and, with a photo field, the
    // photo pipeline's picture; with a header field, that column of "Cab".
    void LayoutArmazenado(const QString &CampoFoto, const QString &CampoCab = {})
    {
        const QString xml =
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><bsreport version=\"1\" name=\"repRel\" "
                "mainPipeline=\"Rel\"><page paper=\"A4\"/>"
                "<group name=\"g\" field=\"NMATRICULA\" newPage=\"true\"><band kind=\"groupHeader\" "
                "height=\"0\"/></group><band kind=\"detail\" height=\"60\">"
                "<dataText name=\"txtNome\" left=\"0\" top=\"0\" width=\"100\" height=\"5\" field=\"NOME\"/>") +
            (CampoFoto.isEmpty() ? QString()
                                 : QStringLiteral("<dataImage name=\"imgFoto\" left=\"0\" top=\"10\" width=\"30\" "
                                                  "height=\"40\" pipeline=\"Foto\" field=\"%1\"/>")
                                       .arg(CampoFoto)) +
            (CampoCab.isEmpty() ? QString()
                                : QStringLiteral("<dataText name=\"txtCab\" left=\"0\" top=\"52\" width=\"100\" "
                                                 "height=\"5\" pipeline=\"Cab\" field=\"%1\"/>")
                                      .arg(CampoCab)) +
            QStringLiteral("</band></bsreport>");
        Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, LAYOUT, FLG_PADRAO) VALUES "
                               "('FICHA_FOTO', 'Ficha com foto', 'FICPAC', :LAYOUT, 'S')"),
                {{QStringLiteral("LAYOUT"), xml.toUtf8()}});
    }
};

TEST_F(RegistrationForm, PrintedHereEachPatientGetsAFormAndAStoredLayoutShowsEachOwnPhoto)
{
    config.QVX_REPORTS = QStringLiteral("N");
    ASSERT_NO_FATAL_FAILURE(
        AbreDoMenu(30, QStringLiteral("mnuFichaCadastral"), QStringLiteral("frmRel_Paciente_Ficha_Cadastral")));
    EXPECT_EQ(user->text(QStringLiteral("dePacienteDe")), "ANA SILVA");
    EXPECT_TRUE(Legendas().isEmpty()) << Legendas().join(u'\n').toStdString();
    // Blanks around the numbers are trimmed; a number that is no whole number never runs.
    DigitaESai(QStringLiteral("edPacienteAte"), QStringLiteral(" 32 "));
    QString pdf = ImprimeTela();
    ASSERT_FALSE(pdf.isEmpty());
    const std::vector<report_test::Word> palavras = report_test::pdfWords(pdf);
    const auto pagina = [&](const char *nome) {
        const report_test::Word *w = report_test::findWord(palavras, QString::fromUtf8(nome));
        return w ? w->page : 0;
    };
    EXPECT_EQ(pagina("ANA"), 1);
    EXPECT_EQ(pagina("BRUNO"), 2);
    EXPECT_EQ(pagina("CARLA"), 3);
    EXPECT_TRUE(Texto(pdf).contains("FICHA CADASTRAL DE PACIENTE"));

    DigitaESai(QStringLiteral("edPacienteDe"), QStringLiteral("33"));
    EXPECT_TRUE(ImprimeTela().isEmpty());
    EXPECT_EQ(Mensagens(), QStringList({"Não há dados para imprimir."}));
    ASSERT_TRUE(user->type(QStringLiteral("edPacienteDe"), QStringLiteral("3 0")));
    EXPECT_TRUE(ImprimeTela().isEmpty());
    EXPECT_EQ(Mensagens(), QStringList({"Número de paciente inválido: 3 0"}));

    Foto(30, Jpeg(32, 24));
    Foto(32, Jpeg(40, 30));
    LayoutArmazenado(QStringLiteral("FOTO1"));
    ASSERT_TRUE(user->type(QStringLiteral("edPacienteDe"), QStringLiteral("30")));
    pdf = ImprimeTela();
    ASSERT_FALSE(pdf.isEmpty());
    // Patient 31 has no photo: its page has none, and no other patient's.
    EXPECT_EQ(report_test::pdfImageSizes(pdf), QStringList({"32x24", "40x30"}));
    EXPECT_EQ(report_test::findWord(report_test::pdfWords(pdf), "CARLA")->page, 3);
}

TEST_F(RegistrationForm, AStoredLayoutNamingASecretOfTheHeaderPrintsNoSecret)
{
    config.QVX_REPORTS = QStringLiteral("N");
    Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET CNS_SENHA = 'segredo-da-base'"));
    LayoutArmazenado({}, QStringLiteral("CNS_SENHA"));
    ASSERT_NO_FATAL_FAILURE(
        AbreDoMenu(30, QStringLiteral("mnuFichaCadastral"), QStringLiteral("frmRel_Paciente_Ficha_Cadastral")));
    EXPECT_TRUE(ImprimeTela().isEmpty());
    const QStringList m = Mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("CNS_SENHA")) << m[0].toStdString();
    EXPECT_FALSE(m[0].contains("segredo-da-base"));
}

TEST_F(RegistrationForm, TheReportProgramsRowOfThisJobIsShownAndAJobWithoutOneShowsNothing)
{
    testsupport::ProgramasFalsos programas;
    programas.relatorios(QStringLiteral("arquivo"), bancos->relatorios.path());
    bancos->relatorios.connection().close();
    config.QVX_REPORTS = QStringLiteral("S");
    ASSERT_NO_FATAL_FAILURE(
        AbreDoMenu(30, QStringLiteral("mnuFichaCadastral"), QStringLiteral("frmRel_Paciente_Ficha_Cadastral")));
    DigitaESai(QStringLiteral("edPacienteAte"), QStringLiteral("31 "));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    ASSERT_EQ(user->topForm(), "UniFormImpressao") << user->openForms().join(' ').toStdString();
    ASSERT_TRUE(user->click(QStringLiteral("UniFormImpressao.btnSair")));
    EXPECT_EQ(user->topForm(), "frmRel_Paciente_Ficha_Cadastral");
    // The job as the program read it: the range trimmed, paths as they are.
    const QJsonObject trabalho =
        QJsonDocument::fromJson(programas.conteudo(QStringLiteral("ultimo-trabalho.json"))).array().at(0).toObject();
    EXPECT_EQ(trabalho.value("PacienteDe").toString(), "30");
    EXPECT_EQ(trabalho.value("PacienteAte").toString(), "31");
    EXPECT_EQ(trabalho.value("RELATORIO").toString(), "dmr_ficha_cadastral");
    EXPECT_EQ(trabalho.value("LAYOUT").toString(), "-1");
    EXPECT_FALSE(trabalho.value("CACHE").toString().contains("\\\\"));
    EXPECT_FALSE(trabalho.value("ProtocoloImpressao").toString().isEmpty());

    // An older row of the user stays where it is when this job writes none.
    programas.relatorios(QStringLiteral("nenhum"), bancos->relatorios.path());
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    EXPECT_EQ(user->topForm(), "frmRel_Paciente_Ficha_Cadastral");
    EXPECT_TRUE(Mensagens().isEmpty());
}

} // namespace
} // namespace shelltest
