// The patient's histories through the test driver, as the administrator opens them from the
// patient screen's "Historico" menu (and the household register's "Endereços") on the
// default run's histories (db/demo/30-historicos.sql): what each lists and in which order,
// the next pickup of a medicine, the future-appointments filter and its preferences, the
// address history of a patient and of a household, the prints with their footer time, and
// what a typed patient number may be.

#include "tela_paciente_fixture.h"

#include "patients/f_paciente_historico_agendas.h"
#include "patients/u_numero_paciente.h"
#include "patients/u_proxima_retirada.h"
#include "platform/web/session.h"
#include "reports/f_relatorios.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace shelltest {
namespace {

// Extends the patient screen's fixture with the steps these tests share. AbreHistorico must come
// first, since it signs in, finds the patient and leaves the history screen on top; Linhas then
// reads its grids, and Gerenciador and RodapeEntre check its layout entry and its print. Expected
// dates are built with Dia as offsets from today, so the rows compared with them have to be dated
// relative to the day of the run as well.
class Historicos : public TelaPaciente {
protected:
    QStringList Demonstracao() const override
    {
        // The scripts are added to the base list instead of replacing it, because the tests also
        // rely on the patients the base screen loads. The household and floating-patient tests at
        // the end need the two middle ones.
        return TelaPaciente::Demonstracao() +
            QStringList{QStringLiteral("db/demo/27-domicilios.sql"),
                        QStringLiteral("db/demo/27-flutuantes-unificacao.sql"),
                        QStringLiteral("db/demo/30-historicos.sql")};
    }
    // The patient screen on patient Numero, and the history entry Item of its menu shown.
    void AbreHistorico(const QString &Numero, const QString &Item, const QString &Tela)
    {
        // An ASSERT inside a helper only leaves that helper, so each nested call is wrapped to
        // stop here too. Callers have to wrap AbreHistorico in the same way, or they would go on
        // with the wrong screen on top.
        ASSERT_NO_FATAL_FAILURE(AbrePacientes());
        ASSERT_NO_FATAL_FAILURE(PesquisaPor({{QStringLiteral("edPaciente"), Numero}}));
        // The menu acts on the patient the screen is showing, so the search above has to come
        // before it.
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmHistorico"), Item));
        // If the entry opens nothing, the last message of the screen is printed with the failure
        // and usually tells why.
        ASSERT_EQ(user->topForm(), Tela) << user->lastMessage().toStdString();
    }
    // The grid's rows, the columns given (by position) joined by "|".
    QStringList Linhas(const QString &Grade, std::initializer_list<int> Colunas) const
    {
        QStringList linhas;
        for (const QStringList &r : user->gridRows(Grade)) {
            QStringList celulas;
            // QStringList::value gives an empty text for a position that does not exist, so a grid
            // with fewer columns shows up as an empty cell in the comparison instead of stopping
            // the run.
            for (int c : Colunas)
                celulas << r.value(c);
            linhas << celulas.join(u'|');
        }
        return linhas;
    }
    // "Layout" of the screen on top: the layout manager's origin and title ("" when it did not open).
    QString Gerenciador()
    {
        // The second topForm() is asked after the click, so it sees the manager if it opened. When
        // the click is refused the condition ends there, and the empty result makes the caller's
        // comparison fail.
        if (!user->click(user->topForm() + QStringLiteral(".btnLayout")) || user->topForm() != u"frmRelatorios")
            return {};
        QString aberto;
        // The block fills aberto by reference and aberto is returned below, so the block has to
        // have finished when NaSessao returns.
        NaSessao([&] {
            // The cast yields null for the forms of other classes, which are passed over; the
            // history screen itself is still open under the manager.
            for (web::Form *f : web::Session::current()->openForms())
                if (auto *g = dynamic_cast<TfrmRelatorios *>(f))
                    aberto = g->_Origem + u'|' + g->_DescricaoRelatorio;
        });
        // Closed again so that the history screen is back on top for the caller's next step.
        user->closeForm(QStringLiteral("frmRelatorios"));
        return aberto;
    }
    // Negative offsets lie in the past: on 10/03/2025, Dia(-20) is 18/02/2025. The format is the
    // one the grids and fields show, so the results compare as plain text.
    static QString Dia(int Dias) { return QDate::currentDate().addDays(Dias).toString(QStringLiteral("dd/MM/yyyy")); }
    // "Emitido em" of a print read back: the moment it names lies between the two given.
    static void RodapeEntre(const QString &Texto, const QDateTime &Antes, const QDateTime &Depois)
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Emitido em (\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d)")).match(Texto);
        // Without a match the captured text would be empty and both comparisons below would say
        // nothing useful, so the check ends here and shows the whole print.
        ASSERT_TRUE(m.hasMatch()) << Texto.toStdString();
        const QDateTime emitido = QDateTime::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // The footer has whole seconds only. A print begun at 10:00:05.700 may read 10:00:05,
        // which is earlier than Antes; taking the 700 ms off the lower bound lets it pass. The
        // upper bound needs no such change, as cutting the fraction only makes the printed time
        // earlier.
        EXPECT_GE(emitido, Antes.addMSecs(-Antes.time().msec())) << m.captured(1).toStdString();
        EXPECT_LE(emitido, Depois) << m.captured(1).toStdString();
    }
};

// Checks the parser of typed numbers against a table. A refusal comes back as an empty optional,
// which value_or(0) turns into 0; that is unambiguous because 0 itself is among the refused texts.
TEST(PatientNumber, OnlyAWholeNumberAboveZeroIsAPatient)
{
    // Spaces around the number are allowed, but not inside it, and neither a sign, a fraction nor
    // an exponent is read. The limit is that of a signed 32-bit integer: 2147483647 passes and
    // 2147483648 is refused, although the qint64 result could hold it.
    const struct {
        const char *texto;
        qint64 numero; // 0: refused
    } casos[] = {{"12", 12},
                 {" 12 ", 12},
                 {"1000001", 1000001},
                 {"12a", 0},
                 {"1.5", 0},
                 {"-3", 0},
                 {"+3", 0},
                 {"0", 0},
                 {"", 0},
                 {"1e3", 0},
                 {"2147483648", 0},
                 {"12 3", 0},
                 {"2147483647", 2147483647}};
    for (const auto &c : casos)
        EXPECT_EQ(NumeroPaciente(QLatin1String(c.texto)).value_or(0), c.numero) << c.texto;
    // The message quotes the text without its outer spaces.
    EXPECT_EQ(MensagemNumeroInvalido(QStringLiteral(" 12a ")), QStringLiteral("Número de paciente inválido: 12a"));
}

// The dose divides the quantity, and the rounded result is added to the pickup date. 30 / 2 gives
// 15 days, so 1 March becomes 16 March. The halves show the rounding: 5 / 2 = 2.5 goes down to 2
// (3 March) while 7 / 2 = 3.5 goes up to 4 (5 March). Other fractions go to the nearest day: 10 /
// 3 gives 3 and 11 / 3 gives 4.
TEST(NextPickup, QuantityOverDailyDoseInWholeDaysHalvesToEven)
{
    const QDate primeiroDeMarco(2025, 3, 1);
    const struct {
        double quantidade;
        std::optional<double> dose;
        const char *proxima;
    } casos[] = {{30, 2, "16/03/2025"}, {30, 1, "31/03/2025"}, {5, 2, "03/03/2025"}, {7, 2, "05/03/2025"},
                 {10, 3, "04/03/2025"}, {11, 3, "05/03/2025"}, {30, 0, "???"},       {30, std::nullopt, "???"},
                 {30, -1, "???"},       {0, 2, "01/03/2025"}};
    // The -99 only marks a missing dose in the failure text; the function under test receives the
    // empty optional.
    for (const auto &c : casos)
        EXPECT_EQ(ProximaRetirada(primeiroDeMarco, c.quantidade, c.dose), QLatin1String(c.proxima))
            << c.quantidade << " / " << c.dose.value_or(-99);
}

TEST(AppointmentWeekday, ThreeLettersFromSundayToSaturday)
{
    // 3 March 2024 was a Sunday. Qt numbers the weekdays from Monday as 1 to Sunday as 7, so
    // starting on Sunday covers the point where that numbering and this list differ.
    const QDate domingo(2024, 3, 3);
    const char *const dias[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TfrmPaciente_Historico_Agendamento::DiaSemana(domingo.addDays(i)), QLatin1String(dias[i]));
    // A null date has no weekday and gives an empty text, not one of the seven names.
    EXPECT_EQ(TfrmPaciente_Historico_Agendamento::DiaSemana(QDate()), QString());
}

TEST_F(Historicos, AttendancesListEveryRecordNewestFirstAndPrintWithTheFooterTime)
{
    ASSERT_NO_FATAL_FAILURE(AbreHistorico(QStringLiteral("1"), QStringLiteral("mnuAtendimentos"),
                                          QStringLiteral("frmPaciente_Historico_Fichas")));
    // Handed over by the patient screen: that patient, no other.
    EXPECT_EQ(user->text(QStringLiteral("frmPaciente_Historico_Fichas.edNome")),
              QStringLiteral("JOSE CARLOS DE OLIVEIRA"));
    // The number and its search button are locked because the patient came with the call. The same
    // screen opened by itself leaves the number open, as
    // ATypedNumberIsCheckedBeforeAnyListAndAnUnknownOneOpensTheSearch checks.
    EXPECT_FALSE(user->isEnabled(QStringLiteral("frmPaciente_Historico_Fichas.edPaciente")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnBusca_Paciente")));
    // Columns 0, 1 and 3 are the kind of record, its date and the professional. The five dates all
    // differ, so the order expected here depends on the date alone.
    EXPECT_EQ(Linhas(QStringLiteral("dbgLista"), {0, 1, 3}),
              (QStringList{"FA|" + Dia(-20) + "|MARCOS VINICIUS TEIXEIRA", "PROD|" + Dia(-30) + "|RENATA ALVES MOREIRA",
                           "OUTRO|" + Dia(-45) + "|RENATA ALVES MOREIRA", "FA|" + Dia(-60) + "|RENATA ALVES MOREIRA",
                           "INTER|" + Dia(-90) + "|MARCOS VINICIUS TEIXEIRA"}));
    // The attendance he missed in teal; the others as the grid draws them.
    EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), 0, 0, "c").toLower(), QStringLiteral("#008080"));
    // An empty style means that the cell carries no colour of its own.
    EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), 1, 0, "c"), QString());
    EXPECT_EQ(Legendas(), QStringList());

    // The two times enclose the print as closely as possible, since RodapeEntre accepts any footer
    // between them.
    const QDateTime antes = QDateTime::currentDateTime();
    const QString pdf = Imprime();
    const QDateTime depois = QDateTime::currentDateTime();
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = Texto(pdf);
    // The expected texts hold accents as UTF-8 bytes, hence fromUtf8 below; read as Latin-1,
    // "Histórico" would not match the print.
    for (const char *esperado : {"Histórico de Atendimentos", "Paciente: JOSE CARLOS DE OLIVEIRA",
                                 "HEMOCENTRO MUNICIPAL", "MARCOS VINICIUS TEIXEIRA", "CARDIOLOGIA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    ASSERT_NO_FATAL_FAILURE(RodapeEntre(texto, antes, depois));
    // The origin "LISFAPAC" is the key under which a stored layout for this list is looked up; the
    // next test stores one under it.
    EXPECT_EQ(Gerenciador(), QStringLiteral("LISFAPAC|Histórico de Atendimentos do Paciente"));
}

// The user's stored default layout of "LISFAPAC" prints instead of the built-in one, and
// its label pplbPaciente gets the patient's name.
TEST_F(Historicos, AStoredAttendanceLayoutPrintsWithThePatientsName)
{
    // The layout has to be stored before the print that picks it up. It is bound as a parameter,
    // so the quotes in the XML need no escaping in the SQL.
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, LAYOUT, FLG_PADRAO) "
                           "VALUES ('FICHAS_CASA', 'FICHAS DA CASA', 'LISFAPAC', :L, 'S')"),
            {{QStringLiteral("L"), QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<bsreport version="1" name="repLista" mainPipeline="ppLista">
  <page paper="A4"/>
  <band kind="title" height="8">
    <label name="pplbPaciente" left="0" top="0" width="190" height="5">NOME AQUI</label>
  </band>
  <band kind="detail" height="6">
    <label name="lblCasa" left="0" top="0" width="50" height="5">LAYOUT DA CASA</label>
    <dataText name="txtTipo" left="60" top="0" width="40" height="5" field="TIPO"/>
  </band>
</bsreport>)")}});
    ASSERT_NO_FATAL_FAILURE(AbreHistorico(QStringLiteral("1"), QStringLiteral("mnuAtendimentos"),
                                          QStringLiteral("frmPaciente_Historico_Fichas")));
    const QString texto = Texto(Imprime());
    // The title band prints once and the detail band once per record, so the name is followed by
    // one line for each attendance. FA and PROD are the first two kinds in the order the grid
    // shows them.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("JOSE CARLOS DE OLIVEIRA\nLAYOUT DA CASA FA\nLAYOUT DA CASA PROD")))
        << texto.toStdString();
    // The label's own text has to be replaced by the name, not printed beside it.
    EXPECT_FALSE(texto.contains(QStringLiteral("NOME AQUI"))) << texto.toStdString();
}

TEST_F(Historicos, MedicinesShowTheNextPickupAndPrintTheirList)
{
    ASSERT_NO_FATAL_FAILURE(AbreHistorico(QStringLiteral("1"), QStringLiteral("mnuMedicamentos"),
                                          QStringLiteral("frmPaciente_Historico_Produtos")));
    // Date, medicine, daily dose, next pickup; the newest first, then by name.
    EXPECT_EQ(Linhas(QStringLiteral("dbgLista"), {0, 1, 6}),
              (QStringList{Dia(-10) + "|ACIDO FOLICO 5MG|???", Dia(-40) + "|ACIDO FOLICO 5MG|" + Dia(-10),
                           Dia(-40) + "|SULFATO FERROSO 40MG|" + Dia(-25)}));
    // A prescriber from outside is named as typed.
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgLista")).value(0).value(10),
              QStringLiteral("CLAUDIO ROCHA (PARTICULAR)"));
    EXPECT_EQ(Legendas(), QStringList());
    const QString pdf = Imprime();
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = Texto(pdf);
    for (const char *esperado : {"Histórico de Medicamentos Retirados", "Paciente: JOSE CARLOS DE OLIVEIRA",
                                 "SULFATO FERROSO 40MG", "SF1187", "Emitido em"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // This list has an origin of its own, so a layout stored for the attendances does not serve
    // it.
    EXPECT_EQ(Gerenciador(), QStringLiteral("LISPRODPAC|Histórico de Medicamentos Retirados"));
}

TEST_F(Historicos, ATypedNumberIsCheckedBeforeAnyListAndAnUnknownOneOpensTheSearch)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // Opened by class name with no patient handed over, which is why the number can be typed here.
    ASSERT_NO_FATAL_FAILURE(
        Abre(QStringLiteral("TfrmPaciente_Historico_Fichas"), 0, QStringLiteral("frmPaciente_Historico_Fichas")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("edPaciente")));
    EXPECT_EQ(user->focused(), QStringLiteral("edPaciente"));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    Responde(QStringLiteral("Primeiro informe o Paciente!"));
    // The text is judged as a whole: "1 OR 1=1" must not be read as patient 1, whose attendances
    // would then fill the grid. The grid is therefore checked to be empty after each refusal.
    for (const char *ruim : {"1 OR 1=1", "3.5", "-1"}) {
        // The check runs when the field is left, so typing alone would not bring the message.
        DigitaESai(QStringLiteral("edPaciente"), QLatin1String(ruim));
        Responde(QStringLiteral("Número de paciente inválido: ") + QLatin1String(ruim));
        EXPECT_TRUE(user->gridRows(QStringLiteral("dbgLista")).isEmpty()) << ruim;
    }
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    Responde(QStringLiteral("Não há dados para impressão!"));
    // Unknown: told, and the search opens without its buttons of new patients and forms.
    DigitaESai(QStringLiteral("edPaciente"), QStringLiteral("999"));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Paciente não encontrado!"));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Paciente"));
    for (const char *botao : {"btnNovo", "btnNovoFlutuante", "btnFichaCadastral", "btnTrocarProntuario"})
        EXPECT_FALSE(user->isVisible(QStringLiteral("frmPesq_Paciente.") + QLatin1String(botao))) << botao;
    ASSERT_TRUE(user->closeForm(QStringLiteral("frmPesq_Paciente")));
    // A message may still be waiting once the search is closed. It is answered only if it is
    // there, since the steps below need the history screen free.
    if (user->exists(QStringLiteral("MessageBox")))
        ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    // A patient with nothing recorded: an empty list, nothing to print.
    DigitaESai(QStringLiteral("edPaciente"), QStringLiteral("2"));
    EXPECT_EQ(user->text(QStringLiteral("edNome")), QStringLiteral("ANA BEATRIZ DE OLIVEIRA"));
    EXPECT_EQ(user->text(QStringLiteral("edNascimento")), QStringLiteral("02/07/1998"));
    EXPECT_TRUE(user->gridRows(QStringLiteral("dbgLista")).isEmpty());
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    Responde(QStringLiteral("Não há dados para impressão!"));
    // One row for patient 3 shows that the screen still lists after the refusals and the empty
    // result, so the empty grids above were not just a list that had stopped loading.
    DigitaESai(QStringLiteral("edPaciente"), QStringLiteral("3"));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgLista")).size(), 1);
}

TEST_F(Historicos, AppointmentsFilterFromTodayAndTheUsersChoicesComeBack)
{
    ASSERT_NO_FATAL_FAILURE(AbreHistorico(QStringLiteral("1"), QStringLiteral("mnuAgendamentos"),
                                          QStringLiteral("frmPaciente_Historico_Agendamento")));
    // Never chosen: every appointment, the newest first; the referral an appointment took
    // up is not listed again.
    EXPECT_FALSE(user->properties(QStringLiteral("cbFuturos")).value("checked").toBool());
    // The weekday is taken from the screen's own function because the dates move with the day of
    // the run; its letters are checked against fixed dates in AppointmentWeekday.
    EXPECT_EQ(Linhas(QStringLiteral("dbgConsultas"), {0, 1, 6}),
              (QStringList{TfrmPaciente_Historico_Agendamento::DiaSemana(QDate::currentDate().addDays(30)) + "|" +
                               Dia(30) + "|MARCOS VINICIUS TEIXEIRA",
                           TfrmPaciente_Historico_Agendamento::DiaSemana(QDate::currentDate()) + "|" + Dia(0) +
                               "|RENATA ALVES MOREIRA",
                           TfrmPaciente_Historico_Agendamento::DiaSemana(QDate::currentDate().addDays(-30)) + "|" +
                               Dia(-30) + "|MARCOS VINICIUS TEIXEIRA"}));
    EXPECT_EQ(Linhas(QStringLiteral("dbgEncaminhamentos"), {0, 2, 6}),
              (QStringList{Dia(-5) + "|AMBULATORIO DE ESPECIALIDADES|CONSULTA EM CARDIOLOGIA",
                           Dia(-25) + "|CENTRO DE DIAGNOSTICO POR IMAGEM|ULTRASSONOGRAFIA DE ABDOMEN TOTAL"}));
    EXPECT_EQ(Legendas(), QStringList());
    // Today's appointment is a future one; last month's is not.
    ASSERT_TRUE(user->check(QStringLiteral("cbFuturos"), true));
    // Entry 0 of the order puts the oldest first, which turns both lists round.
    ASSERT_TRUE(user->select(QStringLiteral("cbOrdem"), 0));
    EXPECT_EQ(Linhas(QStringLiteral("dbgConsultas"), {1}), (QStringList{Dia(0), Dia(30)}));
    // The filter leaves the referrals alone: both lie in the past and both stay, only in the other
    // order.
    EXPECT_EQ(Linhas(QStringLiteral("dbgEncaminhamentos"), {0}), (QStringList{Dia(-25), Dia(-5)}));
    ASSERT_TRUE(user->click(QStringLiteral("frmPaciente_Historico_Agendamento.btnCancelar")));
    // Leaving through the cancel button still keeps the choices. The order is stored as the
    // position in its list, here 0.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT OPCAO, VALOR FROM USUARIO_PREFERENCIA WHERE TELA = 'PACIENTE_AGENDA' "
                                      "ORDER BY OPCAO")),
              (QStringList{"MOSTRAR_FUTUROS|TRUE", "ORDEM|0"}));
    // The next time, as the user left it.
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmHistorico"), QStringLiteral("mnuAgendamentos")));
    // Neither control is touched after reopening, so the filtered and ordered list below can only
    // come from the stored choices.
    EXPECT_TRUE(user->properties(QStringLiteral("cbFuturos")).value("checked").toBool());
    EXPECT_EQ(user->properties(QStringLiteral("cbOrdem")).value("index").toInt(), 0);
    EXPECT_EQ(Linhas(QStringLiteral("dbgConsultas"), {1}), (QStringList{Dia(0), Dia(30)}));
}

TEST_F(Historicos, AddressHistoryOfAPatientAndOfAHousehold)
{
    ASSERT_NO_FATAL_FAILURE(AbreHistorico(QStringLiteral("1"), QStringLiteral("mnuEnderecos"),
                                          QStringLiteral("frmPaciente_Historico_Endereco")));
    EXPECT_EQ(user->properties(QStringLiteral("frmPaciente_Historico_Endereco")).value("text").toString(),
              QStringLiteral(" .: Histórico de Endereços do Paciente"));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnPaciente")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnFamilia")));
    EXPECT_EQ(user->text(QStringLiteral("dbePacSETOR_ATUAL")), QStringLiteral("01-0001-01-0001"));
    EXPECT_EQ(user->text(QStringLiteral("dbePacENDERECO_ATUAL")), QStringLiteral("AV. ANCHIETA, 100"));
    // Newest change first; every row is his, so no patient column.
    EXPECT_EQ(
        Linhas(QStringLiteral("dbgLista"), {0, 2, 3}),
        (QStringList{Dia(-200) + "|01-0002-03-0007|AV. HEITOR PENTEADO, 400", Dia(-700) + "||RUA MARIA MONTEIRO, 12"}));
    // The current address dates from the newest change, so this equals the date of the first row.
    EXPECT_EQ(user->text(QStringLiteral("dbeDESDE_ATUAL")), Dia(-200));
    EXPECT_EQ(Legendas(), QStringList());
    // Escape on the grid closes the history and returns to the patient screen, which the next
    // search needs on top.
    ASSERT_TRUE(user->pressKey(QStringLiteral("dbgLista"), web::Key::Escape));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmPaciente"));

    // Never moved: one row, the current address since the registration.
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{QStringLiteral("edPaciente"), QStringLiteral("3")}}));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmHistorico"), QStringLiteral("mnuEnderecos")));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgLista")).size(), 1);
    EXPECT_EQ(user->text(QStringLiteral("dbePacENDERECO_ATUAL")), QStringLiteral("RUA MARIA MONTEIRO, 850"));
    // A fixed date, unlike the others: it is the registration, not an offset from today.
    EXPECT_EQ(user->text(QStringLiteral("dbeDESDE_ATUAL")), QStringLiteral("03/05/2021"));
    // Both screens are closed in turn before the household register is opened.
    ASSERT_TRUE(user->click(QStringLiteral("btnOK")));
    ASSERT_TRUE(user->click(QStringLiteral("frmPaciente.btnSair")));

    // The household register's "Endereços": every member's changes in that family.
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmDomicilio"), 0, QStringLiteral("frmDomicilio")));
    ASSERT_TRUE(user->isVisible(QStringLiteral("frmDomicilio.btnHistorico")));
    // With no micro-area there is no family to list, so the button answers with a message and
    // opens nothing.
    ASSERT_TRUE(user->click(QStringLiteral("frmDomicilio.btnHistorico")));
    Responde(QStringLiteral("Informe uma microárea!"));
    DigitaESai(QStringLiteral("edMicroArea"), QStringLiteral("02"));
    DigitaESai(QStringLiteral("edFamilia"), QStringLiteral("0001"));
    ASSERT_TRUE(user->click(QStringLiteral("frmDomicilio.btnHistorico")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPaciente_Historico_Endereco"));
    EXPECT_EQ(user->properties(QStringLiteral("frmPaciente_Historico_Endereco")).value("text").toString(),
              QStringLiteral(" .: Histórico de Endereços da Família"));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnFamilia")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnPaciente")));
    EXPECT_EQ(user->text(QStringLiteral("dbeFamENDERECO_ATUAL")), QStringLiteral("ESTRADA DO SITIO BOA VISTA, 12"));
    // The family's grid has the member's name in column 2, so the address stands in column 4 and
    // not in column 3 as in the patient's own history.
    EXPECT_EQ(Linhas(QStringLiteral("dbgLista"), {2, 4}),
              (QStringList{"LUCIA HELENA RIBEIRO|RUA BARAO DE JAGUARA, 1020",
                           "FRANCISCO RIBEIRO LIMA|RUA BARAO DE JAGUARA, 1020"}));
    EXPECT_EQ(Legendas(), QStringList());
}

// The entry chosen here opens the medicine history, the same screen the patient register uses,
// with the floating patient handed over.
TEST_F(Historicos, TheFloatingPatientsHistoryMenuOpensTheirAttendances)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmPaciente_Flutuante"), 0, QStringLiteral("frmPaciente_Flutuante")));
    // The number field used next is on the second page.
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    DigitaESai(QStringLiteral("edPaciente"), QStringLiteral("1000001"));
    ASSERT_TRUE(user->isVisible(QStringLiteral("frmPaciente_Flutuante.btnHistorico")));
    // This register's menu has the same name as the patient screen's, but its entry is called
    // Medicamentos1 and not mnuMedicamentos.
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmHistorico"), QStringLiteral("Medicamentos1")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPaciente_Historico_Produtos")) << user->lastMessage().toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("dbgLista"), {1, 6}), (QStringList{"SULFATO FERROSO 40MG|" + Dia(11)}));
}

} // namespace
} // namespace shelltest
