// Two sessions of the application, each on its own session thread, reserve one bag in
// stock. Both pass the screen's checks; the first save takes the bag, the second is
// refused inside its save with the database's sentence naming the bag, as an alert, and
// keeps everything typed: it replaces the bag and saves. A session that picks the bag after
// the first saved is told at once by the line's own check.

#include "requisicoes_fixture.h"

#include "bloodbank/f_requisicao.h"
#include "bloodbank/u_dm_banco_sangue.h"

namespace shelltest {
namespace {

class CorridaPorBolsa : public RequisicoesTest {
protected:
    // Another session of the administrator, with the screen shown.
    std::unique_ptr<web::TestDriver> OutraSessao()
    {
        auto outra = std::make_unique<web::TestDriver>(Registro(), QUrlQuery(), Servidor());
        EXPECT_TRUE(outra->click(QStringLiteral("btnok")));
        EXPECT_TRUE(outra->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Requisicao")));
        EXPECT_EQ(outra->topForm(), QStringLiteral("frmRequisicoes"));
        return outra;
    }

    // In that session: a new requisition of patient 1 asking for red cells, with a line
    // for each bag, posted as the user leaves each line.
    static void NovaRequisicao(web::TestDriver &sessao, const QStringList &bolsas)
    {
        ASSERT_TRUE(sessao.click(QStringLiteral("btnIncluir")));
        sessao.run([&] {
            TfrmRequisicoes &t = *frmRequisicoes();
            try {
                dmBS()->cdsReq->fieldByName(QStringLiteral("NMATRICULA"))->setValue(1);
                t.cdsReqC->append();
                t.cdsReqC->fieldByName(QStringLiteral("CD_TIPO_COMPONENTE"))->setValue(QStringLiteral("CH"));
                t.cdsReqC->post();
                for (const QString &bolsa : bolsas) {
                    t.cdsReqB->append();
                    t.cdsReqB->fieldByName(QStringLiteral("CD_BOLSA"))->setValue(bolsa);
                    t.cdsReqB->post();
                }
            } catch (const std::exception &) {
                // a line refused after its message, as the page's handler would be
            }
        });
    }

    static QStringList LinhasNaTela(web::TestDriver &sessao)
    {
        QStringList linhas;
        sessao.run([&] {
            TfrmRequisicoes &t = *frmRequisicoes();
            linhas << dmBS()->cdsReq->fieldByName(QStringLiteral("NMATRICULA"))->asString() + QLatin1Char('|') +
                    dmBS()->cdsReq->fieldByName(QStringLiteral("CD_REQUISICAO"))->asString();
            for (t.cdsReqC->first(); !t.cdsReqC->eof(); t.cdsReqC->next())
                linhas << t.cdsReqC->fieldByName(QStringLiteral("CD_TIPO_COMPONENTE"))->asString();
            for (t.cdsReqB->first(); !t.cdsReqB->eof(); t.cdsReqB->next())
                linhas << t.cdsReqB->fieldByName(QStringLiteral("CD_BOLSA"))->asString();
        });
        return linhas;
    }

    // The new lines: "bag|status|whether the first session's requisition holds it", by bag.
    QStringList Reservas()
    {
        return Consulta(QStringLiteral("SELECT CD_BOLSA, FLG_STATUS_BOLSA, CD_REQUISICAO = 2 FROM BS_REQ_BOLSA "
                                       "WHERE CD_UNIDADE = 1 AND CD_REQUISICAO > 1 ORDER BY 1"));
    }
};

TEST_F(CorridaPorBolsa, TheSecondSaveIsToldByTheBagAndKeepsWhatWasTyped)
{
    ASSERT_NO_FATAL_FAILURE(Abre());
    std::unique_ptr<web::TestDriver> segunda = OutraSessao();
    ASSERT_NO_FATAL_FAILURE(NovaRequisicao(*user, {QStringLiteral("B0000000004")}));
    ASSERT_NO_FATAL_FAILURE(NovaRequisicao(*segunda, {QStringLiteral("B0000000004"), QStringLiteral("B0000000005")}));
    EXPECT_TRUE(Caixas().isEmpty()) << "both passed the screen's checks";

    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Caixas(), QStringList{"Registro salvo com sucesso!"});
    const int vistas = int(segunda->messages().size());
    ASSERT_TRUE(segunda->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(segunda->properties(QStringLiteral("MessageBox.icon")).value("icon").toString(), QStringLiteral("alert"));
    EXPECT_EQ(segunda->messages().mid(vistas),
              QStringList{"A bolsa B0000000004 não está em estoque e não pode ser usada nesta requisição."});
    segunda->answer(QStringLiteral("OK"));
    // Nothing of the second was written, and nothing typed is lost.
    EXPECT_EQ(Reservas(), QStringList{"B0000000004|R|true"});
    EXPECT_EQ(LinhasNaTela(*segunda), (QStringList{"1|0", "CH", "B0000000004", "B0000000005"}));

    // The user replaces the bag and saves again.
    segunda->run([] {
        TfrmRequisicoes &t = *frmRequisicoes();
        t.cdsReqB->locate(QStringLiteral("CD_BOLSA"), QStringLiteral("B0000000004"));
        t.cdsReqB->edit();
        t.cdsReqB->fieldByName(QStringLiteral("CD_BOLSA"))->setValue(QStringLiteral("B0000000006"));
        t.cdsReqB->post();
    });
    ASSERT_TRUE(segunda->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(segunda->messages().mid(vistas + 1), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(Reservas(), (QStringList{"B0000000004|R|true", "B0000000005|R|false", "B0000000006|R|false"}));
    for (const char *bolsa : {"B0000000004", "B0000000005", "B0000000006"})
        EXPECT_EQ(Situacao(QString::fromUtf8(bolsa)), QStringLiteral("R")) << bolsa;

    // Picked after the first saved: the line's own check refuses it at once.
    const int antes = int(segunda->messages().size());
    segunda->answer(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(NovaRequisicao(*segunda, {QStringLiteral("B0000000004")}));
    EXPECT_EQ(segunda->messages().mid(antes),
              QStringList{"Esta Bolsa já está RESERVADA para outra Requisição! Selecione outra Bolsa!"});
}

// The refused save leaves the requisition being edited: the reservation grid's keys still
// work, so the taken bag's line goes with Delete and the requisition saves without it.
TEST_F(CorridaPorBolsa, AfterTheRefusalTheTakenBagsLineGoesWithDelete)
{
    ASSERT_NO_FATAL_FAILURE(Abre());
    std::unique_ptr<web::TestDriver> segunda = OutraSessao();
    ASSERT_NO_FATAL_FAILURE(NovaRequisicao(*user, {QStringLiteral("B0000000004")}));
    ASSERT_NO_FATAL_FAILURE(NovaRequisicao(*segunda, {QStringLiteral("B0000000004"), QStringLiteral("B0000000005")}));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Caixas(), QStringList{"Registro salvo com sucesso!"});
    ASSERT_TRUE(segunda->click(QStringLiteral("btnSalvar")));
    ASSERT_TRUE(segunda->answer(QStringLiteral("OK")));

    ASSERT_TRUE(segunda->select(QStringLiteral("pgcCadastro"), 4));
    ASSERT_EQ(segunda->gridRows(QStringLiteral("dbgBolsas")).value(0).value(0), QStringLiteral("B0000000004"));
    ASSERT_TRUE(segunda->pressKeyOnRow(QStringLiteral("dbgBolsas"), 0, web::Key::Delete));
    EXPECT_EQ(LinhasNaTela(*segunda), (QStringList{"1|0", "CH", "B0000000005"}));
    const int vistas = int(segunda->messages().size());
    ASSERT_TRUE(segunda->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(segunda->messages().mid(vistas), QStringList{"Registro salvo com sucesso!"});
    EXPECT_EQ(Reservas(), (QStringList{"B0000000004|R|true", "B0000000005|R|false"}));
}

} // namespace
} // namespace shelltest
