// The donation screen on the demo's donations (unit 1: 1 confirmed, 2 prevented, 3 no-show,
// 4 scheduled and overdue, 5 scheduled in 15 days), in the administrator's session at unit
// 1: from the menu, from the donor register's "Nova Doação" (Tag 20) and from a double click
// on the donor's history (Tag 10); the situations and their next date, the checks and
// questions of the save, the confirm page, another unit's donation and two sessions
// confirming one donation.

#include "doadores_fixture.h"

#include "bloodbank/f_doacao.h"
#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/data/field.h"

#include <QDate>

namespace shelltest {
namespace {

// Drives the donation screen as an operator would and compares what it shows with what the
// database then holds. The tests act through user, answer the screen's dialogs with Responde and
// read the rows back with Doacoes, whose order by unit and number puts donation 5 of unit 1 at
// index 4. The helpers hold the openings several tests share. NovaDoacao and AbreConfirmacao use
// ASSERT_ in a void function, which ends only the helper, so their callers wrap them in
// ASSERT_NO_FATAL_FAILURE to stop the test as well.
class Donations : public DoadoresTest {
protected:
    // "Inserir" with the donor's code and the date typed.
    void NovaDoacao(const QString &Doador, const QString &Data)
    {
        // Leaves the screen in insert mode with nothing saved, so the caller has to finish with
        // btnSalvar or btnCancelar before it inserts again. The situation is not touched and keeps
        // the screen's default.
        ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
        EXPECT_EQ(user->focused(), QStringLiteral("dbeDT_DOACAO"));
        ASSERT_TRUE(user->type(QStringLiteral("dbeCD_DOADOR"), Doador));
        ASSERT_TRUE(user->type(QStringLiteral("dbeDT_DOACAO"), Data));
    }
    // The confirm page of the donation the list shows.
    void AbreConfirmacao(const QString &Numero)
    {
        // The number search narrows the list to this one donation, which makes it the row
        // btnConfirmar acts on.
        PesquisaDoacoes(Numero);
        ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
        ASSERT_TRUE(NaPagina(QStringLiteral("tsConfirma")));
    }
    // The donor register on the demo donor, its history as the grid shows it ("Sit.|Data").
    void AbreDoadorDemo()
    {
        AbreDoadores();
        PesquisaDoadores(QStringLiteral("JOSE"));
        // The detail panel appears only for a donor with donations, so its visibility shows that
        // the search landed on the right donor and that the history can be read.
        ASSERT_TRUE(user->isVisible(QStringLiteral("pnDetalhe")));
    }
    // The next date of the donation being edited, as the row holds it.
    QString Proxima()
    {
        // The lambda fills this variable by reference, so the value is there once NaSessao
        // returns. A null field becomes an empty string, which lets the callers compare "no date"
        // with "". The local name does not hide the namespace in data::Field, because a lookup
        // before :: ignores variables.
        QString data;
        NaSessao([&] {
            const data::Field *proxima = dmBS()->cdsDoacao->fieldByName(QStringLiteral("DT_PROXIMA"));
            data = proxima->isNull() ? QString() : proxima->asDate().toString(QStringLiteral("dd/MM/yyyy"));
        });
        return data;
    }
    int LinhaDoHistorico(const QString &Data)
    {
        // Column 1 holds the date as dd/MM/yyyy; column 0 is the situation's picture. The first
        // match from the top is returned, and -1 when there is none, which callers must rule out
        // before they use the index as a row.
        const QList<QStringList> linhas = user->gridRows(QStringLiteral("dbgDoacoes"));
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).at(1) == Data)
                return i;
        return -1;
    }
};

TEST_F(Donations, ANewDonationIsPreventedUntilToldAndNeedsItsReason)
{
    AbreDoacoes();
    EXPECT_EQ(user->text(QStringLiteral("frmDoacoes")), QStringLiteral(".: Controle de Doações"));
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_EQ(user->text(QStringLiteral("edData2")), Dia(0, "dd/MM/yyyy"));
    // Digits are not format letters to QDate::toString, so "01" is copied as it stands and the
    // expected text is the first day of the current month.
    EXPECT_EQ(user->text(QStringLiteral("edData1")), QDate::currentDate().toString(QStringLiteral("01/MM/yyyy")));

    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // Saving right after the insert reaches the donor check first, although the reason for the
    // default situation is missing too.
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Informe o doador!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeCD_DOADOR"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_DOADOR"), QStringLiteral("2")));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("MARIA APARECIDA LIMA"));
    // The new row starts as prevented, the one situation seen here to demand a reason. A save
    // without choosing anything is therefore stopped a second time.
    EXPECT_EQ(user->text(QStringLiteral("dbcFLG_SITUACAO")), QStringLiteral("Impedida"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Informe o motivo pelo qual a doação foi \"impedida\" !"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeOBSERVACAO"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeOBSERVACAO"), QStringLiteral("pressao alta")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // Number 6 follows the demo's five. The date was never typed, so today is the default; the
    // next date stays null because no confirmation worked one out; and the reason typed in small
    // letters is stored in capitals.
    EXPECT_EQ(Doacoes(true), QStringList{"1|6|" + Dia(0) + "|2|I|<null>|PRESSAO ALTA"});
    // The list was empty: it now holds the saved number.
    EXPECT_EQ(user->text(QStringLiteral("edCodigoReq")), QStringLiteral("6"));
    EXPECT_EQ(Lista().size(), 1);
}

TEST_F(Donations, TheNextDateFollowsTheDonorsSexWhenTheSituationIsChosen)
{
    AbreDoacoes();
    // The expected dates count from 01/03/2026: 60 days is 30 to reach 31/03 and 30 more to 30/04,
    // and 90 days ends on 30/05. The flag says whether the next date's field and label are shown.
    const struct {
        const char *doador, *situacao, *proxima;
        bool mostra;
    } casos[] = {
        {"1", "Confirmada", "30/04/2026", true}, // a man: 60 days
        {"2", "Confirmada", "30/05/2026", true}, // a woman: 90 days
        {"5", "Confirmada", "30/05/2026", true}, // no sex: 90 days
        {"1", "Impedida", "", true},             // a date may be typed
        {"1", "Agendada", "", false},
        {"1", "Não Compareceu", "", false},
    };
    for (const auto &c : casos) {
        ASSERT_NO_FATAL_FAILURE(NovaDoacao(QLatin1String(c.doador), QStringLiteral("01/03/2026")));
        // Confirmada is picked first so that a next date is already filled in. The cases that
        // expect an empty date then prove that the second pick clears it, and not merely that it
        // was never set.
        ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_SITUACAO"), QStringLiteral("Confirmada")));
        ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_SITUACAO"), QString::fromUtf8(c.situacao)));
        // A hidden picker's text stays on the server: the row's value is read there.
        EXPECT_EQ(Proxima(), QLatin1String(c.proxima)) << c.doador << c.situacao;
        EXPECT_EQ(user->isVisible(QStringLiteral("dbeDT_PROXIMA")), c.mostra) << c.situacao;
        EXPECT_EQ(user->isVisible(QStringLiteral("lblProxima")), c.mostra) << c.situacao;
        // Nothing of a case is saved, which leaves number 6 free for the save at the end of the
        // test.
        ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    }
    // Worked out when chosen: a later change of the date leaves it.
    ASSERT_NO_FATAL_FAILURE(NovaDoacao(QStringLiteral("1"), QStringLiteral("01/03/2026")));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_SITUACAO"), QStringLiteral("Confirmada")));
    // Nine days later than the date the rule used: worked out again, the next date would be
    // 09/05/2026, so 30/04/2026 shows that the value was kept.
    ASSERT_TRUE(user->type(QStringLiteral("dbeDT_DOACAO"), QStringLiteral("10/03/2026")));
    EXPECT_EQ(user->text(QStringLiteral("dbeDT_PROXIMA")), QStringLiteral("30/04/2026"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Doacoes(true), QStringList{"1|6|2026-03-10|1|C|2026-04-30|<null>"});
}

// Each inapt donor gets the one question of the donor's own state; No stops the save.
TEST_F(Donations, ConfirmingForAnInaptDonorAsksOnce)
{
    AbreDoacoes();
    const struct {
        const char *doador, *pergunta;
    } casos[] = {
        {"4", "Atualmente este doador está INAPTO. Deseja continuar mesmo assim?"},
        {"3", "Este doador está \"temporariamento\" INAPTO. Deseja continuar mesmo assim?"},
    };
    // The highest number so far, starting from the demo's five, so numero - 5 is the count of new
    // donations. For the first donor it is 0 after No and 1 after Sim; for the second it is 1 and
    // then 2. EXPECT_EQ evaluates its arguments once, so the increment inside it is sound.
    int numero = 5;
    for (const auto &c : casos) {
        ASSERT_NO_FATAL_FAILURE(NovaDoacao(QLatin1String(c.doador), Dia(0, "dd/MM/yyyy")));
        ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_SITUACAO"), QStringLiteral("Confirmada")));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        Responde(QString::fromUtf8(c.pergunta), QStringLiteral("Não"));
        EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
        // After No the row must still be in edit, because the next save repeats the same donation
        // and not a fresh insert.
        EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
        EXPECT_EQ(Doacoes(true).size(), numero - 5);
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        Responde(QString::fromUtf8(c.pergunta), QStringLiteral("Sim"));
        Responde(QStringLiteral("Registro salvo com sucesso!"));
        EXPECT_EQ(Doacoes(true).size(), ++numero - 5);
    }
    // A fit donor is asked nothing.
    ASSERT_NO_FATAL_FAILURE(NovaDoacao(QStringLiteral("2"), Dia(0, "dd/MM/yyyy")));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_SITUACAO"), QStringLiteral("Confirmada")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
}

TEST_F(Donations, TheSearchKeepsToTheUnitAndANumberListSetsTheOtherCriteriaAside)
{
    // Donor 2's donation of today, scheduled in unit 2. It matches the later searches by name and
    // by period, so only the unit can keep it out of their results.
    Executa(QStringLiteral("INSERT INTO BS_DOACAO (CD_UNIDADE, CD_DOACAO, DT_DOACAO, CD_DOADOR, FLG_SITUACAO) "
                           "VALUES (2, 1, CURRENT_DATE, 2, 'A')"));
    AbreDoacoes();
    const auto numeros = [this] {
        // A line of the list joins its columns with a bar. The donation's number is the second
        // one, after the picture.
        QStringList n;
        for (const QString &linha : Lista())
            n << linha.section(u'|', 1, 1);
        return n;
    };
    // These two criteria would exclude both donations asked for below: the demo's belong to JOSE,
    // and donation 1 is confirmed. Finding them shows that the number list overrides the rest.
    ASSERT_TRUE(user->type(QStringLiteral("edPaciente"), QStringLiteral("MARIA")));
    ASSERT_TRUE(user->pick(QStringLiteral("cbStatus"), QStringLiteral("Agendadas")));
    // The "x" is no number and is dropped without a message, while the blank before the 4 does no
    // harm.
    PesquisaDoacoes(QStringLiteral("1, 4,x"));
    EXPECT_EQ(numeros(), (QStringList{"1", "4"}));
    EXPECT_EQ(user->text(QStringLiteral("edPaciente")), QString());
    bool semDatas = false;
    // Emptiness is asked of the pickers on the server, since the text of an empty date picker may
    // still read as a date.
    NaSessao([&] { semDatas = frmDoacoes()->edData1->isEmpty() && frmDoacoes()->edData2->isEmpty(); });
    EXPECT_TRUE(semDatas);
    EXPECT_EQ(user->text(QStringLiteral("cbStatus")), QStringLiteral("Todas"));

    const struct {
        const char *nome, *de, *ate, *situacao;
        QStringList doacoes;
    } casos[] = {
        {"", "", "", "Todas", {"1", "2", "3", "4", "5"}},
        {"JOSE", "", "", "Agendadas", {"4", "5"}},
        {"JOSE", "", "", "Impedidas", {"2"}},
        {"JO", "", "", "Não Compareceu", {"3"}},
        {"MARIA", "", "", "Todas", {}}, // her donation is another unit's
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(user->type(QStringLiteral("edPaciente"), QLatin1String(c.nome)));
        ASSERT_TRUE(user->type(QStringLiteral("edData1"), QLatin1String(c.de)));
        ASSERT_TRUE(user->type(QStringLiteral("edData2"), QLatin1String(c.ate)));
        ASSERT_TRUE(user->pick(QStringLiteral("cbStatus"), QString::fromUtf8(c.situacao)));
        // An empty number list brings the other criteria back into play.
        PesquisaDoacoes(QString());
        EXPECT_EQ(numeros(), c.doacoes) << c.nome << c.situacao;
    }
    // A period: the overdue one and the one to come.
    ASSERT_TRUE(user->type(QStringLiteral("edPaciente"), QString()));
    // The bounds sit close to the donations wanted. Donation 4 is 10 days old and donation 5 falls
    // exactly on the last day, so the end of the period counts as inside; the demo's no-show of 60
    // days ago stays out.
    ASSERT_TRUE(user->type(QStringLiteral("edData1"), Dia(-11, "dd/MM/yyyy")));
    ASSERT_TRUE(user->type(QStringLiteral("edData2"), Dia(15, "dd/MM/yyyy")));
    ASSERT_TRUE(user->pick(QStringLiteral("cbStatus"), QStringLiteral("Todas")));
    PesquisaDoacoes(QString());
    EXPECT_EQ(numeros(), (QStringList{"4", "5"}));
    // The overdue scheduled donation is red, the other scheduled one is not.
    EXPECT_FALSE(Estilo(QStringLiteral("dbgLista"), 0, 1, "c").isEmpty());
    EXPECT_TRUE(Estilo(QStringLiteral("dbgLista"), 1, 1, "c").isEmpty());
    EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), 0, 0, "i"), QStringLiteral("bs-ponto"));
}

TEST_F(Donations, TheConfirmPageTakesOnlyAScheduledDonationAndAsksForAnEarlyDate)
{
    AbreDoacoes();
    PesquisaDoacoes(QStringLiteral("1"));
    // Donation 1 is already confirmed, so the screen answers with a message and stays off the
    // confirm page.
    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
    Responde(QStringLiteral("Esta doação já foi confirmada ou impedida anteriormente!"));
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsConfirma")));

    ASSERT_NO_FATAL_FAILURE(AbreConfirmacao(QStringLiteral("5")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsCadastro")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsVisualizar")));
    // The label keeps the date the donation was scheduled for, while the editable date starts at
    // today and the situation at prevented. The early date question further down comes from
    // comparing the two.
    EXPECT_EQ(user->text(QStringLiteral("lblPrevisao")), Dia(15, "dd/MM/yyyy"));
    EXPECT_EQ(user->text(QStringLiteral("dbeDT_DOACAO_C")), Dia(0, "dd/MM/yyyy"));
    EXPECT_EQ(user->text(QStringLiteral("dbcFLG_SITUACAO_C")), QStringLiteral("Impedida"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME_C")), QStringLiteral("JOSE CARLOS DE OLIVEIRA"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeDT_DOACAO_C"));
    // Emptied so that the reason check has something to catch, as this donation may already carry
    // a remark.
    ASSERT_TRUE(user->type(QStringLiteral("dbeOBSERVACAO_C"), QString()));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Informe o motivo pelo qual a doação foi \"impedida\" !"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeOBSERVACAO_C"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeOBSERVACAO_C"), QStringLiteral("retorno agendado na triagem")));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_SITUACAO_C"), QStringLiteral("Confirmada")));
    // Counted from the page's date, today, and not from the scheduled one: the demo donor is a
    // man, hence 60 days.
    EXPECT_EQ(user->text(QStringLiteral("dbeDT_PROXIMA_C")), Dia(60, "dd/MM/yyyy"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("A data informada é menor que a data prevista. Deseja continuar mesmo assim?"),
             QStringLiteral("Não"));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsConfirma")));
    // The date, the A and the null next date show that No wrote nothing. The remark proves nothing
    // here, since it reads the same in this row and in the saved one.
    EXPECT_EQ(Doacoes().at(4), "1|5|" + Dia(15) + "|1|A|<null>|RETORNO AGENDADO NA TRIAGEM");
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("A data informada é menor que a data prevista. Deseja continuar mesmo assim?"),
             QStringLiteral("Sim"));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Doacoes().at(4), "1|5|" + Dia(0) + "|1|C|" + Dia(60) + "|RETORNO AGENDADO NA TRIAGEM");
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsConfirma")));
    EXPECT_TRUE(user->isVisible(QStringLiteral("tsVisualizar")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoacoes"));

    // "Cancelar" leaves a scheduled donation as it was.
    ASSERT_NO_FATAL_FAILURE(AbreConfirmacao(QStringLiteral("4")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsConfirma")));
    // Opening the page proposes today and a new situation; neither may reach the row when it is
    // cancelled.
    EXPECT_EQ(Doacoes().at(3), "1|4|" + Dia(-10) + "|1|A|<null>|AGENDADA POR TELEFONE");
}

TEST_F(Donations, FromTheDonorANewDonationIsScheduledAndConfirmedFromTheHistory)
{
    AbreDoadorDemo();
    // "Cancelar" of a new donation closes the screen and saves nothing.
    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
    Responde(QStringLiteral("Deseja cadastrar uma nova doação?"), QStringLiteral("Sim"));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmDoacoes"));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_DOADOR")), QStringLiteral("1"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("JOSE CARLOS DE OLIVEIRA"));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    EXPECT_TRUE(Doacoes(true).isEmpty());

    // Answered No, the list is searched again and stays on the donor.
    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
    Responde(QStringLiteral("Deseja cadastrar uma nova doação?"), QStringLiteral("Não"));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    // The search set by AbreDoadorDemo is still in force, so the refreshed list holds the one
    // donor.
    EXPECT_EQ(Lista().size(), 1);

    ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
    Responde(QStringLiteral("Deseja cadastrar uma nova doação?"), QStringLiteral("Sim"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDT_DOACAO"), Dia(3, "dd/MM/yyyy")));
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_SITUACAO"), QStringLiteral("Agendada")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    // The cancelled attempt did not use up a number: this first saved donation still gets 6.
    EXPECT_EQ(Doacoes(true), QStringList{"1|6|" + Dia(3) + "|1|A|<null>|<null>"});

    // A row that is no longer scheduled cannot be confirmed.
    const int confirmada = LinhaDoHistorico(Dia(-200, "dd/MM/yyyy"));
    // Rows are looked up by date because the new donation has moved them. Newest first, the
    // history now runs +15, +3, -10, -60, -120 and -200 days, so the confirmed one is the sixth
    // row.
    ASSERT_GE(confirmada, 0);
    ASSERT_TRUE(user->doubleClickRow(QStringLiteral("dbgDoacoes"), confirmada));
    Responde(QStringLiteral("Esta doação já foi confirmada ou impedida anteriormente!"));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));

    // The overdue one: straight into its confirm page, closed after the save.
    const int atrasada = LinhaDoHistorico(Dia(-10, "dd/MM/yyyy"));
    ASSERT_GE(atrasada, 0);
    ASSERT_TRUE(user->doubleClickRow(QStringLiteral("dbgDoacoes"), atrasada));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmDoacoes"));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsConfirma")));
    EXPECT_EQ(user->text(QStringLiteral("lblPrevisao")), Dia(-10, "dd/MM/yyyy"));
    // The page's date is today, later than the scheduled one, so the save goes through without the
    // early date question.
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_SITUACAO_C"), QStringLiteral("Confirmada")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    EXPECT_EQ(Doacoes().at(3), "1|4|" + Dia(0) + "|1|C|" + Dia(60) + "|AGENDADA POR TELEFONE");
    // Looking the row up under today's date also checks that the history was read again after the
    // screen closed.
    const int hoje = LinhaDoHistorico(Dia(0, "dd/MM/yyyy"));
    ASSERT_GE(hoje, 0);
    EXPECT_EQ(Estilo(QStringLiteral("dbgDoacoes"), hoje, 0, "i"), QStringLiteral("bs-confirmar"));
}

// The history lists another unit's donation 4 beside unit 1's donation 4.
TEST_F(Donations, AnotherUnitsDonationIsRefusedAndTheUnitsOwnOfThatNumberUntouched)
{
    Executa(QStringLiteral("INSERT INTO BS_DOACAO (CD_UNIDADE, CD_DOACAO, DT_DOACAO, CD_DOADOR, FLG_SITUACAO) "
                           "VALUES (2, 4, CURRENT_DATE + 30, 1, 'A')"));
    // Taken after the insert, so the comparison at the end covers the foreign row as well as the
    // unit's own donation 4.
    const QStringList antes = Doacoes();
    AbreDoadorDemo();
    const int outra = LinhaDoHistorico(Dia(30, "dd/MM/yyyy"));
    ASSERT_GE(outra, 0);
    ASSERT_TRUE(user->doubleClickRow(QStringLiteral("dbgDoacoes"), outra));
    Responde(QStringLiteral("Esta doação pertence a outra unidade de saúde e não pode ser confirmada aqui."));
    // The refusal still leaves the donation screen open, but with an empty list and nothing in
    // edit. That is why the click on btnSalvar must fail and btnSair is needed to get back.
    ASSERT_EQ(user->topForm(), QStringLiteral("frmDoacoes"));
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsConfirma")));
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_FALSE(user->click(QStringLiteral("btnSalvar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    EXPECT_EQ(Doacoes(), antes);
}

// Both sessions open the confirm page of donation 5; the first save wins, the second is
// told and sees the saved row.
TEST_F(Donations, OfTwoSessionsConfirmingOneDonationTheSecondIsTold)
{
    AbreDoacoes();
    ASSERT_NO_FATAL_FAILURE(AbreConfirmacao(QStringLiteral("5")));
    // Moving the driver out leaves user empty, and the AbreDoacoes that follows works in a second
    // session. Both pages are loaded before either one saves.
    std::unique_ptr<web::TestDriver> primeira = std::move(user);
    AbreDoacoes();
    ASSERT_NO_FATAL_FAILURE(AbreConfirmacao(QStringLiteral("5")));
    // Puts the first session back into user, since the helpers work on that member; primeira now
    // holds the second one.
    std::swap(primeira, user);

    // The situation is left at the proposed prevented, so a reason is all this save needs.
    ASSERT_TRUE(user->type(QStringLiteral("dbeOBSERVACAO_C"), QStringLiteral("febre")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("A data informada é menor que a data prevista. Deseja continuar mesmo assim?"),
             QStringLiteral("Sim"));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    const QString salva = "1|5|" + Dia(0) + "|1|I|<null>|FEBRE";
    EXPECT_EQ(Doacoes().at(4), salva);

    // Back to the second session, whose page still shows the donation as scheduled.
    std::swap(primeira, user);
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_SITUACAO_C"), QStringLiteral("Confirmada")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("A data informada é menor que a data prevista. Deseja continuar mesmo assim?"),
             QStringLiteral("Sim"));
    // The early date question came first, so the conflict is found only when the row is about to
    // be written. Nothing of the second save may survive, neither the C nor a next date.
    Responde(QStringLiteral("Esta doação já foi confirmada ou impedida por outro usuário. A doação foi carregada "
                            "novamente."));
    EXPECT_EQ(Doacoes().at(4), salva);
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsConfirma")));
    ASSERT_EQ(Lista().size(), 1);
    EXPECT_TRUE(Lista().first().endsWith(QStringLiteral("|FEBRE"))) << Lista().first().toStdString();
    // Being able to insert again shows that the refused save did not leave the screen stuck in
    // edit.
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnIncluir")));
    primeira.reset();
}

TEST_F(Donations, TheDonorSearchPicksByTheBeginningOrAnyPartOfTheName)
{
    AbreDoacoes();
    ASSERT_NO_FATAL_FAILURE(NovaDoacao(QString(), Dia(0, "dd/MM/yyyy")));
    // Checks that every opening starts afresh, with no rows and OK disabled, whatever the search
    // before it found. The form's name is put before controls such as dbgLista because the
    // donation screen below has one too.
    const auto abre = [this] {
        ASSERT_TRUE(user->click(QStringLiteral("btnBusca_Componente")));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Doador"));
        EXPECT_EQ(user->text(QStringLiteral("frmPesq_Doador")), QStringLiteral("Localizando Doadores de Sangue"));
        EXPECT_EQ(user->text(QStringLiteral("frmPesq_Doador.pnRecNo")), QStringLiteral("0/0"));
        EXPECT_FALSE(user->isEnabled(QStringLiteral("frmPesq_Doador.btnok")));
        EXPECT_EQ(user->focused(), QStringLiteral("edConteudo"));
    };
    ASSERT_NO_FATAL_FAILURE(abre());
    // TEMPORARIO is a second word, so it is found by "Contendo" and not by "Começando", and an
    // empty text lists all five donors. The last case must stay last: it leaves donor 4 alone in
    // the grid, the row the Enter below takes.
    const struct {
        const char *texto, *opcao;
        QStringList nomes;
    } casos[] = {
        {"maria", "Começando", {"MARIA APARECIDA LIMA", "MARIA DEFINITIVA"}},
        {"TEMPORARIO", "Começando", {}},
        {"TEMPORARIO", "Contendo", {"MARCOS TEMPORARIO"}},
        {"",
         "Começando",
         {"JOSE CARLOS DE OLIVEIRA", "MARCOS TEMPORARIO", "MARIA APARECIDA LIMA", "MARIA DEFINITIVA",
          "SEM SEXO INFORMADO"}},
        {"DEFINITIVA", "Contendo", {"MARIA DEFINITIVA"}},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(user->pick(QStringLiteral("cbOpcao"), QString::fromUtf8(c.opcao)));
        ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QLatin1String(c.texto)));
        ASSERT_TRUE(user->pressKey(QStringLiteral("edConteudo"), web::Key::Enter));
        QStringList nomes;
        for (const QStringList &linha : user->gridRows(QStringLiteral("frmPesq_Doador.dbgLista")))
            nomes << linha.at(1);
        EXPECT_EQ(nomes, c.nomes) << c.texto << c.opcao;
        EXPECT_EQ(user->isEnabled(QStringLiteral("frmPesq_Doador.btnok")), !c.nomes.isEmpty()) << c.texto;
        // Position and count: "0/0" for an empty result, otherwise the first row of the total,
        // such as "1/5".
        EXPECT_EQ(user->text(QStringLiteral("frmPesq_Doador.pnRecNo")),
                  c.nomes.isEmpty() ? QStringLiteral("0/0") : QStringLiteral("1/%1").arg(c.nomes.size()));
    }
    // Enter on the row: the inapt donor is given like any other.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("frmPesq_Doador.dbgLista"), 0, web::Key::Enter));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmDoacoes"));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_DOADOR")), QStringLiteral("4"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("MARIA DEFINITIVA"));

    // Escape leaves the donor as it was; a double click takes the row.
    ASSERT_NO_FATAL_FAILURE(abre());
    ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("JOSE")));
    ASSERT_TRUE(user->click(QStringLiteral("frmPesq_Doador.btnPesquisa")));
    // JOSE is the selected row when Escape is pressed, so a code still at 4 shows that leaving
    // does not take the selection.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("frmPesq_Doador.dbgLista"), 0, web::Key::Escape));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmDoacoes"));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_DOADOR")), QStringLiteral("4"));
    ASSERT_NO_FATAL_FAILURE(abre());
    ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("JOSE")));
    ASSERT_TRUE(user->click(QStringLiteral("frmPesq_Doador.btnPesquisa")));
    ASSERT_TRUE(user->doubleClickRow(QStringLiteral("frmPesq_Doador.dbgLista"), 0));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmDoacoes"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("JOSE CARLOS DE OLIVEIRA"));
}

TEST_F(Donations, TheListPrintsWithTheUnitsHeader)
{
    AbreDoacoes();
    // Two of the five donations, which is what "Quantidade: 2" on the printed page has to match.
    PesquisaDoacoes(QStringLiteral("1,2"));
    const QString pdf = Texto(Imprime());
    for (const char *texto : {"HEMOCENTRO MUNICIPAL DE CAMPINAS", "Relação de Doações", "Motivo/Observação",
                              "JOSE CARLOS DE OLIVEIRA", "HEMOGLOBINA ABAIXO DO MINIMO NA TRIAGEM", "Quantidade: 2"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto << "\n" << pdf.toStdString();
}

} // namespace
} // namespace shelltest
