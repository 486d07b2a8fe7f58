/*
 * Checks the list-grid helpers in two groups: those that work on a data set alone, and those that
 * find and redraw a grid in a running session. The ListaGrid tests build five rows in memory, then
 * move, delete, sort and edit them. The LinhaGrid tests run a small form through a test driver and
 * read back the rows and the focus the page holds. There the mark lives outside the data set, so
 * an icon that appears on the page shows that AtualizaLinhaGrid redrew the row.
 */
#include "core/registers/u_lista_grid.h"
#include "core/data/u_valores_sql.h"
#include "platform/data/clientdataset.h"
#include "platform/data/deltadataset.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"
#include "platform/web/registry.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"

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
        // Codes and dates rise together while the names are out of order, so sorting by NOME
        // really moves rows: Ana has code 2 and Eva code 3.
        const char *nomes[] = {"Carla", "Ana", "Eva", "Bia", "Dora"};
        for (int i = 0; i < 5; ++i)
            lista.appendRecord({i + 1, QString::fromUtf8(nomes[i]), QDate(2000, 1, i + 1)});
        // Merging makes the five inserts the starting state. Left in the change log they would
        // count as changes themselves, and the delta would no longer hold just a test's own edit.
        lista.mergeChangeLog();
    }

    data::ClientDataSet lista;
};

TEST_F(ListaGrid, KeepsTheRowAcrossAReloadThatLostRows)
{
    // One place past the end falls back to the last row (6 of 5 gives 5, 2 of 1 gives 1), while 9
    // of 5 ends at row 1.
    struct {
        int antes;
        int linhas;
        int depois;
    } casos[] = {
        {3, 5, 3}, {5, 5, 5}, {6, 5, 5}, {9, 5, 1}, {1, 1, 1}, {2, 1, 1},
    };
    for (const auto &c : casos) {
        lista.first();
        // The cases share one data set and rows are only removed, so linhas must not grow from one
        // case to the next.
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
    // On a closed list the two helpers differ: RegistroAtual gives 1 while the text shows 0/0.
    EXPECT_EQ(RegistroAtual(lista), 1);
    EXPECT_EQ(MostraPosicao(lista), QStringLiteral("0/0"));
    PosicionaRegistro(lista, 3); // nothing, no error
}

TEST_F(ListaGrid, SortsByAnyColumnBothWays)
{
    CriaIndices(lista);
    // Three fields, each ascending and descending, make six indices.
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
    // The delta keeps the old and the new values of the edited row. CODIGO was not assigned, so it
    // has no new value there.
    const auto delta = lista.delta();
    delta->first();
    EXPECT_EQ(ValorAntigo(*delta->fieldByName(QStringLiteral("NOME"))), QStringLiteral("Carla"));
    // ValorAntigo gives a date as text, whereas ValorAtual below keeps it a QDate.
    EXPECT_EQ(ValorAntigo(*delta->fieldByName(QStringLiteral("NASCIMENTO"))), QStringLiteral("01/01/2000"));
    EXPECT_EQ(ValorAtual(*delta->fieldByName(QStringLiteral("NOME"))), QVariant(QStringLiteral("Carolina")));
    // Assigned null: the old value stands.
    EXPECT_EQ(ValorAtual(*delta->fieldByName(QStringLiteral("NASCIMENTO"))), QVariant(QDate(2000, 1, 1)));
    // Unassigned: the old value.
    EXPECT_EQ(ValorAtual(*delta->fieldByName(QStringLiteral("CODIGO"))), QVariant(1));
}

// A register screen whose grid marks rows by something outside the row (as a lookup
// that filled other tables would): only a redraw shows the new mark.
class FormLista : public web::Form {
public:
    FormLista()
    {
        setName(QStringLiteral("frmLista"));
        cdsLista.fieldDefs().add(QStringLiteral("CODIGO"), data::FieldType::Integer);
        cdsLista.createDataSet();
        for (int i = 1; i <= 3; ++i)
            cdsLista.appendRecord({i});
        cdsLista.mergeChangeLog();
        dsLista = own(std::make_unique<web::DataSource>(&cdsLista), QStringLiteral("dsLista"));
        grdLista = add<web::DBGrid>(QStringLiteral("grdLista"));
        grdLista->setDataSource(dsLista);
        grdLista->setDrawCell([this](const web::CellDraw &celula, web::CellStyle &estilo) {
            if (marcado == celula.recNo)
                estilo.icon = QStringLiteral("ok");
        });
        edtOutro = add<web::Edit>(QStringLiteral("edtOutro"));
    }

    data::ClientDataSet cdsLista;
    web::DataSource *dsLista;
    web::DBGrid *grdLista;
    web::Edit *edtOutro;
    // Row numbers start at 1, so 0 marks no row and the first page has no icons.
    int marcado = 0;
};

class LinhaGrid : public ::testing::Test {
protected:
    LinhaGrid() { registro.setMainForm<FormLista>(); }

    // The icons of the rows the page holds, by row number.
    QStringList icones(web::TestDriver &user) const
    {
        QStringList r;
        // A cell without an icon yields an empty string, so the result keeps one entry for each
        // row.
        for (const QJsonValue linha : user.properties(QStringLiteral("grdLista")).value("rows").toArray())
            r.append(linha[QLatin1String("c")].toArray().at(0)[QLatin1String("i")].toString());
        return r;
    }

    web::ApplicationRegistry registro;
};

TEST_F(LinhaGrid, RedrawsTheCurrentRowOfTheNamedGridAndFocusesIt)
{
    struct {
        // nullptr stands for the name NomeGrid builds, which can be asked for only once the form
        // exists.
        const char *origem;
        bool atualiza;
    } casos[] = {
        {"", false},
        {"   ", false},
        {"frmLista", false},
        {"frmOutra.grdLista", false},
        {"frmLista.grdOutra", false},
        {"frmLista.dsLista", false},
        {"FRMLISTA.grdlista", true},
        {nullptr, true}, // the place NomeGrid gives
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.origem ? c.origem : "NomeGrid");
        // A new driver for each case gives it its own session and form, so an icon or a focus
        // cannot carry over from the case before.
        web::TestDriver user(registro);
        user.run([] {
            auto *tela = web::Session::current()->form<FormLista>();
            // AtualizaLinhaGrid is given no row number and redraws the current row, so the current
            // row and the marked row must both be 2.
            tela->cdsLista.setRecNo(2);
            tela->marcado = 2;
            tela->edtOutro->setFocus();
        });
        // The mark is set but the page still shows none, so an icon seen later can only come from
        // the redraw.
        ASSERT_EQ(icones(user), (QStringList{{}, {}, {}}));
        ASSERT_EQ(user.focused(), QStringLiteral("edtOutro"));
        user.run([&c] {
            auto *tela = web::Session::current()->form<FormLista>();
            AtualizaLinhaGrid(c.origem ? QString::fromUtf8(c.origem) : NomeGrid(*tela, *tela->grdLista));
        });
        const QStringList esperado = c.atualiza ? QStringList{{}, QStringLiteral("ok"), {}} : QStringList{{}, {}, {}};
        EXPECT_EQ(icones(user), esperado);
        EXPECT_EQ(user.focused(), c.atualiza ? QStringLiteral("grdLista") : QStringLiteral("edtOutro"));
    }
}

TEST(NomeGrid, IsTheScreenDotTheGrid)
{
    web::Form tela;
    tela.setName(QStringLiteral("frmCadastro"));
    auto *grade = tela.add<web::DBGrid>(QStringLiteral("grdItens"));
    EXPECT_EQ(NomeGrid(tela, *grade), QStringLiteral("frmCadastro.grdItens"));
    AtualizaLinhaGrid(NomeGrid(tela, *grade)); // outside a session: nothing
}

} // namespace
