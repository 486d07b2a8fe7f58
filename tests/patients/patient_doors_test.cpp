// The patient screen's doors and keys through the test driver: opened from the patient
// search's "Novo" it starts a new patient at once; its print, history and attachment
// entries show only for the screens this installation registers, and hand them the list's
// patient; F3 draws a chart number where charts are typed; Delete empties a date.

#include "tela_paciente_fixture.h"

#include "core/shell/u_registro_telas.h"
#include "patients/f_anexos_paciente.h"

namespace shelltest {
namespace {

using PatientDoors = TelaPaciente;

TEST_F(PatientDoors, OpenedForANewPatientItStartsTheInsertAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmPaciente"), 1, QStringLiteral("frmPaciente")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NMATRICULA")), QStringLiteral("0"));
    // Not from the menu: the address is not repeated for a next patient.
    EXPECT_FALSE(user->isVisible(QStringLiteral("chRepetir")));
}

TEST_F(PatientDoors, OnlyRegisteredScreensShowAndTheyGetTheListsPatient)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    EXPECT_TRUE(user->isVisible(QStringLiteral("btnAnexos")));
    // The prints and the histories are built: both menus show, with their entries.
    EXPECT_TRUE(user->isVisible(QStringLiteral("btnImprimir")));
    EXPECT_TRUE(user->isVisible(QStringLiteral("btnHistorico")));
    EXPECT_TRUE(user->menuItems(QStringLiteral("pmImprimir")).contains(QStringLiteral("Ficha Familiar")));
    EXPECT_TRUE(user->menuItems(QStringLiteral("pmHistorico")).contains(QStringLiteral("Endereços")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAnexos")));
    Responde(QStringLiteral("Primeiro selecione um paciente!"));
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAnexos")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmAnexos_Paciente"));
    EXPECT_EQ(user->text(QStringLiteral("frmAnexos_Paciente.edPaciente")), QStringLiteral("5"));
    EXPECT_EQ(user->text(QStringLiteral("frmAnexos_Paciente.edNome")), QStringLiteral("TEREZA CRISTINA DE SOUZA"));
    ASSERT_TRUE(user->click(QStringLiteral("frmAnexos_Paciente.btnSair")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));

    // An installation without the attachments screen: the button hides.
    RegistroTelas().Retira(QStringLiteral("TfrmAnexos_Paciente"));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Cad_Pacientes")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnAnexos")));
    RegistroTelas().Registra<TfrmAnexos_Paciente>(QStringLiteral("TfrmAnexos_Paciente"));
}

TEST_F(PatientDoors, F3DrawsATypedChartsNumberAndDeleteEmptiesADate)
{
    Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET FLG_PRONT_FISICO = 'N'"));
    Executa(QStringLiteral("INSERT INTO PK (TABELA, ID) VALUES ('PRONTUARIO-1', 41)"));
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 1));
    ASSERT_TRUE(user->pressKey(QStringLiteral("dbeFISICO"), web::Key::F3));
    Responde(QStringLiteral("Deseja gerar/atualizar o número do prontuário físico do paciente nesta unidade?"),
             QStringLiteral("Sim"));
    EXPECT_EQ(user->text(QStringLiteral("dbeFISICO")), QStringLiteral("42"));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcESUS_SITUACAO"), QStringLiteral("Mudou-se")));
    DigitaESai(QStringLiteral("dbeDTMUDANCA"), QStringLiteral("05/05/2024"));
    ASSERT_TRUE(user->pressKey(QStringLiteral("dbeDTMUDANCA"), web::Key::Delete));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("DTMUDANCA")), QString());
    ASSERT_TRUE(user->pick(QStringLiteral("dbcESUS_SITUACAO"), QStringLiteral("ATIVO")));
    EXPECT_EQ(Salva(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT USOMUN FROM CADSOCIAL_CADUNI WHERE NMATRICULA = 5 AND CD_UNIDADE = 1")),
              QStringList{"42"});
}

} // namespace
} // namespace shelltest
