// What the field handlers of the patient registers do beyond one lookup: neighbourhood
// codes of five digits, the insurer's only plan, phone numbers in one stored form, the
// postal code checked against the municipality, the medicines in continuous use.

#include "tela_de_teste.h"

#include "core/data/u_dm_principal.h"

namespace dmtest {
namespace {

const QString nulo = QStringLiteral("<null>");

class FieldChange : public TelaDeTeste {};

TEST_F(FieldChange, NeighbourhoodCodesAreWrittenWithFiveDigits)
{
    const std::vector<Passo> passos = {
        {"dbeCD_BAIRRO",
         "2",
         {{"CD_BAIRRO", "00002"}, {"BAIRRO", "CAMBUI"}, {"CD_MUNICIPIO", "3509502"}, {"MUNICIPIO", "CAMPINAS"}},
         {}},
        {"dbeCD_BAIRRO",
         "77",
         {{"CD_BAIRRO", nulo}, {"BAIRRO", nulo}, {"CD_MUNICIPIO", nulo}, {"MUNICIPIO", nulo}},
         {"Bairro não encontrado!"}},
        {"dbeCD_BAIRRO", "00001", {{"CD_BAIRRO", "00001"}, {"BAIRRO", "CENTRO"}}, {}},
    };
    Digita(passos);
}

// An insurer with one plan chooses it; with two, the plan is left to the user, and a plan
// is looked up under the row's insurer.
TEST_F(FieldChange, AnInsurerWithOnePlanFillsIt)
{
    Executa(QStringLiteral("INSERT INTO PLANOS (CD_CONVENIO, CD_PLANO, DE_PLANO) VALUES (1, 'A1', 'APARTAMENTO')"));
    Executa(QStringLiteral("INSERT INTO CONVENIOS (CD_CONVENIO, NOME, FLG_EXIGE_PLANO_PAC, FLG_EXIGE_CARTEIRA_PAC, "
                           "FLG_EXIGE_VALIDADE_PAC, FLG_EXIGE_ADM_PAC) VALUES (2, 'UNIMED', 'S', 'S', 'F', 'F')"));
    Executa(QStringLiteral("INSERT INTO PLANOS (CD_CONVENIO, CD_PLANO, DE_PLANO) VALUES (2, 'E', 'ENFERMARIA')"));
    Executa(QStringLiteral("INSERT INTO PLANOS (CD_CONVENIO, CD_PLANO, DE_PLANO) VALUES (2, 'A', 'APTO')"));
    const std::vector<Passo> passos = {
        {"dbeCD_CONVENIO",
         "1",
         {{"CONVENIO", "SUS"}, {"FLG_EXIGE_PLANO_PAC", "F"}, {"CD_PLANO", "A1"}, {"DE_PLANO", "APARTAMENTO"}},
         {}},
        {"dbeCD_CONVENIO",
         "2",
         {{"CONVENIO", "UNIMED"}, {"FLG_EXIGE_CARTEIRA_PAC", "S"}, {"CD_PLANO", "A1"}, {"DE_PLANO", "APARTAMENTO"}},
         {}},
        {"dbeCD_PLANO", "E", {{"CD_PLANO", "E"}, {"DE_PLANO", "ENFERMARIA"}}, {}},
        {"dbeCD_PLANO", "A1", {{"CD_PLANO", nulo}, {"DE_PLANO", nulo}}, {"Plano não encontrado!"}},
        {"dbeCD_CONVENIO",
         "3",
         {{"CD_CONVENIO", nulo}, {"CONVENIO", nulo}, {"FLG_EXIGE_PLANO_PAC", nulo}},
         {"Convênio não encontrado!"}},
    };
    Digita(passos);
}

TEST_F(FieldChange, PhoneNumbersAreStoredInOneForm)
{
    const std::vector<Passo> passos = {
        {"dbeCELULAR", "19987654321", {{"CELULAR", "(19)98765-4321"}}, {}},
        {"dbeCELULAR", "32321010", {{"CELULAR", "(00) 3232-1010"}}, {}},
        {"dbeCELULAR", "987654321", {{"CELULAR", "(00)98765-4321"}}, {}},
        {"dbeCELULAR", "1932321010", {{"CELULAR", "(19) 3232-1010"}}, {}},
        {"dbeCELULAR", "(19) 3232-1010", {{"CELULAR", "(19) 3232-1010"}}, {}},
        {"dbeCELULAR", "(  )     -", {{"CELULAR", nulo}}, {}},
        {"dbeCELULAR", "1234", {{"CELULAR", "1234"}}, {}},
        {"dbeCELULAR", " (  ) ", {{"CELULAR", nulo}}, {}},
        {"dbeCELULAR", "123456789012", {{"CELULAR", "123456789012"}}, {}},
    };
    Digita(passos);
}

// While the postal-code table is empty every code passes; loaded, a code not in it is
// refused, and a code of another municipality clears the municipality. Each refusal shows
// its error alone: the step ends silently.
TEST_F(FieldChange, APostalCodeIsCheckedAgainstTheMunicipality)
{
    Executa(QStringLiteral("INSERT INTO CEP (CD_CEP, CD_MUNICIPIO) VALUES ('13015904', '350950')"));
    const std::vector<Passo> semTabela = {
        {"dbeCD_MUNICIPIO", "3550308", {{"MUNICIPIO", "SAO PAULO"}}, {}},
        {"dbeCEP", "99999-999", {{"CEP", "99999-999"}, {"CD_MUNICIPIO", "3550308"}}, {}},
    };
    Digita(semTabela);

    NaSessao([] { dm()->ImportouCEP = true; });
    const std::vector<Passo> passos = {
        {"dbeCEP",
         "88888-888",
         {{"CEP", nulo}, {"CD_MUNICIPIO", "3550308"}},
         {"O CEP informado é inválido ! \r\rA operação será cancelada!"}},
        {"dbeCEP",
         "13015-904",
         {{"CEP", "13015-904"}, {"CD_MUNICIPIO", nulo}, {"MUNICIPIO", nulo}},
         {"O Município é incompatível com CEP informado ! \r\rA operação será cancelada!"}},
        {"dbeCD_MUNICIPIO", "3509502", {{"MUNICIPIO", "CAMPINAS"}}, {}},
        {"dbeCEP", "13015904", {{"CEP", "13015904"}, {"CD_MUNICIPIO", "3509502"}}, {}},
        {"dbeCEP", "", {{"CEP", nulo}, {"CD_MUNICIPIO", "3509502"}}, {}},
    };
    Digita(passos);
}

// The product row of the list is drawn again in its grid, which takes the focus.
TEST_F(FieldChange, AProductInContinuousUseMustBeActive)
{
    Executa(QStringLiteral(
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1, FLG_ATIVO) VALUES ('0001', 'DIPIRONA 500MG', 'CP', 'T')"));
    Executa(QStringLiteral(
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1, FLG_ATIVO) VALUES ('0002', 'XAROPE ANTIGO', 'FR', 'F')"));
    const std::vector<Passo> passos = {
        {"dbeCADPRO", "0001", {{"CADPRO", "0001"}, {"DISC1", "DIPIRONA 500MG"}, {"UNID1", "CP"}}, {}},
        {"dbeCADPRO",
         "0002",
         {{"CADPRO", nulo}, {"DISC1", "DIPIRONA 500MG"}},
         {"Produto INATIVO - XAROPE ANTIGO\r\rOperação cancelada!"}},
        {"dbeCADPRO", "0009", {{"CADPRO", "0009"}, {"DISC1", "DIPIRONA 500MG"}}, {"Produto não Cadastrado!"}},
    };
    FocaCep();
    Digita(passos);
    EXPECT_EQ(user->focused(), QStringLiteral("dbgUso"));
}

} // namespace
} // namespace dmtest
