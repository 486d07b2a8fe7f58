/*
 * Checks the list helpers on a five-row dataset: the row position kept and shown as "row/total",
 * sorting by a column both ways, and the old and current values of an edit. The fixture rebuilds
 * the rows for each test, so a test may delete, empty or close the list freely. MostraPosicao is
 * used in two forms, one returning the text and one writing it to a label. CriaIndices runs before
 * OrdenaColuna picks a column and a direction.
 */
#include "core/u_lista_grid.h"
#include "core/u_valores_sql.h"
#include "platform/data/clientdataset.h"
#include "platform/data/deltadataset.h"
#include "platform/web/displays.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

class ListaGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        lista.setName(QStringLiteral("cdsLista"));
        lista.fieldDefs().add(QStringLiteral("CODIGO"), data::FieldType::Integer);
        lista.fieldDefs().add(QStringLiteral("NOME"), data::FieldType::String, 40);
        lista.fieldDefs().add(QStringLiteral("NASCIMENTO"), data::FieldType::Date);
        lista.createDataSet();
        // Names are out of alphabetical order while code and birth date rise together, so each
        // sort has a telling first row: Ana is code 2, Eva code 3, and the latest date code 5.
        const char *nomes[] = {"Carla", "Ana", "Eva", "Bia", "Dora"};
        for (int i = 0; i < 5; ++i)
            lista.appendRecord({i + 1, QString::fromUtf8(nomes[i]), QDate(2000, 1, i + 1)});
        // Makes the five inserts base data, so that a later delta holds just the edit.
        lista.mergeChangeLog();
    }

    data::ClientDataSet lista;
};

TEST_F(ListaGrid, KeepsTheRowAcrossAReloadThatLostRows)
{
    // One row past the end lands on the last row (6 in 5 gives 5), but further past lands on the
    // first (9 in 5 gives 1). Row counts must not rise from case to case, because the loop below
    // only deletes.
    struct { int antes; int linhas; int depois; } casos[] = {
        {3, 5, 3}, {5, 5, 5}, {6, 5, 5}, {9, 5, 1}, {1, 1, 1}, {2, 1, 1},
    };
    for (const auto &c : casos) {
        lista.first();
        while (lista.recordCount() > c.linhas) {
            lista.last();
            lista.deleteRecord();
        }
        PosicionaRegistro(lista, c.antes);
        EXPECT_EQ(RegistroAtual(lista), c.depois) << c.antes << " in " << c.linhas;
        web::Label rotulo;
        MostraPosicao(lista, rotulo);
        EXPECT_EQ(rotulo.text(), QStringLiteral("%1/%2").arg(c.depois).arg(c.linhas));
    }
}

TEST_F(ListaGrid, ClosedOrEmptyListsHaveNoPosition)
{
    lista.emptyDataSet();
    PosicionaRegistro(lista, 3);
    EXPECT_EQ(MostraPosicao(lista), QStringLiteral("0/0"));
    lista.close();
    // A closed list still answers row 1, although its position text is 0/0.
    EXPECT_EQ(RegistroAtual(lista), 1);
    EXPECT_EQ(MostraPosicao(lista), QStringLiteral("0/0"));
    PosicionaRegistro(lista, 3); // nothing, no error
}

TEST_F(ListaGrid, SortsByAnyColumnBothWays)
{
    CriaIndices(lista);
    // Two definitions for each of the three fields, one per direction.
    EXPECT_EQ(lista.indexDefs().count(), 6);
    OrdenaColuna(lista, QStringLiteral("NOME"), true);
    lista.first();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Ana"));
    OrdenaColuna(lista, QStringLiteral("NOME"), false);
    lista.first();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Eva"));
    OrdenaColuna(lista, QStringLiteral("NASCIMENTO"), false);
    lista.first();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("CODIGO"))->value(), QVariant(5));

    // Index definitions already there are kept as they are.
    lista.addIndex(QStringLiteral("outro"), QStringLiteral("CODIGO"));
    CriaIndices(lista);
    EXPECT_EQ(lista.indexDefs().count(), 7);
}

TEST_F(ListaGrid, OldAndCurrentValuesOfAChange)
{
    lista.first();
    lista.edit();
    lista.fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("Carolina"));
    lista.fieldByName(QStringLiteral("NASCIMENTO"))->setValue(QVariant());
    lista.post();
    const auto delta = lista.delta();
    delta->first();
    EXPECT_EQ(ValorAntigo(*delta->fieldByName(QStringLiteral("NOME"))), QStringLiteral("Carla"));
    EXPECT_EQ(ValorAntigo(*delta->fieldByName(QStringLiteral("NASCIMENTO"))), QStringLiteral("01/01/2000"));
    EXPECT_EQ(ValorAtual(*delta->fieldByName(QStringLiteral("NOME"))), QVariant(QStringLiteral("Carolina")));
    // Assigned null: the old value stands.
    EXPECT_EQ(ValorAtual(*delta->fieldByName(QStringLiteral("NASCIMENTO"))), QVariant(QDate(2000, 1, 1)));
    // Unassigned: the old value.
    EXPECT_EQ(ValorAtual(*delta->fieldByName(QStringLiteral("CODIGO"))), QVariant(1));
}

} // namespace
