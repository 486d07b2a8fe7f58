// The list grid over WEB_PESSOA: pages cut by the server, sort by title click
// following the dataset's index, selection and the cursor both ways, events
// with their row, cell drawing, in-cell edits, and rows that went away.

#include "driver_helpers.h"

#include "platform/data/datalink.h"

namespace webdata {
namespace {

using Grid = UserOfPessoas;

// Thirty people in pages of ten make three pages. Pages and rows count from 0, while the position
// label counts records from 1.
TEST_F(Grid, ShowsColumnsFromTheFieldsAndThePageOfTheCursor)
{
    const QJsonObject p = user->properties("dbgPessoas");
    const QJsonArray columns = p.value("columns").toArray();
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[0].toObject().value("title").toString(), "Código"); // DisplayLabel
    EXPECT_EQ(columns[4].toObject().value("title").toString(), "Sit.");   // set by the screen
    EXPECT_EQ(columns[3].toObject().value("align").toString(), "right");  // a number
    EXPECT_EQ(p.value("pages").toInt(), 3);
    EXPECT_EQ(p.value("total").toInt(), 30);
    EXPECT_EQ(user->gridRows("dbgPessoas").size(), 10);
    EXPECT_EQ(cell(0, 1), "ANA");
    EXPECT_EQ(cell(0, 2), "11/02/1971");
    EXPECT_EQ(user->text("lblPosicao"), "1/30");
    // Record 25 is on page (25 - 1) / 10 = 2, whose first row is record 21.
    onScreen([](PessoasForm &f) { f.cdsPessoas->setRecNo(25); });
    EXPECT_EQ(user->properties("dbgPessoas").value("page").toInt(), 2); // follows the cursor
    EXPECT_EQ(cell(0, 0), "21");
    EXPECT_EQ(user->text("lblPosicao"), "25/30");
    onScreen([](PessoasForm &f) {
        // The column's members are plain data, so columnsChanged() is called after writing them to
        // tell the grid.
        f.dbgPessoas->column("VALOR")->visible = false;
        f.dbgPessoas->columnsChanged();
    });
    // A hidden column leaves both the titles and the cells of each row, so the two stay aligned.
    EXPECT_EQ(user->properties("dbgPessoas").value("columns").toArray().size(), 4);
    EXPECT_EQ(user->gridRows("dbgPessoas").at(0).size(), 4);
    EXPECT_EQ(user->properties("dbgPessoas").value("locked").toInt(), 1);
}

TEST_F(Grid, WithoutColumnsOfItsOwnShowsTheVisibleFields)
{
    // With its own columns cleared, the grid takes one for each visible field, titled by the
    // field's label or else its name. The title "Sit." belonged to the removed column, so ATIVO
    // shows its name again.
    onScreen([](PessoasForm &f) {
        f.cdsPessoas->fieldByName("OBS")->setVisible(false);
        f.dbgPessoas->clearColumns();
    });
    QStringList titles;
    for (const auto &c : user->properties("dbgPessoas").value("columns").toArray())
        titles << c.toObject().value("title").toString();
    EXPECT_EQ(titles, (QStringList{"Código", "Nome", "Nascimento", "Valor", "ATIVO", "SEXO", "CPF"}));
    EXPECT_EQ(cell(1, 1), "BRUNO");
    // SEXO had no column in the screen's own set; it can be sorted now because the automatic
    // columns include it.
    ASSERT_TRUE(user->sortByColumn("dbgPessoas", "SEXO"));
    EXPECT_EQ(user->properties("dbgPessoas").value("sortField").toString(), "SEXO");
}

TEST_F(Grid, PagesWithoutMovingTheCursorAndThePageSizeCanChange)
{
    // Page 1 starts at the eleventh record, KATIA, while the edit stays on ANA: paging changes
    // what is seen, not the current record.
    ASSERT_TRUE(user->showPage("dbgPessoas", 1));
    EXPECT_EQ(cell(0, 1), "KATIA");
    EXPECT_EQ(user->text("dbeNome"), "ANA");
    EXPECT_FALSE(user->showPage("dbgPessoas", 7)); // no such page
    EXPECT_EQ(user->properties("dbgPessoas").value("page").toInt(), 1);
    // Thirty rows in pages of 14 are 14 + 14 + 2, still three pages. The 14 rows seen show that
    // the page is a full one and not the last.
    onScreen([](PessoasForm &f) { f.dbgPessoas->setPageSize(14); });
    EXPECT_EQ(user->properties("dbgPessoas").value("pages").toInt(), 3);
    EXPECT_EQ(user->gridRows("dbgPessoas").size(), 14);
}

TEST_F(Grid, TitleClickSortsAndTheMarkFollowsTheIndex)
{
    // Sorting keeps the current record and shows its page instead of going back to the first. That
    // is why page 0 has to be asked for before ZECA, the first in descending order, can be seen.
    ASSERT_TRUE(user->sortByColumn("dbgPessoas", "Nome", false));
    EXPECT_EQ(user->properties("dbgPessoas").value("page").toInt(), 2); // the page of the cursor (ANA)
    EXPECT_EQ(cell(0, 1), "FABIO");
    EXPECT_EQ(cell(9, 1), "ALICE");
    ASSERT_TRUE(user->showPage("dbgPessoas", 0));
    EXPECT_EQ(cell(0, 1), "ZECA");
    EXPECT_EQ(user->properties("dbgPessoas").value("sortField").toString(), "NOME");
    EXPECT_EQ(user->properties("dbgPessoas").value("sortDir").toString(), "desc");
    // Ascending is the default direction. ANA is now on the first page, so no page change is
    // needed to see ALICE.
    ASSERT_TRUE(user->sortByColumn("dbgPessoas", "Nome"));
    EXPECT_EQ(cell(0, 1), "ALICE");
    // The sort mark is read from the dataset's index, so an index set by code moves it just as a
    // title click does.
    onScreen([](PessoasForm &f) { f.cdsPessoas->setIndexFieldNames("VALOR"); });
    EXPECT_EQ(user->properties("dbgPessoas").value("sortField").toString(), "VALOR");
    // Sent raw because sortByColumn() refuses a title the page does not show, and the request
    // would never reach the grid.
    send("dbgPessoas", "click", QJsonObject{{"sort", "OBS"}}); // forged: not a column
    EXPECT_EQ(user->properties("dbgPessoas").value("sortField").toString(), "VALOR");
}

TEST_F(Grid, ASortHandlerGetsFieldAndDirection)
{
    QString asked;
    onScreen([&](PessoasForm &f) {
        // A connected handler takes the sort over from the grid. It receives the field name,
        // "VALOR", though the click was on the title "Valor", and the rows keep their order unless
        // the handler sorts them.
        f.dbgPessoas->columnSort().connect(
            [&asked](const QString &field, bool ascending) { asked = field + (ascending ? " asc" : " desc"); });
    });
    ASSERT_TRUE(user->sortByColumn("dbgPessoas", "Valor", false));
    EXPECT_EQ(asked, "VALOR desc");
    EXPECT_EQ(cell(0, 1), "ANA"); // the handler chose not to sort
}

TEST_F(Grid, RowClicksMoveTheCursorAndSelectWithCtrl)
{
    // Row 3 of the first page is record 4. The click names a column, so the cell event arrives as
    // well, with the field name.
    ASSERT_TRUE(user->clickRow("dbgPessoas", 3, "Nome"));
    EXPECT_EQ(user->text("dbeNome"), "DANIEL");
    EXPECT_EQ(user->text("lblPosicao"), "4/30");
    EXPECT_EQ(user->text("lblEventos"), "cell NOME");
    // The last argument is Ctrl: FABIO joins DANIEL in the selection instead of replacing him.
    ASSERT_TRUE(user->clickRow("dbgPessoas", 5, {}, true));
    // Column 1 is the name; value() gives an empty text for a row too short to have it.
    auto names = [&](const QList<QStringList> &rows) {
        QStringList out;
        for (const QStringList &row : rows)
            out << row.value(1);
        return out;
    };
    EXPECT_EQ(names(user->selectedGridRows("dbgPessoas")), (QStringList{"DANIEL", "FABIO"}));
    EXPECT_EQ(user->text("dbeNome"), "FABIO"); // the last clicked row is the current one
    // This replaces the earlier selection. The rows come back in grid order, 1, 2, 8, whatever the
    // order given, but the cursor ends on the last one given, row 2, CARLA.
    ASSERT_TRUE(user->selectRows("dbgPessoas", {1, 8, 2}));
    EXPECT_EQ(names(user->selectedGridRows("dbgPessoas")), (QStringList{"BRUNO", "CARLA", "IRENE"}));
    EXPECT_EQ(user->text("dbeNome"), "CARLA");
    ASSERT_TRUE(user->clickRow("dbgPessoas", 8, {}, true)); // Ctrl+click again: out
    EXPECT_EQ(names(user->selectedGridRows("dbgPessoas")), (QStringList{"BRUNO", "CARLA"}));
    ASSERT_TRUE(user->doubleClickRow("dbgPessoas", 2));
    EXPECT_EQ(user->text("lblEventos"), "dblclick 3");
    // What the page does not show cannot be clicked.
    EXPECT_FALSE(user->clickRow("dbgPessoas", 10));
    // The driver finds columns by what the page shows, and OBS has none in this grid. The refused
    // clicks must also leave the cursor where it was.
    EXPECT_FALSE(user->clickRow("dbgPessoas", 1, "Observação"));
    EXPECT_FALSE(user->sortByColumn("dbgPessoas", "OBS"));
    EXPECT_EQ(user->text("dbeNome"), "CARLA");
}

TEST_F(Grid, KeysArriveWithTheirRow)
{
    // Row 4 of the page is record 5, which is the number the handler writes after the key's name.
    for (web::Key key : {web::Key::Insert, web::Key::F2, web::Key::Delete, web::Key::Down}) {
        ASSERT_TRUE(user->pressKeyOnRow("dbgPessoas", 4, key));
        EXPECT_EQ(user->text("lblEventos"), QStringLiteral("key %1 5").arg(web::keyName(key)));
    }
}

TEST_F(Grid, EventsForRowsThatNoLongerExistAreIgnored)
{
    // The key is taken while the row exists. It names the record, not its place: after the
    // deletion DANIEL stands at row 2, and events for the old key must not reach him.
    const qint64 gone = keyOfRow(2);
    onScreen([](PessoasForm &f) {
        f.cdsPessoas->setRecNo(3);
        f.cdsPessoas->deleteRecord();
        f.cdsPessoas->first();
    });
    send("dbgPessoas", "click", QJsonObject{{"row", double(gone)}});
    send("dbgPessoas", "dblclick", QJsonObject{{"row", double(gone)}});
    // A wrong match would put the text on DANIEL, who took the place, or on ANA, the current
    // record; both names are checked below.
    send("dbgPessoas", "change", QJsonObject{{"row", double(gone)}, {"field", "NOME"}, {"text", "FANTASMA"}});
    EXPECT_EQ(user->text("dbeNome"), "ANA");
    EXPECT_EQ(user->text("lblEventos"), "");
    EXPECT_EQ(cell(2, 1), "DANIEL");
    EXPECT_EQ(user->properties("dbgPessoas").value("total").toInt(), 29);
}

TEST_F(Grid, CellDrawingColoursRowsAndPutsIconsInPlaceOfText)
{
    // Styles are not text: read them from what the page was sent.
    const QJsonArray rows = user->properties("dbgPessoas").value("rows").toArray();
    const QJsonObject inactive = rows.at(6).toObject(); // ID 7 is inactive
    const QJsonObject flag = inactive.value("c").toArray().at(4).toObject();
    EXPECT_EQ(flag.value("i").toString(), "error");
    EXPECT_EQ(flag.value("b").toString(), "#b00000");
    // The name cell is styled too, so the drawing covers the row and not only the status column.
    EXPECT_EQ(inactive.value("c").toArray().at(1).toObject().value("c").toString(), "#ffffff");
    EXPECT_FALSE(rows.at(0).toObject().value("c").toArray().at(1).toObject().contains("b"));
}

// Drawing reads the rows where they stand: the screen's scroll handlers stay in
// place and quiet, the cursor stays put, and the hook reads the row being drawn.
TEST_F(Grid, DrawsPagesWithoutScrollingTheDataset)
{
    QStringList scrolls;
    QStringList drawn;
    // Counts the moves that the dataset announces to its linked controls, apart from the scroll
    // events counted in scrolls.
    struct MoveWatcher : data::DataLink {
        int moves = 0;
        void recordMoved(data::DataSet &) override { ++moves; }
    } watcher; // another control on the same dataset
    base::Signal<data::DataSet &>::Connection before = 0, after = 0;
    onScreen([&](PessoasForm &f) {
        // The cursor is placed before the watchers are attached, so this move is not counted.
        f.cdsPessoas->setRecNo(3);
        f.cdsPessoas->addLink(&watcher);
        before = f.cdsPessoas->events().beforeScroll.connect([&](data::DataSet &) { scrolls << "before"; });
        after = f.cdsPessoas->events().afterScroll.connect([&](data::DataSet &) { scrolls << "after"; });
        // The hook runs for each cell, so it records only the ID column, one entry per row. The
        // dataset pointer is captured by value because the form parameter is gone by the time the
        // grid draws.
        f.dbgPessoas->setDrawCell([&, ds = f.cdsPessoas](const web::CellDraw &cell, web::CellStyle &) {
            if (cell.column.fieldName == "ID")
                drawn << QStringLiteral("%1:%2").arg(ds->recNo()).arg(ds->fieldByName("ID")->asString());
        });
    });
    // Drops anything drawn before the page change, so first() and last() speak of page 2 alone.
    drawn.clear();
    ASSERT_TRUE(user->showPage("dbgPessoas", 2));
    EXPECT_EQ(cell(0, 0), "21");
    // Record number and ID agree on each end of the page, though the cursor is on record 3: inside
    // the hook the dataset reads as if it stood on the drawn row.
    EXPECT_EQ(drawn.first(), "21:21");
    EXPECT_EQ(drawn.last(), "30:30");
    EXPECT_TRUE(scrolls.isEmpty());
    EXPECT_EQ(watcher.moves, 0);
    EXPECT_EQ(user->text("dbeNome"), "CARLA");
    EXPECT_EQ(user->text("lblPosicao"), "3/30");
    // Row 1 of page 2 is record 2 * 10 + 1 + 1 = 22.
    ASSERT_TRUE(user->clickRow("dbgPessoas", 1));
    EXPECT_EQ(scrolls, (QStringList{"before", "after"})); // a click is the user moving
    EXPECT_EQ(watcher.moves, 1);
    EXPECT_EQ(user->text("lblPosicao"), "22/30"); // the screen's own handler ran too
    // The watcher and the lists are locals of this test while the dataset belongs to the screen,
    // so the link and the scroll handlers are removed before the locals go.
    onScreen([&](PessoasForm &f) {
        f.cdsPessoas->removeLink(&watcher);
        f.cdsPessoas->events().beforeScroll.disconnect(before);
        f.cdsPessoas->events().afterScroll.disconnect(after);
    });
}

TEST_F(Grid, InCellEditsWriteTheFieldOrAreRefused)
{
    // Editing a cell also makes its row the current record, hence BRUNO in the edit.
    ASSERT_TRUE(user->editCell("dbgPessoas", 1, "Valor", "77,25"));
    EXPECT_EQ(cell(1, 3), "77,25");
    EXPECT_EQ(user->text("dbeNome"), "BRUNO");
    const int before = int(user->messages().size());
    // The driver returns true because the edit could be typed and sent. The refusal comes back as
    // one new message, and the cell keeps its old date.
    ASSERT_TRUE(user->editCell("dbgPessoas", 1, "Nascimento", "99/99/2020"));
    EXPECT_EQ(user->messages().size(), before + 1);
    EXPECT_EQ(cell(1, 2), "12/03/1972");
    user->answer("OK");
    onScreen([](PessoasForm &f) {
        f.dbgPessoas->column("NOME")->readOnly = true;
        f.dbgPessoas->columnsChanged();
    });
    // Here the driver itself returns false: a read-only column offers nothing to edit, so no
    // message is expected.
    EXPECT_FALSE(user->editCell("dbgPessoas", 1, "Nome", "X"));
    EXPECT_EQ(cell(1, 1), "BRUNO");
}

TEST_F(Grid, PositionHelper)
{
    QStringList texts;
    onScreen([&](PessoasForm &f) {
        texts << web::positionText(f.cdsPessoas);
        f.cdsPessoas->last();
        texts << web::positionText(f.cdsPessoas);
        f.cdsPessoas->close();
        // A closed dataset and a null pointer both give "0/0", so a screen can ask for the
        // position before its data is open.
        texts << web::positionText(f.cdsPessoas) << web::positionText(nullptr);
    });
    EXPECT_EQ(texts, (QStringList{"1/30", "30/30", "0/0", "0/0"}));
}

} // namespace
} // namespace webdata
