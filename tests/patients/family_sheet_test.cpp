// The family sheet through the test driver, as the administrator prints it from the patient
// screen's "Imprimir" menu: the registered household of the demo's Ribeiro family with its
// members and scores; a family whose household was never registered, printed at its first
// member's address without writing anything; the session's household dataset left as the
// household register holds it; and the refusals.

#include "tela_paciente_fixture.h"

#include "core/data/u_dm_principal.h"

namespace shelltest {
namespace {

class FichaFamiliar : public TelaPaciente {
protected:
    QStringList Demonstracao() const override
    {
        return TelaPaciente::Demonstracao() + QStringList{QStringLiteral("db/demo/27-domicilios.sql")};
    }
    // The patient screen on patient Numero and "Ficha Familiar" of its print menu.
    void AbreFicha(const QString &Numero)
    {
        ASSERT_NO_FATAL_FAILURE(AbrePacientes());
        ASSERT_NO_FATAL_FAILURE(PesquisaPor({{QStringLiteral("edPaciente"), Numero}}));
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmImprimir"), QStringLiteral("mnuFichaFamiliar")));
    }
    // A member of family 01/0001/05/0009, which has no household row.
    void Membro(int Numero, const QString &Nome, const QString &Endereco, const QString &Situacao)
    {
        Executa(
            QStringLiteral("INSERT INTO CADSOCIAL (NMATRICULA, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, MAE, "
                           "DATAMATRICULA, CD_UNIDADE_ORIGEM, ATIVO, ESUS_SITUACAO, FLG_FLUTUANTE, ENDERECO, NUMERO, "
                           "CD_BAIRRO, CD_MUNICIPIO, SEGMENTO, AREA, MICROAREA, FAMILIA) VALUES (:N, :NOME, :NOME, "
                           "'F', '1990-01-01', 'MAE', '2020-01-01 08:00:00', 1, 'T', :SITUACAO, 'F', :ENDERECO, "
                           "'77', '00002', '3509502', '01', '0001', '05', '0009')"),
            {{QStringLiteral("N"), Numero},
             {QStringLiteral("NOME"), Nome},
             {QStringLiteral("ENDERECO"), Endereco},
             {QStringLiteral("SITUACAO"), Situacao.isEmpty() ? QVariant() : QVariant(Situacao)}});
    }
};

TEST_F(FichaFamiliar, PrintsTheRegisteredHouseholdAndLeavesTheSessionsHouseholdAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    // The household register of this session holds another family, being edited.
    NaSessao([] {
        Tdm *d = dm();
        d->Carrega(*d->cdsFamilia,
                   QStringLiteral("SELECT * FROM DOMICILIO WHERE MICROAREA = '01' AND FAMILIA = '0001'"));
        d->cdsFamilia->edit();
        d->cdsFamilia->fieldByName(QStringLiteral("REFERENCIA"))->setValue(QStringLiteral("PERTO DA PRACA"));
    });
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{QStringLiteral("edPaciente"), QStringLiteral("8")}}));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmImprimir"), QStringLiteral("mnuFichaFamiliar")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmRel_Ficha_Familiar"));
    EXPECT_EQ(user->text(QStringLiteral("edPaciente_De")), QStringLiteral("8"));
    EXPECT_EQ(user->text(QStringLiteral("edNomePaciente_Ate")), QStringLiteral("LUCIA HELENA RIBEIRO"));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("gbPacienteDe")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("gbPacienteAte")));
    EXPECT_EQ(Legendas(), QStringList());
    const QString pdf = Imprime();
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = Texto(pdf);
    for (const char *esperado :
         {"PRONTUÁRIO DA FAMÍLIA", "ESTRADA DO SITIO BOA VISTA", "TAQUARAL", "FRANCISCO RIBEIRO LIMA",
          "GABRIEL RIBEIRO LIMA", "LUCIA HELENA RIBEIRO", "CLASSIFICAÇÃO DE RISCO R03", "Emitido em"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    QString familia;
    NaSessao([&] {
        data::ClientDataSet &f = *dm()->cdsFamilia;
        familia = QStringLiteral("%1|%2|%3|%4")
                      .arg(f.isEditing())
                      .arg(f.recordCount())
                      .arg(f.fieldByName(QStringLiteral("MICROAREA"))->asString(),
                           f.fieldByName(QStringLiteral("REFERENCIA"))->asString());
    });
    EXPECT_EQ(familia, QStringLiteral("1|1|01|PERTO DA PRACA"));
}

TEST_F(FichaFamiliar, AFamilyWithoutAHouseholdPrintsItsFirstMembersAddressAndWritesNothing)
{
    Membro(901, QStringLiteral("BRUNO ALVES"), QStringLiteral("RUA DO BRUNO"), QStringLiteral("S"));
    Membro(902, QStringLiteral("ALICE ALVES"), QStringLiteral("RUA DA ALICE"), QString());
    Membro(903, QStringLiteral("AARAO ALVES"), QStringLiteral("RUA DO AARAO"), QStringLiteral("M"));
    ASSERT_NO_FATAL_FAILURE(AbreFicha(QStringLiteral("901")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmRel_Ficha_Familiar"));
    const QString pdf = Imprime();
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = Texto(pdf);
    // Alice first by name (Aarão moved away and is no member); the family's own codes.
    for (const char *esperado :
         {"RUA DA ALICE", "CAMBUI", "ALICE ALVES", "BRUNO ALVES", "Família: 0009", "Microárea: 05"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    for (const char *ausente : {"AARAO", "RUA DO BRUNO"})
        EXPECT_FALSE(texto.contains(QLatin1String(ausente))) << ausente << "\n" << texto.toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM DOMICILIO WHERE FAMILIA = '0009'")), QStringList{"0"});
}

TEST_F(FichaFamiliar, RefusesAPatientOutsideAFamilyAndAMissingNumber)
{
    // Pedro has no micro-area nor family.
    ASSERT_NO_FATAL_FAILURE(AbreFicha(QStringLiteral("3")));
    Responde(QStringLiteral("O paciente selecionado não está vinculado à uma Microárea/Família!"));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmPaciente"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    // Opened without a patient, the range must be given.
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmRel_Ficha_Familiar"), 0, QStringLiteral("frmRel_Ficha_Familiar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    Responde(QStringLiteral("Informe o código inicial!"));
    EXPECT_EQ(user->focused(), QStringLiteral("edPaciente_De"));
    ASSERT_TRUE(user->type(QStringLiteral("edPaciente_De"), QStringLiteral("8")));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    Responde(QStringLiteral("Informe o código final!"));
    EXPECT_EQ(user->focused(), QStringLiteral("edPaciente_Ate"));
}

} // namespace
} // namespace shelltest
