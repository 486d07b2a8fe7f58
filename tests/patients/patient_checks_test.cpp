// The patient screen's entry checks through the test driver: the five duplicate checks
// (which control, inserting or changing, found or not; a CPF in "Dados Pessoais" or a
// health card of another patient ends the entry and lists that patient, the CPF of
// "Documentação" only shows), the document and date checks with the focus given back,
// the sector codes' padding, the street's address and number range, and the situation
// and nationality rules.

#include "tela_paciente_fixture.h"

namespace shelltest {
namespace {

using PatientChecks = TelaPaciente;

// Also used as a prefix for control names, so that a click goes to the viewer's own button while
// the patient screen is still open beneath it.
const QString Visor = QStringLiteral("frmMostra_Pacientes_Encontrados");

// Leaves the viewer the way its caller expects: closed, the screen on top again.
void FechaVisor(web::TestDriver &user)
{
    // Checked before the click, so a viewer that never opened is reported as such and not as a
    // missing button.
    ASSERT_EQ(user.topForm(), Visor);
    ASSERT_TRUE(user.click(Visor + QStringLiteral(".btncancel")));
    ASSERT_EQ(user.topForm(), QStringLiteral("frmPaciente"));
}

// The three checks build on one another, so the cases run within one unsaved entry, and what one
// case types is still there for the next.
TEST_F(PatientChecks, TheNameBirthAndMotherChecksOfferTheLookAlikesOnlyWhileInserting)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // The cases come in pairs, a miss and then a hit; a null question means that no box may
    // appear. The order matters: the birth date 14/08/1975 is a hit because the look-alike name
    // from the case before is still in the entry, and the mother's name is compared along with
    // that name and date. MARIA misses and ANTONIA hits, although the surname is alike.
    const struct {
        const char *campo, *texto, *pergunta, *titulo;
    } casos[] = {
        {"dbeNOME", "ZACARIAS DA ROCHA", nullptr, nullptr},
        {"dbeNOME", "terezza cristina de souza",
         "Já existe(m) paciente(s) cadastrada(s) com o mesmo nome ou muito parecido, deseja visualizar?",
         "Paciente(s) encontrado(s) com o mesmo nome ou muito parecido"},
        {"dbeDATANASCIMENTO", "15/08/1975", nullptr, nullptr},
        {"dbeDATANASCIMENTO", "14/08/1975",
         "Já existe(m) paciente(s) cadastrada(s) com nome parecido e o mesmo nascimento, deseja visualizar?",
         "Paciente(s) encontrado(s) com nome parecido e a mesma data de nascimento"},
        {"dbeMAE", "MARIA DE SOUZA", nullptr, nullptr},
        {"dbeMAE", "ANTONIA SOUZA",
         "Já existe(m) paciente(s) cadastrada(s) com características muito parecidas, deseja visualizar?",
         "Paciente(s) encontrado(s) com as mesmas características (1º Nome, 1º Nome da Mãe e Nascimento)"},
    };
    for (const auto &c : casos) {
        DigitaESai(QLatin1String(c.campo), QString::fromUtf8(c.texto));
        if (!c.pergunta) {
            EXPECT_FALSE(user->exists(QStringLiteral("MessageBox"))) << c.campo << " " << c.texto;
            continue;
        }
        // No: nothing shown; Yes: the viewer with both spellings of the same woman.
        Responde(QString::fromUtf8(c.pergunta), QStringLiteral("Não"));
        EXPECT_EQ(user->topForm(), QStringLiteral("frmPaciente"));
        // The same text is entered again, because answering "Não" does not silence the check for
        // that value.
        DigitaESai(QLatin1String(c.campo), QString::fromUtf8(c.texto));
        Responde(QString::fromUtf8(c.pergunta), QStringLiteral("Sim"));
        EXPECT_EQ(user->text(Visor), QString::fromUtf8(c.titulo));
        ASSERT_NO_FATAL_FAILURE(FechaVisor(*user));
    }
    // The name is kept trimmed and, as the municipality asks, without accents.
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NOME")), QStringLiteral("TEREZZA CRISTINA DE SOUZA"));
    // The blanks at both ends go, the letters are raised and the tilde is dropped, so the text is
    // kept as JOAO.
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("  joão  "));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NOME")), QStringLiteral("JOAO"));

    // Changing a saved patient asks none of them.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    // Patient 5 is the woman the look-alike entries above were matched with, so the values typed
    // below would raise the questions in a new entry.
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("THEREZA CRISTINA DE SOUZA"));
    DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), QStringLiteral("14/08/1975"));
    DigitaESai(QStringLiteral("dbeMAE"), QStringLiteral("ANTONIA DE SOUSA"));
    // One look after the three fields is enough: a box opened by any of them would still be
    // waiting for its answer.
    EXPECT_FALSE(user->exists(QStringLiteral("MessageBox")));
}

// These two numbers identify a person, so a hit is treated more severely than a similar name: the
// entry is abandoned whatever the user answers. The exception is the second CPF field, tested at
// the end.
TEST_F(PatientChecks, ACpfOrHealthCardOfAnotherPatientEndsTheEntryAndListsThatPatient)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    const QString perguntaCpf = QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com o mesmo CPF, deseja visualizar?");
    const QString perguntaCns =
        QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com o mesmo cartão SUS, deseja visualizar?");
    // The cases cover a new entry and a change of patient 2, and both kinds of number, found and
    // not found. The last text is printed with a failure to tell the cases apart.
    const struct {
        bool inserindo;
        const char *campo, *texto;
        bool achou;
        const char *porque;
    } casos[] = {
        {true, "dbeCPF", "529.982.247-25", true, "a new patient with patient 5's CPF"},
        {true, "dbeNCARTAO", "700000000000005", true, "a new patient with patient 5's card"},
        {false, "dbeCPF", "529.982.247-25", true, "patient 2 changed to patient 5's CPF"},
        {false, "dbeNCARTAO", "700000000000005", true, "patient 2 changed to patient 5's card"},
        {true, "dbeCPF", "111.444.777-35", true, "patient 1's CPF"},
        {true, "dbeCPF", "390.533.447-05", false, "a CPF nobody has"},
        {true, "dbeNCARTAO", "898001160660001", false, "a card nobody has"},
    };
    for (const auto &c : casos) {
        // Each case starts again from patient 2, because a hit leaves the list on the patient who
        // owns the number, and a change would then be made to the wrong one.
        ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "2"}}));
        ASSERT_TRUE(user->click(c.inserindo ? QStringLiteral("btnIncluir") : QStringLiteral("btnAlterar")));
        DigitaESai(QLatin1String(c.campo), QLatin1String(c.texto));
        if (!c.achou) {
            EXPECT_FALSE(user->exists(QStringLiteral("MessageBox"))) << c.porque;
            EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar"))) << c.porque;
            // Without a hit the entry is still open and has to be cancelled before the next
            // search.
            ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
            continue;
        }
        // "Não" declines the viewer and nothing more: the entry ends all the same, as the next
        // lines show.
        Responde(QLatin1String(c.campo) == u"dbeCPF" ? perguntaCpf : perguntaCns, QStringLiteral("Não"));
        // The entry is over and the list shows who has the number.
        EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar"))) << c.porque;
        EXPECT_TRUE(NaPagina(QStringLiteral("tsVisualizar"))) << c.porque;
        // The list must hold the owner alone, and the dataset must stand on that row. value(0)
        // gives an empty text for an empty list, so a missing row fails the comparison instead of
        // reading out of range.
        EXPECT_EQ(Matriculas().size(), 1) << c.porque;
        EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NMATRICULA")), Matriculas().value(0))
            << c.porque;
    }
    // The changes abandoned above must not have reached the database: patient 2 had neither number
    // and still has neither.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CPF, NCARTAO FROM CADSOCIAL WHERE NMATRICULA = 2")),
              QStringList{"<null>|<null>"});

    // A patient's own CPF and card are no hit while changing it.
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // The search must leave out the patient being changed, or saving one's own unchanged number
    // would be impossible.
    DigitaESai(QStringLiteral("dbeCPF"), QStringLiteral("529.982.247-25"));
    DigitaESai(QStringLiteral("dbeNCARTAO"), QStringLiteral("700000000000005"));
    EXPECT_FALSE(user->exists(QStringLiteral("MessageBox")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));

    // The CPF of "Documentação" only shows who has it: the entry goes on.
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // The documents page has its own control, dbeCPF_, bound to the same CPF column as dbeCPF but
    // with a milder check.
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 2));
    DigitaESai(QStringLiteral("dbeCPF_"), QStringLiteral("529.982.247-25"));
    Responde(perguntaCpf, QStringLiteral("Sim"));
    ASSERT_NO_FATAL_FAILURE(FechaVisor(*user));
    // After the viewer closes, the entry is still open and keeps the CPF typed, unlike in the
    // cases above.
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("CPF")), QStringLiteral("529.982.247-25"));
}

TEST_F(PatientChecks, BadDocumentsAndDatesAreToldAndTheFocusGoesBack)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // The first test shows that this name has no look-alike, so the birth dates entered below do
    // not raise a duplicate question on top of the expected message.
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("ZACARIAS DA ROCHA"));
    // The dates are reckoned from today, so the ages in the messages hold on whatever day the test
    // runs.
    const QDate hoje = QDate::currentDate();
    const auto data = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    // Each number fails for its own reason. The digits of 123.456.789 call for 09, not 00;
    // 111.111.111-11 has correct check digits but is one digit repeated; the card gives 7 × 15 + 2
    // × 1 = 107, not a multiple of 11, where the ending 5 used elsewhere gives 110. A birth 101
    // years ago is one year too old, and tomorrow's counts as age -1.
    const struct {
        QString campo, texto, mensagem;
    } casos[] = {
        {QStringLiteral("dbeCPF"), QStringLiteral("123.456.789-00"), QStringLiteral("CPF inválido! Verifique.")},
        {QStringLiteral("dbeCPF_"), QStringLiteral("111.111.111-11"), QStringLiteral("CPF inválido! Verifique.")},
        {QStringLiteral("dbeNCARTAO"), QStringLiteral("700000000000002"), QStringLiteral("Número cartão SUS inválido.")},
        {QStringLiteral("dbePIS"), QStringLiteral("12345678901"), QStringLiteral("PIS inválido! Verifique.")},
        {QStringLiteral("dbeDATANASCIMENTO"), data(hoje.addYears(-101)),
         QStringLiteral("Verifique a data de nascimento do paciente! Idade: 101 anos")},
        {QStringLiteral("dbeDATANASCIMENTO"), data(hoje.addDays(1)),
         QStringLiteral("Verifique a data de nascimento do paciente! Idade: -1 anos")},
    };
    for (const auto &c : casos) {
        // The CPF of "Documentação" and the PIS are on that page.
        ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"),
                                 c.campo == u"dbeCPF_" || c.campo == u"dbePIS" ? 2 : 0));
        DigitaESai(c.campo, c.texto);
        Responde(c.mensagem);
        if (!c.campo.startsWith(QStringLiteral("dbeDATA"))) {
            EXPECT_EQ(user->focused(), c.campo) << c.mensagem.toStdString();
        }
    }
    // A hundred years is still an age; the document's value stays for the user to mend.
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 0));
    // This accepted date also stays as the birth for the death checks below, where 101 years ago
    // falls one year before it.
    DigitaESai(QStringLiteral("dbeDATANASCIMENTO"), data(hoje.addYears(-100)));
    EXPECT_FALSE(user->exists(QStringLiteral("MessageBox")));
    // The PIS refused in the loop is still in the dataset: the check warns and returns the focus
    // but does not clear the field.
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("PIS")), QStringLiteral("12345678901"));

    // The death: not after today, not before the birth; a good one marks the death.
    ASSERT_TRUE(user->pick(QStringLiteral("dbcESUS_SITUACAO"), QStringLiteral("Faleceu")));
    // Choosing the situation leads the user to the date it requires, and switches to the page that
    // holds it.
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDTOBITO"));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsDadosPessoais"), QStringLiteral("pgcCadastro")));
    DigitaESai(QStringLiteral("dbeDTOBITO"), data(hoje.addDays(1)));
    Responde(QStringLiteral("A data do óbito não pode ser maior que a data de hoje! Verifique"));
    DigitaESai(QStringLiteral("dbeDTOBITO"), data(hoje.addYears(-101)));
    Responde(QStringLiteral("A data do óbito não pode ser anterior à data de nascimento! Verifique"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDTOBITO"));
    // Yesterday lies between the birth and today, so it passes both limits.
    DigitaESai(QStringLiteral("dbeDTOBITO"), data(hoje.addDays(-1)));
    EXPECT_FALSE(user->exists(QStringLiteral("MessageBox")));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("OBITO")), QStringLiteral("T"));

    // Phones too short to dial are emptied.
    DigitaESai(QStringLiteral("dbeFONE"), QStringLiteral("3232101"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("FONE")), QString());
    // Eight digits are kept where the seven above were emptied. The test asks that something
    // stays, not in which format.
    DigitaESai(QStringLiteral("dbeFONE"), QStringLiteral("32321010"));
    EXPECT_FALSE(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("FONE")).isEmpty());
}

// Codes are completed when the field is left. The search boxes turn any text into a number, while
// the fields of the entry have their own rules, so the two are tested apart.
TEST_F(PatientChecks, SectorCodesArePaddedAndTheStreetGivesItsAddress)
{
    // Written before the screen is opened, so that the screen starts with the setting already in
    // the database.
    Executa(QStringLiteral("UPDATE DADOSMUNICIPIOS SET FLG_LIBERA_SETOR = 'S'"));
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    // The search boxes: a text that is no number reads as 0.
    const struct {
        const char *caixa, *texto, *fica;
    } caixas[] = {{"edSegmento", "1", "01"}, {"edArea", "AB", "0000"}, {"edMicroarea", "7", "07"}, {"edFamilia", "12", "0012"}};
    for (const auto &c : caixas) {
        DigitaESai(QLatin1String(c.caixa), QLatin1String(c.texto));
        EXPECT_EQ(user->text(QLatin1String(c.caixa)), QLatin1String(c.fica)) << c.caixa;
    }
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 1));
    // The fields treat letters differently. The segment and the family refuse them and are
    // emptied, so X also removes the 07 entered before it; the area turns AB into 0000 without a
    // message; the microarea accepts FA as it is. A null message means that none is expected.
    const struct {
        const char *campo, *texto, *fica, *mensagem;
    } setores[] = {
        {"dbeSEGMENTO", "7", "07", nullptr},       {"dbeSEGMENTO", "X", "", "Código inválido"},
        {"dbeAREA", "12", "0012", nullptr},        {"dbeAREA", "AB", "0000", nullptr},
        {"dbeMICROAREA", "FA", "FA", nullptr},     {"dbeMICROAREA", "3", "03", nullptr},
        {"dbeFAMILIA", "AB", "", "Código inválido"}, {"dbeFAMILIA", "45", "0045", nullptr},
    };
    for (const auto &c : setores) {
        DigitaESai(QLatin1String(c.campo), QLatin1String(c.texto));
        if (c.mensagem) {
            Responde(QString::fromUtf8(c.mensagem));
            // The focus returns to the refused field, which is by now empty, as the next check
            // shows.
            EXPECT_EQ(user->focused(), QLatin1String(c.campo));
        }
        EXPECT_EQ(user->text(QLatin1String(c.campo)), QLatin1String(c.fica)) << c.campo << " " << c.texto;
    }

    // A street of the register gives what it has, and that is not typed over; its range
    // bounds the house number.
    DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("ENDERECO")), QStringLiteral("ANCHIETA"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("CD_BAIRRO")), QStringLiteral("00001"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("CEP")), QStringLiteral("13015-904"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("CD_MUNICIPIO")), QStringLiteral("3509502"));
    // The driver refuses to type, which shows that the address is locked while a street of the
    // register is set.
    EXPECT_FALSE(user->type(QStringLiteral("dbeENDERECO"), QStringLiteral("OUTRA RUA")));
    // Street 1 runs from 1 to 999, so 1500 is outside it.
    DigitaESai(QStringLiteral("dbeNUMERO"), QStringLiteral("1500"));
    Responde(QStringLiteral("Número está fora da faixa permitida para esse logradouro!\r\rFaixa: 1 à 999"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNUMERO"));
    // "S/N" is no number and is not held against the range. The 999 that follows shows that the
    // upper limit itself is allowed.
    DigitaESai(QStringLiteral("dbeNUMERO"), QStringLiteral("S/N"));
    DigitaESai(QStringLiteral("dbeNUMERO"), QStringLiteral("999"));
    EXPECT_FALSE(user->exists(QStringLiteral("MessageBox")));
    // A street without a range takes any number.
    DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QStringLiteral("3"));
    // The same field that refused 1500 now takes 99999, so the limit must come from the current
    // street and not linger from the previous one.
    DigitaESai(QStringLiteral("dbeNUMERO"), QStringLiteral("99999"));
    EXPECT_FALSE(user->exists(QStringLiteral("MessageBox")));
    // No street: the address is typed.
    DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QString());
    // Emptying the code unlocks the address that was refused above.
    EXPECT_TRUE(user->type(QStringLiteral("dbeENDERECO"), QStringLiteral("RUA SEM CADASTRO")));
    // An unknown code: the alert, then the street search.
    DigitaESai(QStringLiteral("dbeCD_LOGRADOURO"), QStringLiteral("777"));
    Responde(QStringLiteral("Código de Logradouro Inválido"));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Logradouro"));
    // The search is closed without a choice; the user then returns to the code, which still has to
    // be corrected.
    ASSERT_TRUE(user->closeForm());
    EXPECT_EQ(user->focused(), QStringLiteral("dbeCD_LOGRADOURO"));
}

// Both lists work the same way: a choice opens the fields that belong to it and shuts those of the
// other choices. The test moves from one choice to the next to see both effects.
TEST_F(PatientChecks, TheSituationAndTheNationalityRuleTheirFields)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "5"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // A situation enables its own date.
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeDTOBITO")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeDTMUDANCA")));
    // A move belongs to the home data, so this choice turns to that page, whereas a death turns to
    // the personal data.
    ASSERT_TRUE(user->pick(QStringLiteral("dbcESUS_SITUACAO"), QStringLiteral("Mudou-se")));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsDadosDomicilio"), QStringLiteral("pgcCadastro")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDTMUDANCA"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("dbeDTMUDANCA")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeDTOBITO")));
    // The situation also sets the patient's active mark: "Inativo" writes F, and the return to
    // "ATIVO" below writes T and leaves the death mark at F.
    ASSERT_TRUE(user->pick(QStringLiteral("dbcESUS_SITUACAO"), QStringLiteral("Inativo")));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("ATIVO")), QStringLiteral("F"));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcESUS_SITUACAO"), QStringLiteral("ATIVO")));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("ATIVO")), QStringLiteral("T"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("OBITO")), QStringLiteral("F"));

    // The nationality enables its documents and clears the others.
    ASSERT_TRUE(user->select(QStringLiteral("pgcCadastro"), 2));
    // "Brasileiro" comes first so that the birthplace can be filled in; without a value there, the
    // clearing checked next would prove nothing.
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_NACIONALIDADE"), QStringLiteral("Brasileiro")));
    DigitaESai(QStringLiteral("dbeMUNNASCTO"), QStringLiteral("3509502"));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_NACIONALIDADE"), QStringLiteral("Estrangeiro")));
    // The value is removed as well as the field disabled, so a foreigner cannot be saved with a
    // Brazilian birthplace left from the earlier choice.
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("MUNNASCTO")), QString());
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeMUNNASCTO")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("dbeCD_NACIONALIDADE")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("dbeDTCHEGADABRASIL")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbePORTNATURA")));
    // Naturalised and foreign patients are told apart: the first has dbePORTNATURA open and the
    // arrival date shut, the second the reverse.
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_NACIONALIDADE"), QStringLiteral("Naturalizado")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("dbePORTNATURA")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeDTCHEGADABRASIL")));
}

} // namespace
} // namespace shelltest
