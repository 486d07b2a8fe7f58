// The bag stock screen from the menu, on the demo's bags and more: a bag is changed or
// discarded only while in stock (or with no status); a discard is cancelled here only when
// no requisition line made it; a write never lands on a bag that another session reserved
// meanwhile, whether that session committed or still holds the bag; the bag code can be
// corrected until a requisition line names it; the code and the origin are required; the
// search's criteria narrow the list with every value a parameter; the list prints.

#include "bolsas_fixture.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "reports/f_impressao.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <thread>
#include <tuple>

namespace shelltest {
namespace {

const QString Alterada = QStringLiteral("A bolsa %1 foi alterada por outro usuário. Consulte-a novamente.");

class StockRegister : public BolsasTest {
protected:
    void SetUp() override
    {
        BolsasTest::SetUp();
        // Demo: B0000000001 O+ CH, B0000000002 A+ CH, B0000000003 B- PFC, all in stock.
        InsereBolsa(QStringLiteral("R0000000001"), QStringLiteral("A+"), QStringLiteral("CP"));
        InsereBolsa(QStringLiteral("I0000000001"), QStringLiteral("O+"), QStringLiteral("CP"));
        InsereBolsa(QStringLiteral("D0000000001"), QStringLiteral("A+"), QStringLiteral("CH"));
        // Blank statuses, as bags entered before statuses were kept: NULL and empty.
        for (const auto &[bolsa, aborh, componente, situacao] :
             {std::tuple{"N0000000001", "A+", "CP", QVariant()}, std::tuple{"V0000000001", "O+", "CH", QVariant("")}})
            Executa(QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, DT_ENTRADA, VOLUME, CD_ABORH, "
                                   "CD_TIPO_COMPONENTE, FLG_STATUS) VALUES (:B, 1, '2026-12-02', 250, :A, :C, :S)"),
                    {{QStringLiteral("B"), QString::fromLatin1(bolsa)},
                     {QStringLiteral("A"), QString::fromLatin1(aborh)},
                     {QStringLiteral("C"), QString::fromLatin1(componente)},
                     {QStringLiteral("S"), situacao}});
        InsereRequisicao(2, 7, QStringLiteral("2026-12-03"), QStringLiteral("10:00:00"));
        InsereLinha(2, 7, QStringLiteral("R0000000001"), QStringLiteral("R"));
        InsereLinha(2, 7, QStringLiteral("I0000000001"), QStringLiteral("I"));
        DescartaBolsa(QStringLiteral("D0000000001"));
        ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Entrada_Bolsa")));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmBolsas"));
    }

    // The list page's search with these criteria.
    void Procura(const QString &Codigo, const QString &Situacao = QStringLiteral("Todos"),
                 const QString &Aborh = QStringLiteral("Todos"), const QString &Componente = QStringLiteral("Todos"))
    {
        ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
        ASSERT_TRUE(user->type(QStringLiteral("edCodigoBolsa"), Codigo));
        ASSERT_TRUE(user->pick(QStringLiteral("cbAborh"), Aborh));
        ASSERT_TRUE(user->pick(QStringLiteral("cbComponente"), Componente));
        ASSERT_TRUE(user->pick(QStringLiteral("cbStatus"), Situacao));
        ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    }

    // The bag alone in the list, shown on the record page.
    void Carrega(const QString &Bolsa)
    {
        ASSERT_NO_FATAL_FAILURE(Procura(Bolsa));
        ASSERT_EQ(Coluna(QStringLiteral("dbgLista"), 0), QStringList{Bolsa});
        ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 0));
    }

    // The bag as the database holds it: "status|exclusion date|type|motive".
    QStringList NoBanco(const QString &Bolsa)
    {
        return Consulta(QStringLiteral("SELECT FLG_STATUS, DT_EXCLUSAO, CD_TIPO_EXCLUSAO, CD_MOTIVO_EXCLUSAO FROM "
                                       "BS_BOLSA WHERE CD_BOLSA = '%1'")
                            .arg(Bolsa));
    }

    // A line of requisition `Numero` of unit 1 reserving the bag, in another session's
    // transaction.
    static void Reserva(fb::Transaction &Transacao, const QString &Bolsa, int Numero)
    {
        fb::Statement st(Transacao.connection());
        st.setTransaction(&Transacao);
        st.prepare(QStringLiteral("INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA) "
                                  "VALUES (1, :N, :B, 'R')"));
        st.setParam(QStringLiteral("N"), Numero);
        st.setParam(QStringLiteral("B"), Bolsa);
        st.execute();
    }
    // The bag's requisition lines: "requisition|status".
    QStringList LinhasDaBolsa(const QString &Bolsa)
    {
        return Consulta(QStringLiteral("SELECT CD_REQUISICAO, FLG_STATUS_BOLSA FROM BS_REQ_BOLSA WHERE CD_BOLSA = '%1'")
                            .arg(Bolsa));
    }

    bool Editando() const { return user->isEnabled(QStringLiteral("btnSalvar")); }
    QString Faixa() const
    {
        return user->isVisible(QStringLiteral("pnStatus")) ? user->text(QStringLiteral("lblStatusBolsa")) : QString();
    }
};

// Each status, "Alterar" and "Desprezar": refused with the exact text, or the edit state
// (a discard with today's date), which "Cancelar" leaves without any change.
TEST_F(StockRegister, OnlyABagInStockOrWithoutStatusIsChangedOrDiscarded)
{
    const struct {
        const char *bolsa;
        const char *faixa;
        bool pode;
    } casos[] = {
        {"B0000000001", "", true},
        {"N0000000001", "", true},
        {"V0000000001", "", true},
        {"R0000000001", "Bolsa Reservada! Não será permitido alterá-la.", false},
        {"I0000000001", "Bolsa Instalada! Não será permitido alterá-la.", false},
        {"D0000000001", "Bolsa Desprezada! Não será permitido alterá-la.", false},
    };
    for (const auto &c : casos) {
        const QString bolsa = QString::fromLatin1(c.bolsa);
        SCOPED_TRACE(c.bolsa);
        const QStringList antes = NoBanco(bolsa);
        ASSERT_NO_FATAL_FAILURE(Carrega(bolsa));
        EXPECT_EQ(Faixa(), QString::fromUtf8(c.faixa));
        EXPECT_EQ(user->isVisible(QStringLiteral("gbInstalacao")), bolsa.startsWith(u'I'));
        EXPECT_EQ(user->isVisible(QStringLiteral("gbExclusao")), bolsa.startsWith(u'D'));

        ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
        if (c.pode) {
            EXPECT_TRUE(Editando());
            EXPECT_EQ(user->focused(), QStringLiteral("dbeCD_BOLSA"));
            EXPECT_FALSE(user->isVisible(QStringLiteral("pnNavegar")));
            ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        } else {
            Responde(QStringLiteral("Esta bolsa não pode ser alterada devido à sua Situação atual!"));
            EXPECT_FALSE(Editando());
        }

        ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
        if (c.pode) {
            Responde(QStringLiteral("Deseja excluir/desprezar a bolsa %1 ?").arg(bolsa), QStringLiteral("Sim"));
            EXPECT_TRUE(Editando());
            EXPECT_EQ(user->shownText(QStringLiteral("dbrFLG_STATUS")), QStringLiteral("Desprezada"));
            EXPECT_EQ(Faixa(), QStringLiteral("Detalhes do Desprezo."));
            EXPECT_EQ(user->focused(), QStringLiteral("dbeDT_EXCLUSAO"));
            EXPECT_EQ(user->text(QStringLiteral("dbeDT_EXCLUSAO")),
                      QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeCD_BOLSA")));
            EXPECT_TRUE(user->properties(QStringLiteral("dbeVOLUME")).value("readOnly").toBool());
            EXPECT_TRUE(user->isVisible(QStringLiteral("btnBusca_Motivo_Exclusao")));
            ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
            EXPECT_EQ(Faixa(), QString());
            EXPECT_FALSE(user->isVisible(QStringLiteral("gbExclusao")));
        } else {
            Responde(QStringLiteral("Esta bolsa não pode ser excluída devido à sua Situação atual!"));
        }
        EXPECT_FALSE(Editando());
        EXPECT_EQ(NoBanco(bolsa), antes);
    }
}

TEST_F(StockRegister, ADiscardIsSavedAndCancelledHereButNotOneMadeByARequisition)
{
    // A discard with its type and motive, from the record page.
    ASSERT_NO_FATAL_FAILURE(Carrega(QStringLiteral("V0000000001")));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Deseja excluir/desprezar a bolsa V0000000001 ?"), QStringLiteral("Sim"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_TIPO_EXCLUSAO"), QStringLiteral("1")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_MOTIVO_EXCLUSAO"), QStringLiteral("1")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(NoBanco(QStringLiteral("V0000000001")), QStringList{QStringLiteral("D|%1|1|1").arg(hoje)});
    EXPECT_FALSE(Editando());

    // Back to stock: the date, type and motive go with the discard.
    ASSERT_NO_FATAL_FAILURE(Procura(QStringLiteral("V0000000001"), QStringLiteral("[D] - Desprezada")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelarDesprezo")));
    Responde(QStringLiteral("Confirma cancelamento do Desprezo desta Bolsa? Se você cancelar a bolsa voltará para o "
                            "estoque."),
             QStringLiteral("Sim"));
    EXPECT_EQ(NoBanco(QStringLiteral("V0000000001")), QStringList{QStringLiteral("E|<null>|<null>|<null>")});

    // A bag in stock has no discard to cancel.
    ASSERT_NO_FATAL_FAILURE(Procura(QStringLiteral("B0000000002")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelarDesprezo")));
    Responde(QStringLiteral("Esta Bolsa não foi Desprezada/Excluída!"));

    // Discarded by a line of another unit's requisition: only that requisition undoes it.
    InsereBolsa(QStringLiteral("X0000000001"), QStringLiteral("O+"), QStringLiteral("CH"));
    InsereLinha(2, 7, QStringLiteral("X0000000001"), QStringLiteral("D"));
    const QStringList antes = NoBanco(QStringLiteral("X0000000001"));
    ASSERT_NO_FATAL_FAILURE(Procura(QStringLiteral("X0000000001")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelarDesprezo")));
    Responde(QStringLiteral("Este Desprezo não pode ser cancelado por aqui, porque esta Bolsa está relacionada a uma "
                            "Requisição!\nSe você quiser cancelar esse desprezo, altere a requisição Nº 7 e faça o "
                            "cancelamento por lá."));
    EXPECT_EQ(NoBanco(QStringLiteral("X0000000001")), antes);
    EXPECT_EQ(antes.value(0).left(1), QStringLiteral("D"));
}

// Session A loads a bag in stock; session B (a second connection) reserves it with a
// requisition line. A's discard and A's change then fail with one message naming the bag,
// the bag is shown as it is now, and the database keeps B's reservation alone.
TEST_F(StockRegister, AWriteNeverLandsOnABagAnotherSessionReservedMeanwhile)
{
    fb::Connection outra(bancos->saude.params());
    InsereRequisicao(1, 50, QStringLiteral("2026-12-05"), QStringLiteral("08:00:00"));
    InsereRequisicao(1, 51, QStringLiteral("2026-12-05"), QStringLiteral("08:30:00"));

    // B commits before A saves its discard.
    ASSERT_NO_FATAL_FAILURE(Carrega(QStringLiteral("B0000000001")));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Deseja excluir/desprezar a bolsa B0000000001 ?"), QStringLiteral("Sim"));
    {
        fb::Transaction t(outra);
        t.begin();
        Reserva(t, QStringLiteral("B0000000001"), 50);
        t.commit();
    }
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Alterada.arg(QStringLiteral("B0000000001")));
    EXPECT_FALSE(Editando());
    EXPECT_EQ(Faixa(), QStringLiteral("Bolsa Reservada! Não será permitido alterá-la."));
    EXPECT_EQ(NoBanco(QStringLiteral("B0000000001")), QStringList{QStringLiteral("R|<null>|<null>|<null>")});
    EXPECT_EQ(LinhasDaBolsa(QStringLiteral("B0000000001")), QStringList{QStringLiteral("50|R")});

    // B still holds its transaction open while A saves a change: A waits for it, and once
    // B commits, A's write finds the bag changed.
    ASSERT_NO_FATAL_FAILURE(Carrega(QStringLiteral("B0000000002")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeVOLUME"), QStringLiteral("999")));
    fb::Transaction aberta(outra);
    aberta.begin();
    Reserva(aberta, QStringLiteral("B0000000002"), 51);
    std::thread confirma([&] {
        // Commits once A's UPDATE waits on B's lock, seen from a third attachment.
        fb::Connection monitor(bancos->saude.params());
        const QDeadlineTimer limite(std::chrono::minutes(2));
        while (!limite.hasExpired()) {
            fb::Transaction leitura(monitor);
            leitura.begin(fb::Transaction::Access::ReadOnly);
            fb::Statement st(monitor);
            st.setTransaction(&leitura);
            st.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$SQL_TEXT "
                                      "STARTING WITH 'UPDATE BS_BOLSA '"));
            st.execute();
            const bool esperando = st.next() && st.value(0).toInt() > 0;
            leitura.commit();
            if (esperando)
                break;
            QThread::yieldCurrentThread();
        }
        aberta.commit();
    });
    const bool clicou = user->click(QStringLiteral("btnSalvar"));
    confirma.join();
    ASSERT_TRUE(clicou);
    Responde(Alterada.arg(QStringLiteral("B0000000002")));
    EXPECT_FALSE(Editando());
    EXPECT_EQ(Faixa(), QStringLiteral("Bolsa Reservada! Não será permitido alterá-la."));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT FLG_STATUS, VOLUME FROM BS_BOLSA WHERE CD_BOLSA = 'B0000000002'")),
              QStringList{QStringLiteral("R|280.00")});
    EXPECT_EQ(LinhasDaBolsa(QStringLiteral("B0000000002")), QStringList{QStringLiteral("51|R")});
}

// A blank status (NULL or empty) is matched as it was read: such a bag is changed and
// discarded like one in stock.
TEST_F(StockRegister, ABagWithoutStatusIsChangedAndDiscarded)
{
    for (const char *bolsa : {"N0000000001", "V0000000001"}) {
        const QString codigo = QString::fromLatin1(bolsa);
        SCOPED_TRACE(bolsa);
        ASSERT_NO_FATAL_FAILURE(Carrega(codigo));
        ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
        ASSERT_TRUE(user->type(QStringLiteral("dbeINICIAIS_DOADOR"), QStringLiteral("x.y.")));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        Responde(QStringLiteral("Registro salvo com sucesso!"));
        EXPECT_EQ(Consulta(QStringLiteral("SELECT INICIAIS_DOADOR FROM BS_BOLSA WHERE CD_BOLSA = '%1'").arg(codigo)),
                  QStringList{QStringLiteral("X.Y.")});

        ASSERT_NO_FATAL_FAILURE(Carrega(codigo));
        ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
        Responde(QStringLiteral("Deseja excluir/desprezar a bolsa %1 ?").arg(codigo), QStringLiteral("Sim"));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        Responde(QStringLiteral("Registro salvo com sucesso!"));
        EXPECT_EQ(NoBanco(codigo).value(0).left(1), QStringLiteral("D"));
    }
}

TEST_F(StockRegister, TheCodeIsCorrectedUntilARequisitionLineNamesTheBag)
{
    // Never used: the code changes, found by the old one.
    ASSERT_NO_FATAL_FAILURE(Carrega(QStringLiteral("B0000000003")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_BOLSA"), QStringLiteral("b0000000033")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(
        Consulta(QStringLiteral("SELECT CD_BOLSA FROM BS_BOLSA WHERE CD_BOLSA IN ('B0000000003', 'B0000000033')")),
        QStringList{QStringLiteral("B0000000033")});

    // Named by a line returned to stock: the foreign key keeps the code, the edit stays.
    InsereLinha(2, 7, QStringLiteral("B0000000002"), QStringLiteral("E"));
    ASSERT_NO_FATAL_FAILURE(Carrega(QStringLiteral("B0000000002")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_BOLSA"), QStringLiteral("B0000000022")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_TRUE(user->lastMessage().contains(QStringLiteral("Existem outros registros que dependem")))
        << user->lastMessage().toStdString();
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    EXPECT_TRUE(Editando());
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_BOLSA")), QStringLiteral("B0000000022"));
    EXPECT_EQ(
        Consulta(QStringLiteral("SELECT CD_BOLSA FROM BS_BOLSA WHERE CD_BOLSA IN ('B0000000002', 'B0000000022')")),
        QStringList{QStringLiteral("B0000000002")});
}

TEST_F(StockRegister, ANewBagNeedsItsOriginAndANewCode)
{
    const auto bolsas = [this] { return Consulta(QStringLiteral("SELECT COUNT(*) FROM BS_BOLSA")); };
    const QStringList antes = bolsas();
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeCD_BOLSA"));
    EXPECT_EQ(user->shownText(QStringLiteral("dbrFLG_STATUS")), QStringLiteral("Em Estoque"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_BOLSA"), QStringLiteral("n0000000099")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_ABORH"), QStringLiteral("o+")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_TIPO_COMPONENTE"), QStringLiteral("ch")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeVOLUME"), QStringLiteral("300")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Informe o local de origem da bolsa!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeCD_ORIGEM"));
    EXPECT_TRUE(Editando());
    EXPECT_EQ(bolsas(), antes);

    // With an origin and no code, the column's rule refuses it.
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_ORIGEM"), QStringLiteral("1")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_BOLSA"), QString()));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_TRUE(user->lastMessage().contains(QStringLiteral("Campo de preencimento obrigatório não informado")))
        << user->lastMessage().toStdString();
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    EXPECT_TRUE(Editando());
    EXPECT_EQ(bolsas(), antes);

    // A code already in stock: the database's refusal in Portuguese alone, the code marked
    // and focused; typing another code takes the mark away.
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_BOLSA"), QStringLiteral("b0000000001")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral(
        "Atenção!!! \n\nViolação de chave primária! Registro já existe...\n\nA operação será cancelada."));
    EXPECT_EQ(user->properties(QStringLiteral("dbeCD_BOLSA")).value("error").toString(),
              QStringLiteral("Este valor já está cadastrado."));
    EXPECT_EQ(user->properties(QStringLiteral("dbeCD_ORIGEM")).value("error").toString(), QString());
    EXPECT_EQ(user->focused(), QStringLiteral("dbeCD_BOLSA"));
    EXPECT_TRUE(Editando());
    EXPECT_EQ(bolsas(), antes);

    // Saved with an empty list: the code goes into the search, which then finds the bag.
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_BOLSA"), QStringLiteral("n0000000099")));
    EXPECT_EQ(user->properties(QStringLiteral("dbeCD_BOLSA")).value("error").toString(), QString());
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_BOLSA, FLG_STATUS, CD_ORIGEM, CD_ABORH, CD_TIPO_COMPONENTE FROM "
                                      "BS_BOLSA WHERE CD_BOLSA = 'N0000000099'")),
              QStringList{QStringLiteral("N0000000099|E|1|O+|CH")});
    EXPECT_EQ(user->text(QStringLiteral("edCodigoBolsa")), QStringLiteral("N0000000099"));
    EXPECT_EQ(Coluna(QStringLiteral("dbgLista"), 0), QStringList{QStringLiteral("N0000000099")});
}

// Each case one search; the list read by code.
TEST_F(StockRegister, TheSearchCriteriaNarrowTheListAndEveryValueIsAParameter)
{
    EXPECT_EQ(user->shownText(QStringLiteral("cbStatus")), QStringLiteral("[E] - Em Estoque"));
    EXPECT_TRUE(user->gridRows(QStringLiteral("dbgLista")).isEmpty());
    const struct {
        const char *codigo, *situacao, *aborh, *componente;
        QStringList bolsas;
    } casos[] = {
        {"",
         "Todos",
         "Todos",
         "Todos",
         {"B0000000001", "B0000000002", "B0000000003", "D0000000001", "I0000000001", "N0000000001", "R0000000001",
          "V0000000001"}},
        // A blank status is in stock.
        {"",
         "[E] - Em Estoque",
         "Todos",
         "Todos",
         {"B0000000001", "B0000000002", "B0000000003", "N0000000001", "V0000000001"}},
        {"", "[R] - Reservada", "Todos", "Todos", {"R0000000001"}},
        {"", "[I] - Instalada", "Todos", "Todos", {"I0000000001"}},
        {"", "[D] - Desprezada", "Todos", "Todos", {"D0000000001"}},
        {"", "Em Estoque + Reservadas", "Todos", "CP", {"N0000000001", "R0000000001"}},
        {"", "Em Estoque + Reservadas", "Todos", "CH", {"B0000000001", "B0000000002", "V0000000001"}},
        {"", "Todos", "A+", "CP", {"N0000000001", "R0000000001"}},
        {"B0000000001,D0000000001", "Todos", "Todos", "Todos", {"B0000000001", "D0000000001"}},
        {" B0000000003 ", "[E] - Em Estoque", "Todos", "Todos", {"B0000000003"}},
        {"B%", "Todos", "Todos", "Todos", {"B0000000001", "B0000000002", "B0000000003"}},
        {"b0000000001", "Todos", "Todos", "Todos", {}},
        {"' OR '1'='1", "Todos", "Todos", "Todos", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " | " + c.situacao + " | " + c.aborh + " | " + c.componente);
        ASSERT_NO_FATAL_FAILURE(Procura(QString::fromUtf8(c.codigo), QString::fromUtf8(c.situacao),
                                        QString::fromUtf8(c.aborh), QString::fromUtf8(c.componente)));
        EXPECT_EQ(Coluna(QStringLiteral("dbgLista"), 0), c.bolsas);
        EXPECT_EQ(user->isVisible(QStringLiteral("pnNavegar")), !c.bolsas.isEmpty());
    }
}

// The list prints with the unit's header, one line per bag and the count; "Rastrear"
// opens the traceability of the list's bag.
TEST_F(StockRegister, TheListPrintsAndTheListsBagIsTraced)
{
    ASSERT_NO_FATAL_FAILURE(Procura(QString(), QStringLiteral("[E] - Em Estoque")));
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmImpressao"));
    QString arquivo;
    NaSessao([&] { arquivo = frmImpressao()->Arquivo; });
    ASSERT_TRUE(user->click(QStringLiteral("frmImpressao.btnSair")));
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(-1));
    const QString texto = QString::fromUtf8(pdf.readAllStandardOutput()).simplified();
    for (const char *esperado : {"Relação de Bolsas", "Código da Bolsa", "Dt. Validade", "B0000000002", "A POSITIVO",
                                 "HEMOCENTRO REGIONAL", "Quantidade: 5", "Emitido em"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnRastreabilidade")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmRastreabilidade"));
    EXPECT_EQ(user->shownText(QStringLiteral("frmRastreabilidade.dbeCD_BOLSA")), QStringLiteral("B0000000002"));
    ASSERT_TRUE(user->pressKey(QStringLiteral("dbgReq"), web::Key::Escape));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmBolsas"));
}

} // namespace
} // namespace shelltest
