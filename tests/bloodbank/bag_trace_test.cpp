// The bag traceability as the stock screen opens it: by class name, with vBolsa set, shown
// modally. It shows the bag read-only and the current unit's requisitions that held it,
// by request date; another unit's requisitions never show; Enter or Escape close it; a
// failure while loading is told and the screen stays.

#include "bolsas_fixture.h"

#include "bloodbank/f_rastreabilidade_bolsas.h"
#include "core/shell/u_registro_telas.h"
#include "platform/web/inputs.h"

namespace shelltest {
namespace {

class BagTrace : public BolsasTest {
protected:
    void SetUp() override
    {
        BolsasTest::SetUp();
        // B0000000001 (demo) went through three requisitions of unit 1, entered out of date
        // order, and one of unit 2; B0000000002 was never on a requisition; B0000000003 was
        // discarded from stock without one.
        InsereRequisicao(1, 10, QStringLiteral("2026-12-03"), QStringLiteral("08:00:00"));
        InsereRequisicao(1, 11, QStringLiteral("2026-12-01"), QStringLiteral("09:30:00"));
        InsereRequisicao(1, 12, QStringLiteral("2026-12-03"), QStringLiteral("07:15:00"));
        InsereRequisicao(1, 13, QStringLiteral("2026-12-02"), QStringLiteral("11:00:00"));
        InsereRequisicao(2, 11, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"));
        InsereLinha(1, 10, QStringLiteral("B0000000001"), QStringLiteral("E"));
        InsereLinha(1, 11, QStringLiteral("B0000000001"), QStringLiteral("E"));
        InsereLinha(2, 11, QStringLiteral("B0000000001"), QStringLiteral("E"));
        InsereLinha(1, 12, QStringLiteral("B0000000001"), QStringLiteral("R"));
        InsereLinha(1, 13, QStringLiteral("B0000000002"), QStringLiteral("R"));
        Executa(QStringLiteral("DELETE FROM BS_REQ_BOLSA WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 13"));
        DescartaBolsa(QStringLiteral("B0000000003"));
        ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    }

    // Opens the screen for the bag as the stock screen does; `resultado` holds its modal
    // result once it has closed.
    void Rastreia(const QString &bolsa)
    {
        user->run([this, bolsa] {
            aberta = MostraTelaModal(QStringLiteral("TfrmRastreabilidade"), 0, QString(), [bolsa](web::Form &tela) {
                dynamic_cast<TfrmRastreabilidade &>(tela).vBolsa = bolsa;
            });
        });
    }

    QStringList Bolsa() const
    {
        QStringList campos;
        for (const char *c : {"dbeCD_BOLSA", "dbeDE_ABORH", "dbeDT_ENTRADA", "dbeDE_TIPO_COMPONENTE"})
            campos << user->shownText(QString::fromLatin1(c));
        return campos;
    }

    QStringList Requisicoes() const
    {
        QStringList linhas;
        for (const QStringList &l : user->gridRows(QStringLiteral("dbgReq")))
            linhas << l.join(QLatin1Char('|'));
        return linhas;
    }

    bool aberta = false;
};

TEST_F(BagTrace, ShowsTheBagAndTheCurrentUnitsRequisitionsByDate)
{
    struct Caso {
        const char *bolsa;
        QStringList dados;
        QStringList requisicoes;
    };
    const Caso casos[] = {
        // unit 2's requisition 11 is not listed; one date's rows by time
        {"B0000000001",
         {"B0000000001", "O POSITIVO", DataDaBolsa(QStringLiteral("B0000000001"), QStringLiteral("DT_ENTRADA")),
          "CONCENTRADO DE HEMACIAS"},
         {"11|01/12/2026|09:30:00|E", "12|03/12/2026|07:15:00|R", "10|03/12/2026|08:00:00|E"}},
        // a reservation removed from its requisition leaves no trace there
        {"B0000000002",
         {"B0000000002", "A POSITIVO", DataDaBolsa(QStringLiteral("B0000000002"), QStringLiteral("DT_ENTRADA")),
          "CONCENTRADO DE HEMACIAS"},
         {}},
        {"B0000000003",
         {"B0000000003", "B NEGATIVO", DataDaBolsa(QStringLiteral("B0000000003"), QStringLiteral("DT_ENTRADA")),
          "PLASMA FRESCO CONGELADO"},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.bolsa);
        Rastreia(QString::fromLatin1(c.bolsa));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmRastreabilidade"));
        EXPECT_EQ(user->text(QStringLiteral("frmRastreabilidade")), QStringLiteral(".: Rastreamento de Bolsas"));
        EXPECT_EQ(Bolsa(), c.dados);
        EXPECT_EQ(Requisicoes(), c.requisicoes);
        EXPECT_TRUE(user->properties(QStringLiteral("dbeCD_BOLSA")).value("readOnly").toBool());
        EXPECT_TRUE(user->messages().isEmpty());
        ASSERT_TRUE(user->click(QStringLiteral("btnOK")));
        EXPECT_EQ(user->modalDepth(), 0);
        EXPECT_TRUE(aberta);
    }
}

TEST_F(BagTrace, EnterOrEscapeCloses)
{
    for (const web::Key tecla : {web::Key::Enter, web::Key::Escape}) {
        Rastreia(QStringLiteral("B0000000001"));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmRastreabilidade"));
        ASSERT_TRUE(user->pressKey(QStringLiteral("dbgReq"), tecla));
        EXPECT_EQ(user->modalDepth(), 0);
    }
}

// A number the bag column cannot hold fails the load: the user is told why and the
// screen stays open, empty.
TEST_F(BagTrace, AFailedLoadIsToldAndTheScreenStays)
{
    Rastreia(QStringLiteral("B00000000010000000001"));
    ASSERT_EQ(user->messages().size(), 1);
    EXPECT_TRUE(user->lastMessage().startsWith(QStringLiteral("Não foi possível rastrear a Bolsa!\n\nErro: ")))
        << user->lastMessage().toStdString();
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmRastreabilidade"));
    EXPECT_TRUE(Requisicoes().isEmpty());
    EXPECT_EQ(user->shownText(QStringLiteral("dbeCD_BOLSA")), QString());
    ASSERT_TRUE(user->click(QStringLiteral("btnOK")));
    EXPECT_EQ(user->modalDepth(), 0);
}

} // namespace
} // namespace shelltest
