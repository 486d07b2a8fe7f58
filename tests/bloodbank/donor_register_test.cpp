// The donor register on the demo's database, in the administrator's session: the save's
// checks, the warnings about possible duplicates in the patient register, the search by
// aptitude, the street's address and number range, the patient pick, F5 numbering, the
// history and the refused delete of a donor that donations name, and the list print.

#include "doadores_fixture.h"

#include <QDate>

namespace shelltest {
namespace {

// Fills in and searches the donor register as an operator would, then checks the messages, the
// focus and the stored row. The tests insert or search first, leave a field with DigitaESai where
// its check runs on exit, answer with Responde and read the table back with Consulta. Five donors
// exist before each test, so a first saved donor gets code 6. Where silence is the expected
// result, the number of messages is taken before the step and compared after it, because there is
// no dialog to wait for.
class DonorRegister : public DoadoresTest {
protected:
    // "Inserir" and the four required values, each left out when given empty.
    void Preenche(const QString &Nome, const QString &Sexo, const QString &Nascimento, const QString &Situacao)
    {
        ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
        ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), Nome));
        // A picker has no empty choice to type, so leaving one out means not touching it. Nothing
        // is saved here; the caller saves or cancels.
        if (!Sexo.isEmpty()) {
            ASSERT_TRUE(user->pick(QStringLiteral("dbcSEXO"), Sexo));
        }
        ASSERT_TRUE(user->type(QStringLiteral("dbeDATANASCIMENTO"), Nascimento));
        if (!Situacao.isEmpty()) {
            ASSERT_TRUE(user->pick(QStringLiteral("dbcSTATUS"), Situacao));
        }
    }
    QStringList Nomes()
    {
        // Keeps the first two columns of each line, code and name, as in "4|MARIA DEFINITIVA", in
        // the order the list shows them.
        QStringList nomes;
        for (const QString &linha : Lista())
            nomes << linha.section(u'|', 0, 1);
        return nomes;
    }
};

TEST_F(DonorRegister, TheSaveRefusesADonorWithoutNameSexBirthDateOrAptitude)
{
    AbreDoadores();
    // Each row breaks a single rule and leaves the other values good, so the message can come from
    // that rule alone. 30/12/1899 is the date an empty picker stands for, and the save treats it
    // as no date at all.
    const struct {
        const char *nome, *sexo, *nascimento, *situacao, *aviso, *foco;
    } casos[] = {
        {"", "F", "10/05/1990", "Apto", "O nome do doador é obrigatório!", "dbeNOME"},
        {"ROSA", "", "10/05/1990", "Apto", "O sexo do doador é obrigatório!", "dbcSEXO"},
        {"ROSA", "F", "", "Apto", "A data de nascimento do doador é obrigatória!", "dbeDATANASCIMENTO"},
        {"ROSA", "F", "30/12/1899", "Apto", "A data de nascimento do doador é obrigatória!", "dbeDATANASCIMENTO"},
        {"ROSA", "F", "10/05/1990", "", "Informe a situação atual do doador!", "dbcSTATUS"},
    };
    for (const auto &c : casos) {
        ASSERT_NO_FATAL_FAILURE(Preenche(QString::fromUtf8(c.nome), QString::fromUtf8(c.sexo),
                                         QString::fromUtf8(c.nascimento), QString::fromUtf8(c.situacao)));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        Responde(QString::fromUtf8(c.aviso));
        EXPECT_EQ(user->focused(), QLatin1String(c.foco)) << c.aviso;
        // Drops the refused insert so that the next case can begin its own.
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    }
    // Still the five donors from the start: none of the refused saves wrote a row.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM BS_DOADOR")), QStringList{"5"});

    // Every value given: saved with the next number and the padded aptitude.
    ASSERT_NO_FATAL_FAILURE(Preenche(QStringLiteral("rosa maria"), QStringLiteral("F"), QStringLiteral("10/05/1990"),
                                     QStringLiteral("Inapto Temporário")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // The brackets make the trailing blanks visible. "INAPTO TEMPORARIO" has 17 characters and is
    // stored with three blanks, 20 in all. The name typed in small letters is stored in capitals.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_DOADOR, NOME, SEXO, DATANASCIMENTO, '[' || STATUS || ']' "
                                      "FROM BS_DOADOR WHERE CD_DOADOR = 6")),
              QStringList{"6|ROSA MARIA|F|1990-05-10|[INAPTO TEMPORARIO   ]"});
    // The search box takes over the saved name, so the list shows the new donor.
    EXPECT_EQ(user->text(QStringLiteral("edNome")), QStringLiteral("ROSA MARIA"));
}

// An impossible age is told and skips the duplicate search (a patient of the same first
// name and that birth date exists), and the donor is saved all the same.
TEST_F(DonorRegister, AnAgeBelowZeroOrAboveAHundredIsToldAndStillSaved)
{
    // Shares the first name and the birth date with the first case below, so the search for
    // similar patients would find it if it ran.
    Executa(QStringLiteral("INSERT INTO CADSOCIAL (NMATRICULA, NOME, NOME_FONETICO, DATANASCIMENTO, ATIVO) VALUES "
                           "(50, 'ANA IDOSA', 'ANA IDOZA', '1900-01-01', 'T')"));
    const QDate hoje = QDate::currentDate();
    const QDate futuro = hoje.addYears(1);
    // The birthday on 1 January has passed on any day of the year, so the plain difference of
    // years is the exact age, 126 in 2026. A birth date one year ahead gives -1.
    const struct {
        QString nascimento;
        int idade;
    } casos[] = {
        {QStringLiteral("01/01/1900"), hoje.year() - 1900},
        {futuro.toString(QStringLiteral("dd/MM/yyyy")), -1},
    };
    AbreDoadores();
    int salvos = 5;
    for (const auto &c : casos) {
        ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
        ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("ANA NOVA")));
        ASSERT_TRUE(user->pick(QStringLiteral("dbcSEXO"), QStringLiteral("F")));
        const auto antes = user->messages().size();
        DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), c.nascimento);
        // Exactly one message: the age warning, with no question about a similar patient behind
        // it.
        EXPECT_EQ(user->messages().size(), antes + 1);
        Responde(QStringLiteral("Verifique a data de nascimento do paciente! Idade: %1 anos").arg(c.idade));
        ASSERT_TRUE(user->pick(QStringLiteral("dbcSTATUS"), QStringLiteral("Apto")));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        Responde(QStringLiteral("Registro salvo com sucesso!"));
        // The warning does not block the save, so the count goes to 6 and then 7. EXPECT_EQ
        // evaluates the increment once.
        EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM BS_DOADOR")), QStringList{QString::number(++salvos)});
    }
}

// Against the demo's patients: JOSE CARLOS DE OLIVEIRA (15/03/1970) and ANA BEATRIZ DE
// OLIVEIRA (02/07/1998).
TEST_F(DonorRegister, APatientOfSimilarNameOrFirstNameAndBirthDateIsOfferedWhileInserting)
{
    AbreDoadores();
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // Spelt otherwise, the same phonetic key.
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("  jose karlos de oliveira "));
    // Answering No accepts the name and lets the focus go on to the next field. The blanks around
    // the name are trimmed and the letters turned into capitals.
    Responde(QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com nome parecido, deseja visualizar?"),
             QStringLiteral("Não"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbcSEXO"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("JOSE KARLOS DE OLIVEIRA"));

    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("JOSE CARLOS DE OLIVEIRA"));
    Responde(QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com nome parecido, deseja visualizar?"),
             QStringLiteral("Sim"));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmMostra_Pacientes_Encontrados"));
    EXPECT_EQ(user->text(QStringLiteral("frmMostra_Pacientes_Encontrados")),
              QStringLiteral("Paciente(s) encontrado(s) com o mesmo Nome"));
    EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QStringLiteral("1/1"));
    // Closing the list of patients returns to the name for correction, unlike No, which moves on.
    ASSERT_TRUE(user->click(QStringLiteral("frmMostra_Pacientes_Encontrados.btncancel")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));

    // The first word and the birth date.
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("ANA CLARA SOUZA"));
    const auto semPergunta = user->messages().size();
    // The right day and month in the wrong year. The first name matches a patient, but the whole
    // date has to match too, so nothing is asked.
    DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), QStringLiteral("02/07/1999"));
    EXPECT_EQ(user->messages().size(), semPergunta);
    DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), QStringLiteral("02/07/1998"));
    Responde(QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com nome parecido e a mesma data de nascimento, "
                            "deseja visualizar?"),
             QStringLiteral("Não"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNCARTAO"));
    // Entering the same date again repeats the question, which gives the test its second answer.
    DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), QStringLiteral("02/07/1998"));
    Responde(QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com nome parecido e a mesma data de nascimento, "
                            "deseja visualizar?"),
             QStringLiteral("Sim"));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmMostra_Pacientes_Encontrados"));
    EXPECT_EQ(user->text(QStringLiteral("frmMostra_Pacientes_Encontrados")),
              QStringLiteral("Paciente(s) encontrado(s) com nome parecido e a mesma data de nascimento"));
    ASSERT_TRUE(user->click(QStringLiteral("frmMostra_Pacientes_Encontrados.btncancel")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDATANASCIMENTO"));

    // Changing a saved donor never asks.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    PesquisaDoadores(QStringLiteral("JOSE"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // The name and date typed below are those of the registered patient and would both raise the
    // question during an insert. An unchanged count shows that editing skips the search.
    const auto alterando = user->messages().size();
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("JOSE CARLOS DE OLIVEIRA"));
    DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), QStringLiteral("15/03/1970"));
    EXPECT_EQ(user->messages().size(), alterando);
}

TEST_F(DonorRegister, TheSearchFindsThePaddedAptitudesAndNarrowsByEveryCriterion)
{
    AbreDoadores();
    EXPECT_TRUE(Lista().isEmpty());
    // An empty date picker may show nothing or the zero date, and both count as empty here.
    EXPECT_TRUE(user->text(QStringLiteral("edNascimento")).isEmpty() ||
                user->text(QStringLiteral("edNascimento")) == u"30/12/1899");
    // With no donor in the list there is nobody to give the donation to, so the button answers
    // with a message and opens nothing.
    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
    Responde(QStringLiteral("Primeiro selecione um doador para lançar a doação!"));
    // The rows with several donors also fix the order, which is by name: MARCOS comes before both
    // MARIAs although the codes run 3, 2, 4. "Inaptos" covers the temporary and the definitive
    // state, and "mar" shows that small letters match.
    const struct {
        const char *nome, *nascimento, *situacao;
        QStringList doadores;
    } casos[] = {
        {"", "", "Aptos", {"1|JOSE CARLOS DE OLIVEIRA", "2|MARIA APARECIDA LIMA", "5|SEM SEXO INFORMADO"}},
        {"", "", "Inaptos", {"3|MARCOS TEMPORARIO", "4|MARIA DEFINITIVA"}},
        {"MARIA", "", "Inaptos", {"4|MARIA DEFINITIVA"}},
        {"mar", "", "Todas", {"3|MARCOS TEMPORARIO", "2|MARIA APARECIDA LIMA", "4|MARIA DEFINITIVA"}},
        {"", "10/04/1985", "Todas", {"2|MARIA APARECIDA LIMA"}},
        {"MARIA", "10/04/1985", "Inaptos", {}},
        // A name is only its beginning, and an apostrophe is just a letter.
        {"APARECIDA", "", "Todas", {}},
        {"D'AVILA", "", "Todas", {}},
    };
    for (const auto &c : casos) {
        PesquisaDoadores(QString::fromUtf8(c.nome), QString::fromUtf8(c.nascimento), QString::fromUtf8(c.situacao));
        EXPECT_EQ(Nomes(), c.doadores) << c.nome << " " << c.nascimento << " " << c.situacao;
        // The navigation panel has to follow the result, shown with rows and hidden without.
        EXPECT_EQ(user->isVisible(QStringLiteral("pnNavegar")), !c.doadores.isEmpty()) << c.situacao;
    }
    // A word stored without its blanks still shows as its aptitude.
    PesquisaDoadores(QStringLiteral("SEM SEXO"));
    EXPECT_EQ(user->text(QStringLiteral("dbcSTATUS")), QStringLiteral("Apto"));
    // Empties the list on purpose. MARIA alone would find two donors, so a list still empty after
    // the impossible date proves that the search did not run.
    PesquisaDoadores(QStringLiteral("D'AVILA"));
    // A date that is none stops the search, and the list stays as it was.
    PesquisaDoadores(QStringLiteral("MARIA"), QStringLiteral("31/02/1985"));
    Responde(QStringLiteral("Data inválida!"));
    EXPECT_EQ(user->focused(), QStringLiteral("edNascimento"));
    EXPECT_TRUE(Lista().isEmpty());
}

TEST_F(DonorRegister, TheStreetGivesTheAddressItsPostalCodeAndItsNumberRange)
{
    // The stored postal code, 13087-000, differs from the street's own code, 13087100. The donor
    // saved at the end has 13087-100, which shows that the code typed is what gives the postal
    // code.
    Executa(QStringLiteral("INSERT INTO RUAS (CD_LOGRADOURO, CD_TIPOLOGR, NOME, CD_BAIRRO, CEP, CD_MUNICIPIO) VALUES "
                           "(13087100, 1, 'DAS PALMEIRAS', '00003', '13087-000', '3509502')"));
    AbreDoadores();
    ASSERT_NO_FATAL_FAILURE(
        Preenche(QStringLiteral("ROSA"), QStringLiteral("F"), QStringLiteral("10/05/1990"), QStringLiteral("Apto")));

    // A street with a range: 1 to 1500.
    DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QStringLiteral("2"));
    EXPECT_EQ(user->text(QStringLiteral("dbeENDERECO")), QStringLiteral("MARIA MONTEIRO"));
    // Both ends of the range are allowed and their neighbours 0 and 1501 are not. "12A" is not a
    // plain number, so it is not held against the range.
    const struct {
        const char *numero;
        bool fora;
    } numeros[] = {{"1", false}, {"1500", false}, {"1501", true}, {"0", true}, {"12A", false}};
    for (const auto &n : numeros) {
        const auto antes = user->messages().size();
        DigitaESai(QStringLiteral("dbeNUMERO"), QLatin1String(n.numero));
        if (n.fora) {
            Responde(QStringLiteral("Número está fora da faixa permitida para esse logradouro!\r\rFaixa: 1 à 1500"));
            // The focus goes back to the number, so it can be corrected at once.
            EXPECT_EQ(user->focused(), QStringLiteral("dbeNUMERO"));
        } else {
            EXPECT_EQ(user->messages().size(), antes) << n.numero;
        }
    }

    // An unknown code: the screen's one message, the street search opened; left without a
    // choice, the code and the address it had filled are emptied.
    const auto antes = user->messages().size();
    DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QStringLiteral("777"));
    EXPECT_EQ(user->messages().size(), antes + 1);
    Responde(QStringLiteral("Código de logradouro inválido!"));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmPesq_Logradouro"));
    // Leaves the search without a street, which must undo the earlier lookup and not keep MARIA
    // MONTEIRO beside an empty code.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_LOGRADOURO")), QString());
    EXPECT_EQ(user->text(QStringLiteral("dbeENDERECO")), QString());

    // An 8-character code is the postal code too; a street without range takes any number.
    DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QStringLiteral("13087100"));
    DigitaESai(QStringLiteral("dbeNUMERO"), QStringLiteral("99999"));
    EXPECT_EQ(user->messages().size(), antes + 1);
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // Number 99999 is far above the other street's 1500, so the range of the street chosen before
    // is no longer applied.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_LOGRADOURO, ENDERECO, NUMERO, CEP, CD_BAIRRO, CD_MUNICIPIO FROM "
                                      "BS_DOADOR WHERE CD_DOADOR = 6")),
              QStringList{"13087100|DAS PALMEIRAS|99999|13087-100|00003|3509502"});
}

// The address registers belong to the patient register, which opens them by class name:
// while they are not built, "Novo" of each search says so and nothing else happens.
// Each address lookup's "Novo" opens its register for a new entry (Tag 10); Cancelar
// there goes back to the search.
TEST_F(DonorRegister, TheAddressSearchesOfferTheirRegistersThroughTheShell)
{
    AbreDoadores();
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // Each row names a lookup button, the dialog it opens, that dialog's two buttons, the register
    // behind it and the field focused there. District and municipality share one simple dialog,
    // whose button names are spelt differently.
    const struct {
        const char *busca, *dialogo, *novo, *cancelar, *cadastro, *primeiro;
    } casos[] = {
        {"btnBusca_Logradouro", "frmPesq_Logradouro", "btnNovo", "btnCancelar", "frmLogradouros", "dbeSIGEP"},
        {"btnBusca_Bairro", "frmPesquisa_Simples", "btnnovo", "btncancel", "frmBairros", "dbeBAIRRO"},
        {"btnBusca_Municipio", "frmPesquisa_Simples", "btnnovo", "btncancel", "frmMunicipios", "dbeMUNICIPIO"},
    };
    for (const auto &c : casos) {
        const QString dialogo = QLatin1String(c.dialogo);
        const QString cadastro = QLatin1String(c.cadastro);
        ASSERT_TRUE(user->click(QLatin1String(c.busca)));
        ASSERT_EQ(user->topForm(), dialogo) << c.busca;
        ASSERT_TRUE(user->click(dialogo + u'.' + QLatin1String(c.novo))) << c.busca;
        ASSERT_EQ(user->topForm(), cadastro) << c.busca;
        EXPECT_EQ(user->focused(), QLatin1String(c.primeiro)) << c.busca;
        // The register and the search below it can have a button of the same name, so the form's
        // name goes in front to reach the upper one.
        ASSERT_TRUE(user->click(cadastro + QStringLiteral(".btnCancelar")));
        EXPECT_EQ(user->topForm(), dialogo);
        ASSERT_TRUE(user->click(dialogo + u'.' + QLatin1String(c.cancelar)));
        // The insert started at the top is still open here, which lets the next case use its own
        // lookup button.
        ASSERT_EQ(user->topForm(), QStringLiteral("frmDoadores")) << c.busca;
    }
}

TEST_F(DonorRegister, APickedPatientGivesTheDonorItsDataAndF5DrawsFloatingNumbers)
{
    AbreDoadores();
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    ASSERT_TRUE(user->click(QStringLiteral("btnBusca_Paciente")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Paciente"));
    ASSERT_TRUE(user->type(QStringLiteral("frmPesq_Paciente.edConteudo"), QStringLiteral("PEDRO")));
    ASSERT_TRUE(user->click(QStringLiteral("frmPesq_Paciente.btnPesquisa")));
    // The search result is picked by clicking the first row and then OK, which closes the dialog
    // and fills the donor.
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgFixo"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("frmPesq_Paciente.btnOk")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    // The patient's own address stands over what the street's lookup filled.
    EXPECT_EQ(user->text(QStringLiteral("dbeENDERECO")), QStringLiteral("RUA MARIA MONTEIRO"));
    EXPECT_EQ(user->text(QStringLiteral("dbeBAIRRO")), QStringLiteral("CAMBUI"));

    // Each Yes draws a fresh number, even when the field already holds one drawn a moment ago: the
    // first press gives 1000001 and the second 1000002.
    for (const char *esperado : {"1000001", "1000002"}) {
        ASSERT_TRUE(user->pressKey(QStringLiteral("dbeNMATRICULA"), web::Key::F5));
        Responde(QStringLiteral("Deseja atualizar número do prontuário do paciente?"), QStringLiteral("Sim"));
        EXPECT_EQ(user->text(QStringLiteral("dbeNMATRICULA")), QLatin1String(esperado));
    }
    // No must leave both the field and the counter alone. The counter is read at the end of the
    // test.
    ASSERT_TRUE(user->pressKey(QStringLiteral("dbeNMATRICULA"), web::Key::F5));
    Responde(QStringLiteral("Deseja atualizar número do prontuário do paciente?"), QStringLiteral("Não"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNMATRICULA")), QStringLiteral("1000002"));

    // The card's check digits.
    DigitaESai(QStringLiteral("dbeNCARTAO"), QStringLiteral("700000000000001"));
    // In the SUS card's check the digits are weighted from 15 down to 1 and the sum must be a
    // multiple of 11. Here 7 × 15 + 1 = 106 fails, while the number ending in 5 gives 110 and
    // passes without a message.
    Responde(QStringLiteral("Número cartão SUS inválido."));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNCARTAO"));
    const auto valido = user->messages().size();
    DigitaESai(QStringLiteral("dbeNCARTAO"), QStringLiteral("700000000000005"));
    EXPECT_EQ(user->messages().size(), valido);

    ASSERT_TRUE(user->pick(QStringLiteral("dbcSTATUS"), QStringLiteral("Apto")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // The record number is the one drawn with F5, and the address is the patient's own text
    // although the street code 2 is stored beside it.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NMATRICULA, NOME, SEXO, DATANASCIMENTO, CD_LOGRADOURO, ENDERECO, NUMERO, "
                                      "CD_BAIRRO, CD_MUNICIPIO, CEP, NCARTAO FROM BS_DOADOR WHERE CD_DOADOR = 6")),
              QStringList{"1000002|PEDRO HENRIQUE SANTOS|M|1985-11-20|2|RUA MARIA MONTEIRO|850|00002|3509502|13025-151|"
                          "700000000000005"});
    // Two numbers were drawn and one was declined, so the counter stands at 2, in step with
    // 1000002.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT ID FROM PK WHERE TABELA = 'CADSOCIAL2'")), QStringList{"2"});
}

TEST_F(DonorRegister, TheHistoryShowsEveryDonationAndADonorItNamesIsNotDeleted)
{
    // Gives the demo donor a sixth donation, from another unit and with a letter that has no
    // picture. The history must still list it, with an empty icon.
    Executa(QStringLiteral("INSERT INTO BS_DOACAO (CD_UNIDADE, CD_DOACAO, DT_DOACAO, CD_DOADOR, FLG_SITUACAO, "
                           "OBSERVACAO) VALUES (2, 1, CURRENT_DATE - 300, 1, 'X', 'OUTRA UNIDADE')"));
    AbreDoadores();
    PesquisaDoadores(QStringLiteral("MARIA"));
    // The donors found by this name have no donations, so the history panel stays hidden.
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnDetalhe")));
    PesquisaDoadores(QStringLiteral("JOSE"));
    ASSERT_TRUE(user->isVisible(QStringLiteral("pnDetalhe")));
    // Newest first, both units; the overdue scheduled one in red; only a picture per letter.
    const struct {
        QString data;
        const char *icone;
        bool vermelha;
    } linhas[] = {{Dia(15, "dd/MM/yyyy"), "bs-ponto", false},       {Dia(-10, "dd/MM/yyyy"), "bs-ponto", true},
                  {Dia(-60, "dd/MM/yyyy"), "bs-desmarcado", false}, {Dia(-120, "dd/MM/yyyy"), "bs-cancelar", false},
                  {Dia(-200, "dd/MM/yyyy"), "bs-confirmar", false}, {Dia(-300, "dd/MM/yyyy"), "", false}};
    const QList<QStringList> historico = user->gridRows(QStringLiteral("dbgDoacoes"));
    // Fatal on purpose: the loop below indexes both lists by the same number, and a shorter
    // history would be read past its end.
    ASSERT_EQ(historico.size(), int(std::size(linhas)));
    for (int i = 0; i < int(std::size(linhas)); ++i) {
        EXPECT_EQ(historico.at(i).at(1), linhas[i].data) << i;
        EXPECT_EQ(Estilo(QStringLiteral("dbgDoacoes"), i, 0, "i"), QLatin1String(linhas[i].icone)) << i;
        // Only the presence of a colour is compared, not its value. Of the two scheduled rows just
        // the one whose date has passed has one.
        EXPECT_EQ(Estilo(QStringLiteral("dbgDoacoes"), i, 1, "c").isEmpty(), !linhas[i].vermelha) << i;
    }

    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Deseja excluir o paciente JOSE CARLOS DE OLIVEIRA ?"), QStringLiteral("Sim"));
    // The text is checked in part, so the dialog is answered directly with OK and not through
    // Responde. The delete was confirmed, and the refusal comes from the donations that refer to
    // the donor.
    EXPECT_TRUE(user->lastMessage().contains(QStringLiteral("Existem outros registros que dependem")))
        << user->lastMessage().toStdString();
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME FROM BS_DOADOR WHERE CD_DOADOR = 1")),
              QStringList{"JOSE CARLOS DE OLIVEIRA"});
    // The refused delete leaves the donor in the list as well as in the table.
    EXPECT_EQ(Lista().size(), 1);

    // A donor without donations goes.
    PesquisaDoadores(QStringLiteral("SEM SEXO"));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Deseja excluir o paciente SEM SEXO INFORMADO ?"), QStringLiteral("Sim"));
    EXPECT_TRUE(Consulta(QStringLiteral("SELECT NOME FROM BS_DOADOR WHERE CD_DOADOR = 5")).isEmpty());
}

TEST_F(DonorRegister, TheListPrintsWithTheMunicipalityHeader)
{
    AbreDoadores();
    // Two donors begin with this name, which the printed "Quantidade: 2" has to match. The report
    // prints the list as searched.
    PesquisaDoadores(QStringLiteral("MARIA"));
    const QString pdf = Texto(Imprime());
    for (const char *texto : {"PREFEITURA MUNICIPAL DE CAMPINAS", "Relação de Doadores de Sangue", "Data nascimento",
                              "MARIA APARECIDA LIMA", "10/04/1985", "MARIA DEFINITIVA", "Quantidade: 2"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto << "\n" << pdf.toStdString();
}

} // namespace
} // namespace shelltest
