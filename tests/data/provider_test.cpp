// Query datasets and providers on a real embedded database: load, apply, conflicts,
// handlers, error limits and the snapshot/restore discipline of a multi-dataset save.
#include "helpers.h"
#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/data/deltadataset.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"
#include "platform/data/savepoint.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"
#include <gtest/gtest.h>

using namespace data;
using datatest::edit;

namespace {

// One table behind a query, a provider named after it and a client dataset that finds the
// provider by name among the components of their owner, keyed by ID.
struct Table {
    // The components belong to the owner and are only referenced here. The handler connected in
    // the constructor captures this, so a Table must stay in place for as long as its provider may
    // apply updates.
    QueryDataSet &query;
    Provider &provider;
    ClientDataSet &cds;
    // Counts the rows offered to the handler, including those that extra then refuses, because it
    // is raised before extra runs.
    int beforeCalls = 0;
    // A test's own step for each row. It may change the delta's values, throw to refuse the row,
    // or set its last argument to take over the saving. It is looked up at each call, so it can be
    // set after construction.
    std::function<void(DeltaDataSet &, UpdateKind, bool &)> extra;

    // The initializers follow the order in which the members are declared: the provider takes the
    // query's address, so the query must come first.
    Table(base::Component &owner, Database &db, const QString &name, const QString &sql)
        : query(*owner.create<QueryDataSet>(QStringLiteral("sql") + name, &db)),
          provider(*owner.create<Provider>(QStringLiteral("dsp") + name, &query)),
          cds(*owner.create<ClientDataSet>(QStringLiteral("cds") + name))
    {
        query.setSQL(sql);
        // Written in capitals although the provider is created as "dsp" plus the name, so each
        // load through this struct also relies on the lookup ignoring case.
        cds.setProviderName(QStringLiteral("DSP") + name.toUpper());
        provider.events().beforeUpdateRecord.connect(
            [this](Provider &, DataSet &, DeltaDataSet &delta, UpdateKind kind, bool &applied) {
                ++beforeCalls;
                // Each column may be written, but only ID goes into the search for the row. The
                // flags are set before extra and before the row's statement, which depends on
                // them.
                for (Field *f : delta.fields())
                    f->setProviderFlags(ProviderFlag::InUpdate);
                delta.fieldByName(QStringLiteral("ID"))
                    ->setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
                if (extra)
                    extra(delta, kind, applied);
            });
    }
};

// Googletest builds a new fixture for each test. The members are built in the order written and
// destroyed in reverse, so the owner's datasets go before the Database they use, and that goes
// before the test database with its connection. Reordering them would break this.
class Providers : public ::testing::Test {
protected:
    testsupport::TestDatabase tdb{QStringLiteral("datatests"), {QStringLiteral("tests/data/schema.sql")}};
    Database db{tdb.connection()};
    base::Component owner; // the screen or data module the datasets belong to
    Table person{owner, db, QStringLiteral("Person"),
                 QStringLiteral("SELECT ID, NAME, BALANCE, BORN, ACTIVE FROM PERSON ORDER BY ID")};

    // Rows of a query as "v1|v2|..." texts, read through the active transaction if any.
    QStringList rows(const QString &sql)
    {
        QueryDataSet q(&db);
        q.setSQL(sql);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList values;
            // A null is written out as "null", so the comparisons can tell it from an empty text.
            for (Field *f : q.fields())
                values << (f->isNull() ? QStringLiteral("null") : f->asString());
            out << values.join(u'|');
        }
        return out;
    }
};

} // namespace

TEST_F(Providers, QueryReadsTypedColumnsWithNamedParameters)
{
    QueryDataSet q(&db);
    q.setSQL(
        QStringLiteral("SELECT ID, NAME, BALANCE, BORN FROM PERSON WHERE ACTIVE = :ACTIVE AND ID >= :ID ORDER BY ID"));
    // The parameters are known as soon as the SQL is set, in the order in which they appear in it.
    EXPECT_EQ(q.params().names(), (QStringList{"ACTIVE", "ID"}));
    // Describing the columns neither opens the query nor needs parameter values; none is set yet.
    q.updateFieldDefs();
    ASSERT_EQ(q.fieldDefs().count(), 4);
    EXPECT_EQ(q.fieldDefs().at(1).type, FieldType::String);
    EXPECT_EQ(q.fieldDefs().at(1).size, 40);
    EXPECT_EQ(q.fieldDefs().at(2).type, FieldType::Numeric);
    EXPECT_EQ(q.fieldDefs().at(2).scale, 2);
    EXPECT_TRUE(q.fieldDefs().at(0).required);
    // A NOT NULL column read through an outer join may be null: it must not refuse posts.
    QueryDataSet joined(&db);
    joined.setSQL(QStringLiteral("SELECT P.ID, I.DESCRIPTION FROM PERSON P LEFT JOIN ITEM I ON I.PERSON_ID = P.ID"));
    joined.updateFieldDefs();
    EXPECT_FALSE(joined.fieldDefs().at(1).required);
    // Found despite the lower case. ID is left without a value on purpose for the next step.
    q.paramByName(QStringLiteral("active")).setValue(QStringLiteral("S"));
    // A forgotten parameter is an error, never a silent NULL that finds nothing.
    EXPECT_THROW(q.open(), Error);
    // Of the three people, Ana fails ID >= 2 and Bruno is not active, so only Carla with her
    // balance of -3.25 remains.
    q.paramByName(QStringLiteral("ID")).setValue(2);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("BALANCE"))->asString(), QStringLiteral("-3.25"));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("BORN"))->isNull());
    // A query dataset only reads; changes are made in a client dataset and go back through a
    // provider.
    EXPECT_THROW(q.edit(), Error);
}

TEST_F(Providers, LoadEditInsertDeleteApplyReload)
{
    ClientDataSet &cds = person.cds;
    cds.open();
    ASSERT_EQ(cds.recordCount(), 3);
    // After open the cursor stands on the first row, so both edits go to Ana: two posts on one
    // row.
    edit(cds, QStringLiteral("NAME"), QStringLiteral("Ana Maria"));
    edit(cds, QStringLiteral("BALANCE"), QStringLiteral("7,5"));
    cds.append();
    cds.fieldByName(QStringLiteral("ID"))->setAsInteger(4);
    // The apostrophe would end the literal early if the value were pasted unescaped into an SQL
    // text.
    cds.fieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("Davi O'Hara"));
    cds.fieldByName(QStringLiteral("BORN"))->setAsString(QStringLiteral("05/03/2001"));
    cds.post();
    // The cursor is still on the appended row, so it has to be moved before the delete.
    cds.locate(QStringLiteral("ID"), 2);
    cds.deleteRecord();
    // No transaction was started here, so the apply runs and commits its own. The result is the
    // number of errors.
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(cds.changeCount(), 0);
    // BALANCE and ACTIVE were not assigned in the inserted row and arrive as null; "7,5" arrives
    // as 7.50.
    const QStringList expected = {"1|Ana Maria|7.50|31/01/2000|S", "3|Carla|-3.25|null|S",
                                  "4|Davi O'Hara|null|05/03/2001|null"};
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM PERSON ORDER BY ID")), expected);
    // Reopening loads the rows through the provider again, so the last check reads what was stored
    // and not what the client kept in memory.
    cds.close();
    cds.open();
    EXPECT_EQ(cds.recordCount(), 3);
    cds.last();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("Davi O'Hara"));
}

TEST_F(Providers, KeyChangeUpdatesTheRowFoundByTheOldKey)
{
    person.cds.open();
    person.cds.locate(QStringLiteral("ID"), 3);
    // ID is both written and searched by. The statement must look for the old key 3 and write 30;
    // a search for 30 would find no row and end as a conflict.
    edit(person.cds, QStringLiteral("ID"), 30);
    QString error;
    // Only keeps the message, so that a failure shows why the row was refused and not just a
    // count.
    person.cds.applyEvents().onReconcileError = [&](ClientDataSet &, const QString &m, UpdateKind, ReconcileAction &) {
        error = m;
    };
    EXPECT_EQ(person.cds.applyUpdates(0), 0);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, NAME FROM PERSON ORDER BY ID")),
              (QStringList{"1|Ana", "2|Bruno", "30|Carla"}));
}

TEST_F(Providers, ValuesSetBeforeUpdateReachTheDatabaseAndTheClient)
{
    person.extra = [](DeltaDataSet &delta, UpdateKind kind, bool &) {
        Field *id = delta.fieldByName(QStringLiteral("ID"));
        // The client inserts with ID 0 as a placeholder, and the handler replaces it in the delta
        // before the row is written.
        if (kind == UpdateKind::Insert && id->asInteger() == 0)
            id->setNewValue(500);
        // Writes a column the client did not change. Inserts are left out, which is why the new
        // row's ACTIVE stays null in the expected result.
        if (kind == UpdateKind::Modify)
            delta.fieldByName(QStringLiteral("ACTIVE"))->setAsString(QStringLiteral("X"));
    };
    ClientDataSet &cds = person.cds;
    cds.open();
    edit(cds, QStringLiteral("NAME"), QStringLiteral("Ana B"));
    cds.append();
    cds.fieldByName(QStringLiteral("ID"))->setAsInteger(0);
    cds.fieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("Nova"));
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, NAME, ACTIVE FROM PERSON WHERE ID IN (1, 500) ORDER BY ID")),
              (QStringList{"1|Ana B|X", "500|Nova|null"}));
    // The dataset was not reloaded: the key 500, and the X below, came back into the client's rows
    // when the apply merged them.
    EXPECT_TRUE(cds.locate(QStringLiteral("ID"), 500));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("Nova"));
    EXPECT_TRUE(cds.locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ACTIVE"))->asString(), QStringLiteral("X"));
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST_F(Providers, HandlerThatAppliesTheRowItselfSkipsTheStatement)
{
    // Setting the flag tells the provider that the row is dealt with. No DELETE is sent, so three
    // rows remain in the table, yet the client counts its change as saved and its log is empty.
    person.extra = [](DeltaDataSet &, UpdateKind, bool &applied) { applied = true; };
    person.cds.open();
    person.cds.deleteRecord();
    EXPECT_EQ(person.cds.applyUpdates(0), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM PERSON")), QStringList{"3"});
    EXPECT_EQ(person.cds.changeCount(), 0);
}

TEST_F(Providers, RowFoundByNoKeyIsAConflictNeverASilentSuccess)
{
    ClientDataSet &cds = person.cds;
    cds.open();
    {
        // A second connection, gone at the end of the block, deletes two rows the client has
        // already loaded, so the edits below work on a stale copy.
        fb::Connection other(tdb.params());
        fb::Statement del(other, QStringLiteral("DELETE FROM PERSON WHERE ID IN (2, 3)"));
        del.execute();
    }
    QStringList updateErrors, reconciled;
    person.provider.events().onUpdateError = [&](Provider &, DeltaDataSet &, const std::exception &e, UpdateKind,
                                                 UpdateErrorResponse &) {
        // The provider's handler must receive the ConflictError type itself, since this cast is
        // how callers tell a conflict from other failures.
        updateErrors << QString::fromLatin1(dynamic_cast<const ConflictError *>(&e) ? "conflict" : "other");
    };
    cds.applyEvents().onReconcileError = [&](ClientDataSet &, const QString &message, UpdateKind kind,
                                             ReconcileAction &action) {
        reconciled << message;
        // Cancel gives up the change, which brings the deleted row back; Correct leaves it
        // pending. The checks after the apply expect exactly one of each.
        action = kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Correct;
    };
    cds.locate(QStringLiteral("ID"), 2);
    edit(cds, QStringLiteral("NAME"), QStringLiteral("gone"));
    cds.locate(QStringLiteral("ID"), 3);
    cds.deleteRecord();
    // A limit of -1 means no limit, so the second row is still tried after the first has failed.
    EXPECT_EQ(cds.applyUpdates(-1), 2);
    EXPECT_EQ(updateErrors, (QStringList{"conflict", "conflict"}));
    EXPECT_EQ(reconciled, (QStringList(2, QStringLiteral("Record not found or changed by another user"))));
    // The failed change stays pending; the failed delete is cancelled and the row is back.
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_TRUE(cds.locate(QStringLiteral("ID"), 3));
    EXPECT_TRUE(cds.locate(QStringLiteral("ID"), 2));
    EXPECT_EQ(cds.updateStatus(), UpdateStatus::Modified);
}

TEST_F(Providers, ErrorLimitStopsAndOwnTransactionCommitsOnlyWithinIt)
{
    struct Case {
        int maxErrors;
        int errors;
        int tried;
        QStringList stored; // IDs of NOTE rows 11..14 in the database afterwards
        int pending;
    };
    // The odd IDs 11 and 13 fail. With limit 0 the first error stops the apply after one row. With
    // limit 1 row 11 is tolerated, 12 passes and 13 exceeds the limit after three rows; 12 is
    // rolled back too, so all four stay pending. With -1 or 5 all four are tried, 12 and 14 are
    // committed and two remain.
    const QList<Case> cases = {
        {0, 1, 1, {}, 4},
        {1, 2, 3, {}, 4},
        {-1, 2, 4, {"12", "14"}, 2},
        {5, 2, 4, {"12", "14"}, 2},
    };
    for (const Case &c : cases) {
        // Adding the limit plus one gives each round its own name (Note1, Note2, Note0, Note6).
        // Tables of earlier rounds stay with the owner, and the provider is found by name.
        Table note(owner, db, QStringLiteral("Note") + QString::number(c.maxErrors + 1),
                   QStringLiteral("SELECT ID, BODY FROM NOTE"));
        note.extra = [](DeltaDataSet &delta, UpdateKind, bool &) {
            if (delta.fieldByName(QStringLiteral("ID"))->asInteger() % 2)
                throw Error(QStringLiteral("boom"));
        };
        note.cds.open();
        for (int id : {11, 12, 13, 14})
            note.cds.appendRecord({id, QStringLiteral("n%1").arg(id)});
        SCOPED_TRACE(c.maxErrors);
        EXPECT_EQ(note.cds.applyUpdates(c.maxErrors), c.errors);
        EXPECT_EQ(note.beforeCalls, c.tried);
        EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM NOTE WHERE ID > 10 ORDER BY ID")), c.stored);
        EXPECT_EQ(note.cds.changeCount(), c.pending);
        // Commit and rollback alike must end the transaction the apply started for itself.
        EXPECT_FALSE(db.inTransaction());
        // Frees IDs 11 to 14 for the next round, which inserts them again.
        QueryDataSet cleanup(&db);
        cleanup.setSQL(QStringLiteral("DELETE FROM NOTE WHERE ID > 10"));
        cleanup.execSQL();
    }
}

// The save discipline of the screens: snapshots, one transaction, every dataset back as it
// was when one of them fails.
TEST_F(Providers, ThreeDatasetSaveWhereTheSecondFailsRestoresAllThree)
{
    Table item(owner, db, QStringLiteral("Item"), QStringLiteral("SELECT ID, PERSON_ID, DESCRIPTION FROM ITEM"));
    Table note(owner, db, QStringLiteral("Note"), QStringLiteral("SELECT ID, BODY FROM NOTE"));
    person.cds.open();
    item.cds.open();
    note.cds.open();
    edit(person.cds, QStringLiteral("NAME"), QStringLiteral("Ana Saved?"));
    item.cds.appendRecord({11, 999, QStringLiteral("orphan")}); // no PERSON 999: refused
    note.cds.appendRecord({2, QStringLiteral("never sent")});
    std::vector<ClientDataSet *> list = {&person.cds, &item.cds, &note.cds};
    std::vector<DataPacket> snapshots;
    std::vector<QList<int>> before;
    for (ClientDataSet *cds : list) {
        // The snapshot must be taken before the apply and holds the pending changes along with the
        // rows; the change count is compared after the restore.
        snapshots.push_back(cds->data());
        before.push_back({cds->changeCount(), cds->recordCount(), cds->recNo()});
    }
    // With the caller's transaction open, an apply does not commit by itself, so the first
    // dataset's saved row can still be undone.
    db.startTransaction();
    int errors = 0;
    for (ClientDataSet *cds : list) {
        // Stops at the first failure: PERSON is saved, ITEM is refused and NOTE is not reached,
        // which the zero calls of its handler confirm.
        errors += cds->applyUpdates(0);
        if (errors > 0)
            break;
    }
    ASSERT_GT(errors, 0);
    // PERSON's apply succeeded and merged its change. Without the snapshot that edit would no
    // longer be pending after the rollback, and a later save would leave it out.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->setData(snapshots[i]);
    db.rollback();

    EXPECT_EQ(note.beforeCalls, 0);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ((QList<int>{list[i]->changeCount(), list[i]->recordCount(), list[i]->recNo()}), before[i]);
    // The client shows the edit again while the database still has the old name.
    EXPECT_EQ(person.cds.fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("Ana Saved?"));
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM PERSON WHERE ID = 1")), QStringList{"Ana"});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ITEM")), QStringList{"1"});

    // Corrected, the same pending changes save.
    ASSERT_TRUE(item.cds.locate(QStringLiteral("ID"), 11));
    // Only the bad reference is corrected. PERSON's edit and the new NOTE are saved from the
    // restored logs without being entered again.
    edit(item.cds, QStringLiteral("PERSON_ID"), 1);
    db.startTransaction();
    for (ClientDataSet *cds : list) {
        // applyUpdates returns only a count, so this handler puts the reason into the test's
        // output.
        cds->applyEvents().onReconcileError = [](ClientDataSet &, const QString &m, UpdateKind, ReconcileAction &) {
            ADD_FAILURE() << m.toStdString();
        };
        EXPECT_EQ(cds->applyUpdates(0), 0);
    }
    db.commit();
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM PERSON WHERE ID = 1")), QStringList{"Ana Saved?"});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM NOTE")), QStringList{"2"});
}

// A savepoint before an apply inside the caller's transaction: the rows the provider saved
// (merged, one with the key its handler gave) and the row it refused all come back pending,
// as they were, when the caller rolls back; only the rows the apply touched were kept aside.
TEST_F(Providers, SavepointPutsBackTheRowsAnApplyMergedWithTheirNewKeys)
{
    person.extra = [](DeltaDataSet &delta, UpdateKind kind, bool &) {
        Field *id = delta.fieldByName(QStringLiteral("ID"));
        if (kind == UpdateKind::Insert && id->asInteger() == 0)
            id->setNewValue(40);
    };
    person.cds.open();
    edit(person.cds, QStringLiteral("NAME"), QStringLiteral("Ana changed"));
    person.cds.appendRecord({0, QStringLiteral("keyed at save")});
    person.cds.appendRecord({2, QStringLiteral("duplicate key")}); // refused
    // Moves the cursor off the first row, so that the comparison also covers the position coming
    // back.
    person.cds.setRecNo(2);
    // Describes the visible state as one list: the record number, the IDs in view order and the
    // delta's lines. valueAt reads by row number, so the cursor being recorded does not move.
    const auto shown = [this] {
        QStringList out{QString::number(person.cds.recNo())};
        for (int row = 0; row < person.cds.viewRowCount(); ++row)
            out << person.cds.valueAt(row, *person.cds.fieldByName(QStringLiteral("ID"))).toString();
        return out + datatest::describe(*person.cds.delta());
    };
    const QStringList before = shown();

    db.startTransaction();
    // Has to be made after the edits and before the apply: its rollback returns to the state at
    // this point.
    Savepoint mark(person.cds);
    // One error, for the duplicate key 2. Ana's change and the row that got key 40 are saved and
    // merged, and these are the two kept rows counted below; the dataset holds five.
    EXPECT_EQ(person.cds.applyUpdates(-1), 1);
    EXPECT_EQ(person.cds.changeCount(), 1);
    EXPECT_TRUE(person.cds.locate(QStringLiteral("ID"), 40));
    EXPECT_EQ(mark.keptRows(), 2);
    // This brings back only the client dataset. The database needs its own rollback, or the saved
    // rows would be there and pending as well.
    mark.rollback();
    db.rollback();

    EXPECT_EQ(shown(), before);
    // No row 40 remains and Ana has her old name, so the one query covers both the insert and the
    // update.
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM PERSON WHERE ID IN (1, 40) ORDER BY ID")), QStringList{"Ana"});
}

TEST_F(Providers, ProviderIsFoundByNameAmongTheOwnersComponentsOrAttached)
{
    base::Component otherOwner;
    struct Case {
        base::Component *owner;
        const char *providerName;
        bool found;
    };
    const Case cases[] = {
        {&owner, "dspPerson", true},       {&owner, "DSPPERSON", true},  // names compare without regard to case
        {&owner, "dspNobody", false},      {&owner, "sqlPerson", false}, // a component of that name that is no provider
        {&otherOwner, "dspPerson", false},                               // another owner's components are not looked at
        {nullptr, "dspPerson", false},
    };
    for (const Case &c : cases) {
        // Owns the dataset of the case without an owner, keeping it alive until the end of the
        // round, while cds is a plain pointer in both branches.
        std::unique_ptr<ClientDataSet> unowned;
        ClientDataSet *cds = c.owner ? c.owner->create<ClientDataSet>(QStringLiteral("cdsProbe"))
                                     : (unowned = std::make_unique<ClientDataSet>()).get();
        cds->setProviderName(QString::fromLatin1(c.providerName));
        EXPECT_EQ(cds->provider(), c.found ? &person.provider : nullptr) << c.providerName;
        if (c.owner)
            c.owner->destroy(cds);
    }

    // Attached directly, a provider wins over the name; a before-apply handler may attach it.
    ClientDataSet cds;
    cds.setName(QStringLiteral("cdsPerson2"));
    cds.setProviderName(QStringLiteral("dspNobody"));
    // This dataset has no owner whose components could be searched, and no provider is attached,
    // so it cannot load.
    EXPECT_THROW(cds.open(), Error);
    cds.setProviderName(QString());
    // Runs at the start of the apply, before a provider is needed.
    cds.applyEvents().beforeApplyUpdates.connect([&](DataSet &) { cds.setProvider(&person.provider); });
    cds.setProvider(&person.provider);
    cds.open();
    // Detached after loading, so the save below can only succeed if the handler attached the
    // provider in time.
    cds.setProvider(nullptr);
    edit(cds, QStringLiteral("NAME"), QStringLiteral("via handler"));
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM PERSON WHERE ID = 1")), QStringList{"via handler"});
}

// Many random edits, inserts, deletes and key changes in one change log: after the apply the
// database holds exactly what the client dataset shows.
TEST_F(Providers, RandomChangeLogAppliesToWhatTheClientShows)
{
    ClientDataSet &cds = person.cds;
    cds.open();
    // A fixed seed and a generator of its own give the same steps in each run and on each
    // platform, so a failure can be repeated.
    quint32 seed = 20240601;
    auto random = [&seed](int n) {
        // Unsigned arithmetic wraps around by definition, which this generator needs. The next
        // line drops the lower 16 bits, the least random ones in a generator of this kind, and
        // returns 0 to n - 1; n must be positive.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    // Starts above the loaded keys and is used up one by one, so neither inserts nor key changes
    // can collide.
    int nextId = 100;
    for (int step = 0; step < 300; ++step) {
        const int op = random(10);
        // Operations 0 to 2 insert. With fewer than three rows an insert is forced, so the deletes
        // cannot drain the dataset.
        if (op < 3 || cds.recordCount() < 3) {
            cds.append();
            cds.fieldByName(QStringLiteral("ID"))->setAsInteger(nextId++);
            cds.fieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("n%1").arg(step));
            cds.post();
            continue;
        }
        // Record numbers start at 1, so the random offset from 0 to recordCount() - 1 is raised by
        // one.
        cds.setRecNo(1 + random(cds.recordCount()));
        if (cds.fieldByName(QStringLiteral("ID"))->asInteger() == 1)
            continue; // has an item: neither deleted nor renumbered
        // Operations 3 and 4 delete, 5 changes the key, and 6 to 9 edit the other columns. The
        // same row can be hit repeatedly, which mixes changes to inserted, renumbered and edited
        // rows in one log.
        if (op < 5) {
            cds.deleteRecord();
        } else if (op < 6) {
            edit(cds, QStringLiteral("ID"), nextId++);
        } else {
            cds.edit();
            // About one time in four the name is set to an empty text, which is stored as null, so
            // nulls are written too.
            cds.fieldByName(QStringLiteral("NAME"))
                ->setAsString(random(4) ? QStringLiteral("e%1").arg(step) : QString());
            cds.fieldByName(QStringLiteral("BALANCE"))
                ->setAsString(QString::number(random(100000) - 50000) + QStringLiteral(".5"));
            cds.fieldByName(QStringLiteral("ACTIVE"))
                ->setAsString(random(2) ? QStringLiteral("S") : QStringLiteral("N"));
            cds.post();
        }
    }
    // The rows were added and renumbered in random order; sorting by ID makes them comparable with
    // the query's ORDER BY ID.
    cds.setIndexFieldNames(QStringLiteral("ID"));
    QStringList shown;
    // The rows are written down before the apply, in the same form as rows() gives, so the
    // expected result is what the user saw and cannot be altered by the merge.
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList values;
        for (Field *f : cds.fields())
            values << (f->isNull() ? QStringLiteral("null") : f->asString());
        shown << values.join(u'|');
    }
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, NAME, BALANCE, BORN, ACTIVE FROM PERSON ORDER BY ID")), shown);
}

// With no error limit the apply goes on after a failure; a row whose after-update handler
// fails leaves nothing in the database, so saving it again later cannot write it twice.
TEST_F(Providers, FailedRowLeavesNothingBehindWhenTheApplyGoesOn)
{
    Table note(owner, db, QStringLiteral("Note"), QStringLiteral("SELECT ID, BODY FROM NOTE"));
    // Runs after a row's statement has been executed, so row 21 is already in the table when the
    // handler throws. The returned connection is kept to remove the handler later.
    const auto audit =
        note.provider.events().afterUpdateRecord.connect([](Provider &, DataSet &, DeltaDataSet &delta, UpdateKind) {
            if (delta.fieldByName(QStringLiteral("ID"))->asInteger() == 21)
                throw Error(QStringLiteral("audit failed"));
        });
    note.cds.open();
    for (int id : {20, 21, 22})
        note.cds.appendRecord({id, QStringLiteral("n%1").arg(id)});
    // Row 21 has to be undone alone: 20, saved before it, and 22, saved after it, both stay.
    EXPECT_EQ(note.cds.applyUpdates(-1), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM NOTE WHERE ID >= 20 ORDER BY ID")), (QStringList{"20", "22"}));
    EXPECT_EQ(note.cds.changeCount(), 1);
    note.provider.events().afterUpdateRecord.disconnect(audit);
    // Only row 21 is still pending, so this apply sends that one row and it ends up in the table
    // once.
    EXPECT_EQ(note.cds.applyUpdates(-1), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM NOTE WHERE ID >= 20 ORDER BY ID")), (QStringList{"20", "21", "22"}));
}

// A text field knows its column's character set; a value the column cannot hold, set by code
// past the controls' checks, is refused by the apply naming the field by its label, with the
// database layer's own code.
TEST_F(Providers, AValueTheColumnCannotHoldIsRefusedNamingTheField)
{
    person.cds.open();
    Field &name = *person.cds.fieldByName(QStringLiteral("NAME"));
    EXPECT_EQ(name.charset(), QStringLiteral("WIN1252"));
    // Gives the position of the first character that cannot be stored: "Ana " takes 0 to 3, so the
    // emoji is at 4. The text below yields -1, because Windows-1252 has the accents, the dash, the
    // curly quotes and the euro sign.
    EXPECT_EQ(name.firstUnstorable(QStringLiteral("Ana \U0001F600")), 4);
    EXPECT_EQ(name.firstUnstorable(QStringLiteral("Açaí – “ok” €")), -1);
    name.setDisplayLabel(QStringLiteral("Nome"));
    QString refused;
    bool bindCode = false;
    person.provider.events().onUpdateError = [&](Provider &, DeltaDataSet &, const std::exception &e, UpdateKind,
                                                 UpdateErrorResponse &) {
        refused = messageOf(e);
        // Adding the field's label to the text must not cost the error its type: a handler still
        // needs the fb::Error to ask for its kind.
        const auto *fbError = dynamic_cast<const fb::Error *>(&e);
        bindCode = fbError && fbError->isTransliterationFailure() && fbError->kind() == fb::Error::Kind::Bind;
    };
    // The edit and its post go through: the field accepts the text, and only the apply refuses it.
    edit(person.cds, QStringLiteral("NAME"), QStringLiteral("Ana \U0001F600"));
    EXPECT_EQ(person.cds.applyUpdates(0), 1);
    EXPECT_TRUE(bindCode) << refused.toStdString();
    // The label stands on a line of its own at the end, after the database layer's text.
    EXPECT_TRUE(refused.endsWith(QStringLiteral("\nfield \"Nome\""))) << refused.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM PERSON WHERE ID = 1")), QStringList{"Ana"});
}
