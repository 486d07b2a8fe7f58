// Savepoints: whatever happens to a client dataset after the mark, a rollback gives back its
// rows, pending changes, cursor and edit state exactly, keeping aside only the rows touched.
#include "helpers.h"
#include "platform/data/savepoint.h"
#include <gtest/gtest.h>

using namespace data;
using datatest::describe;
using datatest::edit;
using datatest::people;
using datatest::sampleRows;

namespace {

// Everything a rollback must give back, read without moving the cursor (an edit under way
// must not be posted by the reading): state, position, the current row as the fields show
// it, every visible row, and the change log with old and new values.
QStringList state(ClientDataSet &cds)
{
    if (!cds.isActive())
        return {QStringLiteral("closed")};
    QStringList out{QStringLiteral("state %1 recNo %2 eof %3 bof %4 changes %5")
                        .arg(int(cds.state()))
                        .arg(cds.recNo())
                        .arg(cds.eof())
                        .arg(cds.bof())
                        .arg(cds.changeCount())};
    QStringList current;
    for (Field *f : cds.fields())
        current << f->asString();
    out << QStringLiteral("current ") + current.join(u',');
    for (int row = 0; row < cds.viewRowCount(); ++row) {
        QStringList values;
        for (Field *f : cds.fields())
            values << cds.valueAt(row, *f).toString();
        out << values.join(u',');
    }
    out << describe(*cds.delta());
    return out;
}

// The sample with changes pending before the mark: row 1 edited, row 2 deleted, row 6
// added; the cursor on the third visible row.
std::unique_ptr<ClientDataSet> withPendingChanges()
{
    auto cds = people(sampleRows());
    edit(*cds, QStringLiteral("NAME"), QStringLiteral("Ana Paula"));
    cds->setRecNo(2);
    cds->deleteRecord();
    cds->appendRecord({6, QStringLiteral("Davi"), QStringLiteral("Natal"), 50});
    cds->setRecNo(3);
    return cds;
}

} // namespace

TEST(Savepoint, RollbackGivesBackRowsChangesCursorAndState)
{
    struct Case {
        const char *name;
        std::function<void(ClientDataSet &)> beforeMark; // on top of the pending changes
        std::function<void(ClientDataSet &)> afterMark;
    };
    const auto none = [](ClientDataSet &) {};
    const Case cases[] = {
        {"inserts, edits and deletes mixed", none,
         [](ClientDataSet &cds) {
             cds.first();
             edit(cds, QStringLiteral("AGE"), 31); // a row already changed
             cds.setRecNo(3);
             edit(cds, QStringLiteral("CITY"), QStringLiteral("Olinda")); // an unchanged row
             cds.insert();
             cds.fieldByName(QStringLiteral("ID"))->setAsInteger(7);
             cds.post();
             cds.locate(QStringLiteral("ID"), 6);
             cds.deleteRecord(); // the row added before the mark
             cds.locate(QStringLiteral("ID"), 4);
             cds.deleteRecord();
             cds.appendRecord({8, QStringLiteral("Eva")});
         }},
        {"rows added only", none,
         [](ClientDataSet &cds) {
             cds.appendRecord({7, QStringLiteral("Gil")});
             cds.first();
             cds.insert();
             cds.fieldByName(QStringLiteral("ID"))->setAsInteger(8);
             cds.post();
         }},
        {"changes merged as a save does", none,
         [](ClientDataSet &cds) {
             edit(cds, QStringLiteral("AGE"), 1);
             cds.mergeChangeLog();
         }},
        {"changes cancelled", none, [](ClientDataSet &cds) { cds.cancelUpdates(); }},
        {"one row reverted", none,
         [](ClientDataSet &cds) {
             cds.first();
             cds.revertRecord();
         }},
        {"every row deleted and merged", none,
         [](ClientDataSet &cds) {
             while (!cds.isEmpty())
                 cds.deleteRecord();
             cds.mergeChangeLog();
         }},
        {"emptied and refilled", none,
         [](ClientDataSet &cds) {
             cds.emptyDataSet();
             cds.appendRecord({9, QStringLiteral("Zé")});
         }},
        {"reopened on other rows", none,
         [](ClientDataSet &cds) {
             cds.setData(people({{9, "Zé", "Natal", 1}})->data());
         }},
        {"closed", none, [](ClientDataSet &cds) { cds.close(); }},
        {"sorted, edited, unsorted", none,
         [](ClientDataSet &cds) {
             cds.setIndexFieldNames(QStringLiteral("NAME"));
             cds.first();
             edit(cds, QStringLiteral("NAME"), QStringLiteral("Zuleica"));
             cds.setIndexFieldNames(QString());
         }},
        {"an edit under way at the mark, then posted",
         [](ClientDataSet &cds) {
             cds.edit();
             cds.fieldByName(QStringLiteral("CITY"))->setAsString(QStringLiteral("typed"));
         },
         [](ClientDataSet &cds) {
             cds.post();
             cds.first();
         }},
        {"an insert under way at the mark, then posted",
         [](ClientDataSet &cds) {
             cds.insert();
             cds.fieldByName(QStringLiteral("ID"))->setAsInteger(10);
         },
         [](ClientDataSet &cds) {
             cds.post();
             cds.deleteRecord();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto cds = withPendingChanges();
        c.beforeMark(*cds);
        const QStringList before = state(*cds);
        Savepoint mark(*cds);
        c.afterMark(*cds);
        ASSERT_NE(state(*cds), before);
        mark.rollback();
        EXPECT_FALSE(mark.isOpen());
        EXPECT_EQ(state(*cds), before);
        // The log goes on counting after the restored changes: a new one comes last.
        cds->checkBrowseMode();
        ASSERT_TRUE(cds->locate(QStringLiteral("ID"), 3));
        edit(*cds, QStringLiteral("AGE"), 77);
        EXPECT_TRUE(describe(*cds->delta()).last().startsWith(QStringLiteral("M ID=3")))
            << describe(*cds->delta()).last().toStdString();
    }
}

TEST(Savepoint, ReleaseKeepsTheChangesAndEndsTheJournal)
{
    auto cds = withPendingChanges();
    {
        Savepoint mark(*cds);
        cds->first();
        cds->deleteRecord();
        cds->mergeChangeLog();
        mark.release();
        mark.rollback(); // ended: nothing to go back to
    }
    EXPECT_EQ(cds->recordCount(), 4);
    EXPECT_EQ(cds->changeCount(), 0);
    Savepoint next(*cds); // the dataset takes a new journal: the old one is gone
    EXPECT_EQ(next.keptRows(), 0);
}

// A second savepoint on the same dataset copies the packet; both still roll back right.
TEST(Savepoint, NestedSavepointsRollBackInnerThenOuter)
{
    auto cds = withPendingChanges();
    const QStringList atOuter = state(*cds);
    Savepoint outer(*cds);
    edit(*cds, QStringLiteral("AGE"), 1);
    const QStringList atInner = state(*cds);
    {
        Savepoint inner(*cds);
        cds->deleteRecord();
        cds->mergeChangeLog();
        inner.rollback();
    }
    EXPECT_EQ(state(*cds), atInner);
    cds->appendRecord({11, QStringLiteral("Ivo")});
    outer.rollback();
    EXPECT_EQ(state(*cds), atOuter);
}

// A one-row save in a big dataset keeps aside that row only; the rows nobody touched are
// neither copied nor rebuilt.
TEST(Savepoint, OnlyTheRowsTouchedAreKeptAside)
{
    constexpr int Rows = 50000;
    std::vector<QVariantList> rows;
    rows.reserve(Rows);
    for (int i = 1; i <= Rows; ++i)
        rows.push_back({i, QStringLiteral("N%1").arg(i), QStringLiteral("C"), i % 90});
    auto cds = people({});
    cds->setData(DataPacket::fromRows(cds->fieldDefs(), std::move(rows)));
    cds->setRecNo(25000);
    const Bookmark here = cds->bookmark();

    Savepoint mark(*cds);
    cds->setRecNo(7);
    edit(*cds, QStringLiteral("NAME"), QStringLiteral("saved"));
    cds->setRecNo(8);
    cds->deleteRecord();
    cds->appendRecord({Rows + 1, QStringLiteral("new")});
    cds->mergeChangeLog();
    EXPECT_EQ(mark.keptRows(), 2);
    mark.rollback();

    EXPECT_EQ(cds->recordCount(), Rows);
    EXPECT_EQ(cds->changeCount(), 0);
    EXPECT_EQ(cds->recNo(), 25000);
    EXPECT_TRUE(cds->bookmarkValid(here)); // the rows kept their places
    cds->setRecNo(7);
    EXPECT_EQ(cds->fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("N7"));
    cds->next();
    EXPECT_EQ(cds->fieldByName(QStringLiteral("ID"))->asInteger(), 8);
}

// A grid keeps its selection across a failed save, and a row dropped by the rollback is not
// found again through a bookmark under another row's name.
TEST(Savepoint, BookmarksOfTheMarkStayValidAndThoseOfDroppedRowsDoNotComeBack)
{
    auto cds = withPendingChanges();
    const Bookmark kept = cds->bookmark();
    Savepoint mark(*cds);
    cds->appendRecord({13, QStringLiteral("dropped")});
    const Bookmark dropped = cds->bookmark();
    mark.rollback();
    cds->appendRecord({14, QStringLiteral("after")});
    EXPECT_TRUE(cds->bookmarkValid(kept));
    EXPECT_FALSE(cds->bookmarkValid(dropped));
    cds->gotoBookmark(kept);
    EXPECT_EQ(cds->fieldByName(QStringLiteral("ID"))->asInteger(), 4);
}

// Emptying (or closing) sets every row aside at once, moved rather than copied.
TEST(Savepoint, EmptyingSetsAllRowsAsideAtOnce)
{
    auto cds = withPendingChanges();
    Savepoint mark(*cds);
    edit(*cds, QStringLiteral("AGE"), 3);
    cds->emptyDataSet();
    cds->appendRecord({12, QStringLiteral("Lia")});
    EXPECT_EQ(mark.keptRows(), 6); // five loaded, one added before the mark
    edit(*cds, QStringLiteral("AGE"), 4);
    EXPECT_EQ(mark.keptRows(), 6);
}

TEST(Savepoint, ADatasetClosedAtTheMarkIsClosedAgain)
{
    ClientDataSet cds;
    Savepoint mark(cds);
    cds.setData(people(sampleRows())->data());
    mark.rollback();
    EXPECT_FALSE(cds.isActive());
}
