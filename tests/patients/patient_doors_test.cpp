// The patient screen's doors and keys through the test driver: opened from the patient
// search's "Novo" it starts a new patient at once; its print, history and attachment
// entries show only for the screens this installation registers, and hand them the list's
// patient; F3 draws a chart number where charts are typed; Delete empties a date.

#include "tela_paciente_fixture.h"

#include "core/shell/u_registro_telas.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

namespace shelltest {
namespace {

using PatientDoors = TelaPaciente;

// A screen standing in for one not built yet: it shows what it was handed.
class TTelaEntregue : public web::Form {
public:
    TTelaEntregue()
    {
        setName(QStringLiteral("frmEntregue"));
        lblTag = add<web::Label>(QStringLiteral("lblTag"));
        edPaciente = add<web::Edit>(QStringLiteral("edPaciente"));
        edNome = add<web::Edit>(QStringLiteral("edNome"));
        shown().connect([this] { lblTag->setText(QString::number(tag())); });
    }
    web::Label *lblTag;
    web::Edit *edPaciente, *edNome;
};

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
    RegistroTelas().Registra<TTelaEntregue>(QStringLiteral("TfrmAnexos_Paciente"));
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    EXPECT_TRUE(user->isVisible(QStringLiteral("btnAnexos")));
    // No print or history screen is built in this module yet: both menus hide.
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnImprimir")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnHistorico")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAnexos")));
    Responde(QStringLiteral("Primeiro selecione um paciente!"));
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAnexos")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmEntregue"));
    EXPECT_EQ(user->text(QStringLiteral("lblTag")), QStringLiteral("1"));
    EXPECT_EQ(user->text(QStringLiteral("frmEntregue.edPaciente")), QStringLiteral("5"));
    EXPECT_EQ(user->text(QStringLiteral("frmEntregue.edNome")), QStringLiteral("TEREZA CRISTINA DE SOUZA"));
    ASSERT_TRUE(user->closeForm(QStringLiteral("frmEntregue")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    RegistroTelas().Retira(QStringLiteral("TfrmAnexos_Paciente"));

    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Cad_Pacientes")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnAnexos")));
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
