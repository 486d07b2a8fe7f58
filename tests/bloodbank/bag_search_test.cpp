// The bag search as the requisition screen uses it: opened modally, it lists nothing and
// offers no "Ok" until a search returns rows; "Situação" starts at "Em Estoque"; the
// number, blood type, component and status narrow the list, every value a parameter; the
// chosen row's CD_BOLSA is what the caller reads after "Ok".

#include "bolsas_fixture.h"

#include "bloodbank/f_pesquisa_bolsa.h"
#include "core/shell/u_registro_telas.h"
#include "platform/web/inputs.h"

#include <QJsonArray>

namespace shelltest {
namespace {

QStringList Itens(const web::TestDriver &user, const QString &combo)
{
    QStringList itens;
    for (const QJsonValue &v : user.properties(combo).value("items").toArray())
        itens << v.toString();
    return itens;
}

QStringList Ordenadas(QStringList linhas)
{
    linhas.sort();
    return linhas;
}

class BagSearch : public BolsasTest {
protected:
    void SetUp() override
    {
        BolsasTest::SetUp();
        // Demo: B0000000001 O+ CH, B0000000002 A+ CH, B0000000003 B- PFC, all in stock.
        InsereBolsa(QStringLiteral("B0000000004"), QStringLiteral("A+"), QStringLiteral("CH"));
        InsereBolsa(QStringLiteral("B0000000005"), QStringLiteral("O+"), QStringLiteral("CP"));
        InsereBolsa(QStringLiteral("B0000000006"), QStringLiteral("A+"), QStringLiteral("CP"));
        InsereBolsa(QStringLiteral("C0000000007"), QStringLiteral("A+"), QStringLiteral("CP"));
        InsereRequisicao(2, 1, QStringLiteral("2026-12-03"), QStringLiteral("10:00:00"));
        InsereLinha(2, 1, QStringLiteral("B0000000004"), QStringLiteral("R"));
        InsereLinha(2, 1, QStringLiteral("B0000000005"), QStringLiteral("I"));
        DescartaBolsa(QStringLiteral("B0000000006"));
        ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    }

    // Shows the session's dialog as a caller does; after it closes, `escolhida` holds the
    // CD_BOLSA the caller read on "Ok" ("<cancelado>" otherwise).
    void Abre()
    {
        escolhida.clear();
        user->run([this] {
            // Reached by class name, as the requisition screen reaches it.
            auto *dialogo = dynamic_cast<TfrmPesq_Bolsa *>(RegistroTelas().Instancia(QStringLiteral("TfrmPesq_Bolsa")));
            ASSERT_NE(dialogo, nullptr);
            escolhida = dialogo->showModal() == web::ModalResult::Ok
                ? dialogo->cdsPesquisa->fieldByName(QStringLiteral("CD_BOLSA"))->asString()
                : QStringLiteral("<cancelado>");
        });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmPesq_Bolsa"));
    }

    QString escolhida;
};

TEST_F(BagSearch, OpensEmptyWithOkDisabledAndTheDefaultListsOnlyBagsInStock)
{
    ASSERT_NO_FATAL_FAILURE(Abre());
    EXPECT_EQ(user->text(QStringLiteral("frmPesq_Bolsa")), QStringLiteral("Localizando Bolsas"));
    EXPECT_TRUE(user->gridRows(QStringLiteral("dbgLista")).isEmpty());
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnok")));
    EXPECT_EQ(user->text(QStringLiteral("pnRecNo")), QStringLiteral("0/0"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbgLista"));
    EXPECT_EQ(user->shownText(QStringLiteral("cbStatus")), QStringLiteral("Em Estoque"));
    EXPECT_EQ(Itens(*user, QStringLiteral("cbStatus")),
              (QStringList{"Todos", "Em Estoque", "Reservada", "Instalada", "Desprezada"}));
    EXPECT_EQ(Itens(*user, QStringLiteral("cbComponente")), (QStringList{"Todos", "CH", "CP", "CPAF", "PFC"}));
    EXPECT_EQ(Itens(*user, QStringLiteral("cbAborh")).value(0), QStringLiteral("Todos"));
    EXPECT_EQ(Ordenadas(Itens(*user, QStringLiteral("cbAborh")).mid(1)),
              Ordenadas(Consulta(QStringLiteral("SELECT CD_ABORH FROM BS_ABORH"))));

    // Nothing typed: the bags in stock, by number, the first one current.
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    EXPECT_EQ(Coluna(QStringLiteral("dbgLista"), 0),
              (QStringList{"B0000000001", "B0000000002", "B0000000003", "C0000000007"}));
    EXPECT_EQ(Coluna(QStringLiteral("dbgLista"), 6), (QStringList{"E", "E", "E", "E"}));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgLista")).value(1),
              (QStringList{"B0000000002", "A POSITIVO", "280,00", "CH",
                           DataDaBolsa(QStringLiteral("B0000000002"), QStringLiteral("DT_ENTRADA")),
                           DataDaBolsa(QStringLiteral("B0000000002"), QStringLiteral("DT_VALIDADE")), "E",
                           "HEMOCENTRO REGIONAL", "M.A.S."}));
    EXPECT_EQ(user->text(QStringLiteral("pnRecNo")), QStringLiteral("1/4"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnok")));

    // Enter on a row hands that bag to the caller.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgLista"), 2, web::Key::Enter));
    EXPECT_EQ(user->modalDepth(), 0);
    EXPECT_EQ(escolhida, QStringLiteral("B0000000003"));
}

// Each case searches once in a fresh dialog; the list is read by number.
TEST_F(BagSearch, TheFiltersNarrowTheListAndEveryValueIsAParameter)
{
    struct Caso {
        const char *codigo, *aborh, *componente, *situacao;
        QStringList bolsas;
    };
    const QStringList todas = {"B0000000001", "B0000000002", "B0000000003", "B0000000004",
                               "B0000000005", "B0000000006", "C0000000007"};
    const Caso casos[] = {
        {"", "Todos", "Todos", "Todos", todas},
        {"", "Todos", "Todos", "Reservada", {"B0000000004"}},
        {"", "Todos", "Todos", "Instalada", {"B0000000005"}},
        {"", "Todos", "Todos", "Desprezada", {"B0000000006"}},
        {"", "A+", "Todos", "Em Estoque", {"B0000000002", "C0000000007"}},
        {"", "A+", "Todos", "Todos", {"B0000000002", "B0000000004", "B0000000006", "C0000000007"}},
        {"", "Todos", "CP", "Todos", {"B0000000005", "B0000000006", "C0000000007"}},
        {"", "A+", "CP", "Em Estoque", {"C0000000007"}},
        {"", "Todos", "PFC", "Todos", {"B0000000003"}},
        {"", "Todos", "CPAF", "Todos", {}},
        // a comma list, a pattern, an exact number; typed text goes upper case
        {"B0000000001,C0000000007,B0000000004",
         "Todos",
         "Todos",
         "Todos",
         {"B0000000001", "B0000000004", "C0000000007"}},
        {"B0000000001, C0000000007", "Todos", "Todos", "Em Estoque", {"B0000000001"}},
        {"C%", "Todos", "Todos", "Todos", {"C0000000007"}},
        {"%5", "Todos", "Todos", "Todos", {"B0000000005"}},
        {"%5", "Todos", "Todos", "Em Estoque", {}},
        {"b0000000002", "Todos", "Todos", "Em Estoque", {"B0000000002"}},
        {"B0000000003", "A+", "Todos", "Todos", {}},
        {"NADA", "Todos", "Todos", "Todos", {}},
        // quotes and SQL stay values
        {"' OR '1'='1", "Todos", "Todos", "Todos", {}},
        {"B0000000001' --", "Todos", "Todos", "Todos", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " | " + c.aborh + " | " + c.componente + " | " + c.situacao);
        ASSERT_NO_FATAL_FAILURE(Abre());
        ASSERT_TRUE(user->type(QStringLiteral("edCodigoBolsa"), QString::fromUtf8(c.codigo)));
        ASSERT_TRUE(user->pick(QStringLiteral("cbAborh"), QString::fromUtf8(c.aborh)));
        ASSERT_TRUE(user->pick(QStringLiteral("cbComponente"), QString::fromUtf8(c.componente)));
        ASSERT_TRUE(user->pick(QStringLiteral("cbStatus"), QString::fromUtf8(c.situacao)));
        // Enter in the number searches as the button does.
        ASSERT_TRUE(user->pressKey(QStringLiteral("edCodigoBolsa"), web::Key::Enter));
        EXPECT_EQ(Coluna(QStringLiteral("dbgLista"), 0), c.bolsas);
        EXPECT_EQ(user->isEnabled(QStringLiteral("btnok")), !c.bolsas.isEmpty());
        EXPECT_EQ(user->text(QStringLiteral("pnRecNo")),
                  c.bolsas.isEmpty() ? QStringLiteral("0/0") : QStringLiteral("1/%1").arg(c.bolsas.size()));
        // Escape in the list cancels.
        ASSERT_TRUE(user->pressKey(QStringLiteral("dbgLista"), web::Key::Escape));
        EXPECT_EQ(user->modalDepth(), 0);
        EXPECT_EQ(escolhida, QStringLiteral("<cancelado>"));
    }
}

// A double click picks the row; moving in the list moves the counter; a search that finds
// nothing after one that found rows takes "Ok" away again.
TEST_F(BagSearch, ADoubleClickPicksTheRowAndAnEmptySearchDisablesOk)
{
    ASSERT_NO_FATAL_FAILURE(Abre());
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 3));
    EXPECT_EQ(user->text(QStringLiteral("pnRecNo")), QStringLiteral("4/4"));
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoBolsa"), QStringLiteral("X%")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    EXPECT_TRUE(user->gridRows(QStringLiteral("dbgLista")).isEmpty());
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnok")));
    EXPECT_FALSE(user->click(QStringLiteral("btnok"))); // refused by the server while disabled
    EXPECT_EQ(user->modalDepth(), 1);

    ASSERT_TRUE(user->type(QStringLiteral("edCodigoBolsa"), QString()));
    ASSERT_TRUE(user->pick(QStringLiteral("cbStatus"), QStringLiteral("Todos")));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    ASSERT_TRUE(user->doubleClickRow(QStringLiteral("dbgLista"), 4));
    EXPECT_EQ(user->modalDepth(), 0);
    EXPECT_EQ(escolhida, QStringLiteral("B0000000005"));
}

} // namespace
} // namespace shelltest
