// Datasets: cursor, sort orders, locate, filter, calculated fields, events and fields.
#include "helpers.h"
#include "platform/data/datalink.h"
#include <gtest/gtest.h>

using namespace data;
using datatest::column;
using datatest::people;
using datatest::sampleRows;

TEST(DataSet, CursorWalksRowsAndKeepsRecNo)
{
    auto cds = people(sampleRows());
    EXPECT_EQ(cds->recordCount(), 5);
    EXPECT_TRUE(cds->bof());
    EXPECT_EQ(cds->recNo(), 1);
    cds->last();
    EXPECT_TRUE(cds->eof());
    EXPECT_EQ(cds->recNo(), 5);
    cds->next();
    EXPECT_EQ(cds->recNo(), 5);
    cds->setRecNo(3);
    EXPECT_EQ(cds->fieldByName(QStringLiteral("ID"))->asInteger(), 3);
    EXPECT_EQ(cds->moveBy(-5), -2);
    EXPECT_TRUE(cds->bof());
    const Bookmark mark = [&] {
        cds->setRecNo(4);
        return cds->bookmark();
    }();
    cds->setIndexFieldNames(QStringLiteral("NAME"));
    cds->first();
    cds->gotoBookmark(mark);
    EXPECT_EQ(cds->fieldByName(QStringLiteral("ID"))->asInteger(), 4);
}

TEST(DataSet, SortOrders)
{
    struct Case {
        QString indexFieldNames; // or an index added under the name "ix"
        QString indexFields;
        IndexOptions options;
        QString descFields;
        QStringList ids;
    };
    const QList<Case> cases = {
        {"", {}, {}, {}, {"1", "2", "3", "4", "5"}},
        {"NAME", {}, {}, {}, {"1", "3", "4", "5", "2"}}, // case-sensitive: upper first
        {{}, "NAME", IndexOption::CaseInsensitive, {}, {"1", "5", "3", "2", "4"}},
        {{}, "NAME", IndexOption::Descending, {}, {"2", "5", "4", "3", "1"}},
        {"CITY;AGE", {}, {}, {}, {"2", "4", "5", "1", "3"}},
        {{}, "CITY;AGE", {}, "AGE", {"2", "4", "5", "3", "1"}},
        {"AGE", {}, {}, {}, {"5", "2", "4", "1", "3"}}, // null first, ties keep load order
    };
    for (const Case &c : cases) {
        auto cds = people(sampleRows());
        if (c.indexFields.isEmpty()) {
            cds->setIndexFieldNames(c.indexFieldNames);
        } else {
            cds->addIndex(QStringLiteral("ix"), c.indexFields, c.options, c.descFields);
            cds->setIndexName(QStringLiteral("ix"));
        }
        SCOPED_TRACE((c.indexFieldNames + c.indexFields + c.descFields).toStdString());
        EXPECT_EQ(column(*cds, QStringLiteral("ID")), c.ids);
    }
}

TEST(DataSet, SortedDatasetPlacesNewAndChangedRowsInOrder)
{
    auto cds = people(sampleRows());
    cds->setIndexFieldNames(QStringLiteral("ID"));
    cds->append();
    cds->fieldByName(QStringLiteral("ID"))->setAsInteger(0);
    cds->post();
    EXPECT_EQ(cds->recNo(), 1); // the cursor stays on the new row
    cds->setRecNo(2);
    cds->edit();
    cds->fieldByName(QStringLiteral("ID"))->setAsInteger(9);
    cds->post();
    EXPECT_EQ(cds->recNo(), 6);
    EXPECT_EQ(column(*cds, QStringLiteral("ID")), (QStringList{"0", "2", "3", "4", "5", "9"}));
}

TEST(DataSet, Locate)
{
    struct Case {
        QString fields;
        QVariant values;
        LocateOptions options;
        int id; // 0: not found
    };
    const QList<Case> cases = {
        {"NAME", "Bruna", {}, 3},
        {"NAME", "bruna", {}, 0},
        {"NAME", "bruna", LocateOption::CaseInsensitive, 3},
        {"NAME", "Bru", {}, 0},
        {"NAME", "Bru", LocateOption::PartialKey, 3},
        {"NAME", "bru", LocateOption::PartialKey, 2},
        {"NAME", "ANA", LocateOption::PartialKey | LocateOption::CaseInsensitive, 1},
        {"CITY;AGE", QVariantList{"Campinas", 25}, {}, 2},
        {"city;age", QVariantList{"Santos", 41}, {}, 3},
        {"CITY;AGE", QVariantList{"Santos", 25}, {}, 0},
        {"AGE", QVariant(), {}, 5},
        {"AGE", "41", {}, 3},
        {"ID", 99, {}, 0},
    };
    for (const Case &c : cases) {
        auto cds = people(sampleRows());
        cds->setRecNo(4);
        SCOPED_TRACE((c.fields + " " + c.values.toString()).toStdString());
        EXPECT_EQ(cds->locate(c.fields, c.values, c.options), c.id != 0);
        EXPECT_EQ(cds->fieldByName(QStringLiteral("ID"))->asInteger(), c.id != 0 ? c.id : 4);
    }
    auto cds = people(sampleRows());
    EXPECT_EQ(cds->lookup(QStringLiteral("ID"), 3, QStringLiteral("NAME")), QVariant(QStringLiteral("Bruna")));
    EXPECT_EQ(cds->recNo(), 1);
}

TEST(DataSet, Filter)
{
    const QList<QPair<QString, QStringList>> cases = {
        {"CITY = 'Santos'", {"1", "3"}},
        {"AGE >= 30 OR AGE IS NULL", {"1", "3", "5"}},
        {"NAME LIKE 'B%' AND NOT (AGE = 41)", {}},
        {"NAME LIKE 'b%'", {"2"}},
        {"CITY IN ('Recife', 'Santos') AND AGE > 35", {"3"}},
        {"[CITY] <> 'Campinas'", {"1", "3", "5"}},
    };
    for (const auto &[expression, ids] : cases) {
        auto cds = people(sampleRows());
        cds->setFilter(expression);
        cds->setFiltered(true);
        SCOPED_TRACE(expression.toStdString());
        EXPECT_EQ(column(*cds, QStringLiteral("ID")), ids);
        cds->setFiltered(false);
        EXPECT_EQ(cds->recordCount(), 5);
    }
    auto cds = people(sampleRows());
    EXPECT_THROW(cds->setFilter(QStringLiteral("CITY = ")), Error);
    cds->events().onFilterRecord = [](DataSet &ds, bool &accept) {
        accept = ds.fieldByName(QStringLiteral("AGE"))->asInteger() == 25;
    };
    cds->setFilter(QString());
    cds->setFiltered(true);
    EXPECT_EQ(column(*cds, QStringLiteral("ID")), (QStringList{"2", "4"}));
}

TEST(DataSet, CalculatedFieldsFollowTheRow)
{
    ClientDataSet cds;
    cds.setName(QStringLiteral("cdsCalc"));
    cds.fieldDefs().add(QStringLiteral("NAME"), FieldType::String, 20);
    cds.addField(QStringLiteral("NAME"), FieldType::String, 20);
    Field *upper = cds.addField(QStringLiteral("UPPER"), FieldType::String, 20, FieldKind::Calculated);
    Field *len = cds.addField(QStringLiteral("LEN"), FieldType::Integer, 0, FieldKind::InternalCalc);
    cds.events().onCalcFields.connect([&](DataSet &ds) {
        const QString name = ds.fieldByName(QStringLiteral("NAME"))->asString();
        upper->setAsString(name.toUpper());
        len->setAsInteger(int(name.size()));
    });
    cds.createDataSet();
    cds.appendRecord({"ana"});
    cds.appendRecord({"bernardo"});
    cds.setIndexFieldNames(QStringLiteral("LEN")); // an internal calc field can be sorted
    cds.first();
    EXPECT_EQ(upper->asString(), QStringLiteral("ANA"));
    cds.next();
    EXPECT_EQ(upper->asString(), QStringLiteral("BERNARDO"));
    EXPECT_EQ(len->asInteger(), 8);
    cds.edit();
    cds.fieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("bia"));
    EXPECT_EQ(upper->asString(), QStringLiteral("BIA")); // recalculated while editing
    cds.post();
    EXPECT_EQ(column(cds, QStringLiteral("NAME")), (QStringList{"ana", "bia"}));
    EXPECT_THROW(cds.setIndexFieldNames(QStringLiteral("UPPER")), Error);
}

TEST(DataSet, PersistentFieldsStayAcrossOpenings)
{
    auto cds = people(sampleRows());
    EXPECT_EQ(cds->fieldCount(), 4); // made from the definitions while open
    const DataPacket packet = cds->data();
    cds->close();
    EXPECT_EQ(cds->fieldCount(), 0);
    Field *name = cds->createField(*cds->fieldDefs().find(QStringLiteral("NAME")));
    cds->addField(QStringLiteral("EXTRA"), FieldType::String, 5, FieldKind::InternalCalc);
    cds->setData(packet);
    EXPECT_EQ(cds->fieldCount(), 2);
    EXPECT_EQ(cds->fieldByName(QStringLiteral("NAME")), name);
    EXPECT_EQ(name->asString(), QStringLiteral("Ana"));
    EXPECT_THROW(cds->fieldByName(QStringLiteral("CITY")), Error);
    cds->close();
    cds->setData(packet);
    EXPECT_EQ(cds->fieldCount(), 2);
}

TEST(DataSet, HandlersAbortOperations)
{
    auto cds = people(sampleRows());
    cds->events().beforeDelete.connect([](DataSet &) { throw Abort(); });
    EXPECT_THROW(cds->deleteRecord(), Abort);
    EXPECT_EQ(cds->recordCount(), 5);
    int posts = 0;
    cds->events().beforePost.connect([&](DataSet &ds) {
        if (ds.fieldByName(QStringLiteral("NAME"))->isNull())
            throw Error(QStringLiteral("Informe o nome!"));
        ++posts;
    });
    cds->edit();
    cds->fieldByName(QStringLiteral("NAME"))->clear();
    EXPECT_THROW(cds->post(), Error);
    EXPECT_EQ(cds->state(), DataSetState::Edit);
    cds->cancel();
    EXPECT_EQ(cds->fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("Ana"));
    EXPECT_EQ(posts, 0);
}

// A table class's set-up, a screen's base and the screen each connect to the same event:
// all run, in the order connected; the first that throws stops the ones after it and the
// operation, and leaves the row being edited as it was.
TEST(DataSet, HandlersOfOneEventChainAndAThrowStopsTheRestAndTheOperation)
{
    struct Case {
        QString thrower; // which handler throws ("" none)
        bool abort;      // data::Abort rather than an error with a message
        QStringList ran;
        bool posted;
    };
    const QList<Case> cases = {
        {"", false, {"tabela", "base", "tela"}, true},
        {"base", true, {"tabela", "base"}, false},
        {"tabela", false, {"tabela"}, false},
        {"tela", false, {"tabela", "base", "tela"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.thrower.toStdString());
        auto cds = people(sampleRows());
        QStringList ran;
        for (const QString who : {"tabela", "base", "tela"})
            cds->events().beforePost.connect([&ran, &c, who](DataSet &) {
                ran << who;
                if (who == c.thrower && c.abort)
                    throw Abort();
                if (who == c.thrower)
                    throw Error(QStringLiteral("Recusado por %1").arg(who));
            });
        cds->edit();
        cds->fieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("Outra"));
        if (c.posted)
            cds->post();
        else if (c.abort)
            EXPECT_THROW(cds->post(), Abort);
        else
            EXPECT_THROW(cds->post(), Error);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(cds->state(), c.posted ? DataSetState::Browse : DataSetState::Edit);
        EXPECT_EQ(cds->fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("Outra"));
    }
}

// A handler may add or drop handlers while its event runs: one added runs from the next
// time on, one dropped is not called again, even later in the same round.
TEST(DataSet, HandlersConnectedOrDroppedWhileTheEventRuns)
{
    auto cds = people(sampleRows());
    QStringList ran;
    bool changed = false;
    base::Signal<DataSet &>::Connection later = 0;
    cds->events().afterScroll.connect([&](DataSet &) {
        ran << "first";
        if (std::exchange(changed, true))
            return;
        cds->events().afterScroll.connect([&](DataSet &) { ran << "added"; });
        cds->events().afterScroll.disconnect(later);
    });
    later = cds->events().afterScroll.connect([&](DataSet &) { ran << "later"; });
    cds->next();
    EXPECT_EQ(ran, (QStringList{"first"})); // `later` was dropped before its turn
    ran.clear();
    cds->next();
    EXPECT_EQ(ran, (QStringList{"first", "added"}));
}

TEST(DataSet, EventsRunInOrder)
{
    auto cds = people(sampleRows());
    QStringList log;
    auto note = [&log](const char *what) { return [&log, what](DataSet &) { log << QString::fromLatin1(what); }; };
    auto &ev = cds->events();
    ev.beforeInsert.connect(note("beforeInsert"));
    ev.onNewRecord.connect([&log](DataSet &ds) {
        log << QStringLiteral("onNewRecord");
        ds.fieldByName(QStringLiteral("ID"))->setAsInteger(0);
    });
    ev.afterInsert.connect(note("afterInsert"));
    ev.beforePost.connect(note("beforePost"));
    ev.afterPost.connect(note("afterPost"));
    ev.beforeScroll.connect(note("beforeScroll"));
    ev.afterScroll.connect(note("afterScroll"));
    cds->append();
    cds->post();
    cds->first();
    EXPECT_EQ(log,
              (QStringList{"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll", "beforePost",
                           "afterPost", "beforeScroll", "afterScroll"}));
}

TEST(DataSet, LinksAreQuietWhileControlsAreDisabled)
{
    struct Counter : DataLink {
        int data = 0, moved = 0;
        void dataChanged(DataSet &) override { ++data; }
        void recordMoved(DataSet &) override { ++moved; }
    } link;
    auto cds = people(sampleRows());
    cds->addLink(&link);
    cds->disableControls();
    for (cds->first(); !cds->eof(); cds->next()) {
        cds->edit();
        cds->fieldByName(QStringLiteral("AGE"))->setAsInteger(1);
        cds->post();
    }
    EXPECT_EQ(link.data + link.moved, 0);
    cds->enableControls();
    EXPECT_EQ(link.data, 1);
    cds->next();
    EXPECT_EQ(link.moved, 1);
    cds->removeLink(&link);
}

TEST(DataSet, ParametersAreTheNamedMarkersOfTheText)
{
    const QList<QPair<QString, QStringList>> cases = {
        {"SELECT * FROM T WHERE A = :A AND B = :b OR A = :a", {"A", "b"}},
        {"SELECT ':X', \"Y:Z\" FROM T -- :C\n WHERE D = :D /* :E */", {"D"}},
        {"SELECT CAST(X AS INTEGER)::TEXT FROM T WHERE K = :K_1$", {"K_1$"}},
    };
    for (const auto &[sql, names] : cases) {
        Params params;
        params.parse(sql);
        EXPECT_EQ(params.names(), names) << sql.toStdString();
    }
    Params kept;
    kept.parse(QStringLiteral("WHERE A = :A"));
    kept.paramByName(QStringLiteral("a")).setValue(5);
    kept.parse(QStringLiteral("WHERE A = :A AND B = :B"));
    EXPECT_EQ(kept.value(QStringLiteral("A")), QVariant(5));
    EXPECT_THROW(kept.paramByName(QStringLiteral("C")), Error);
}

TEST(DataSet, LinksHearOfEveryFieldAssignment)
{
    struct Recorder : DataLink {
        QStringList fields;
        void recordChanged(DataSet &, Field *f) override { fields << (f ? f->fieldName() : QStringLiteral("*")); }
    } link;
    auto cds = people(sampleRows());
    cds->addLink(&link);
    cds->fieldByName(QStringLiteral("CITY"))->events().onChange.connect([](Field &f) {
        f.dataSet()->fieldByName(QStringLiteral("AGE"))->clear();
    });
    cds->edit();
    cds->fieldByName(QStringLiteral("CITY"))->setAsString(QStringLiteral("Natal"));
    EXPECT_EQ(link.fields, (QStringList{"CITY", "AGE"}));
    cds->removeLink(&link);
}

// A list drawn from the rows of the view: the cursor, its scroll handlers and the links
// see nothing, while calculated fields and texts read the row being drawn.
TEST(DataSet, RowsOfTheViewAreReadWithoutMovingTheCursor)
{
    ClientDataSet cds;
    cds.fieldDefs().add(QStringLiteral("NAME"), FieldType::String, 20);
    cds.addField(QStringLiteral("NAME"), FieldType::String, 20);
    Field *upper = cds.addField(QStringLiteral("UPPER"), FieldType::String, 20, FieldKind::Calculated);
    Field *len = cds.addField(QStringLiteral("LEN"), FieldType::Integer, 0, FieldKind::InternalCalc);
    Field *name = cds.fieldByName(QStringLiteral("NAME"));
    cds.events().onCalcFields.connect([&](DataSet &ds) {
        const QString n = ds.fieldByName(QStringLiteral("NAME"))->asString();
        upper->setAsString(n.toUpper());
        len->setAsInteger(int(n.size()));
    });
    cds.createDataSet();
    for (const char *n : {"carla", "ana", "bernardo", "davi"})
        cds.appendRecord({n});
    cds.setFilter(QStringLiteral("NAME <> 'davi'"));
    cds.setFiltered(true);
    cds.setIndexFieldNames(QStringLiteral("NAME"));
    cds.setRecNo(2); // bernardo
    QStringList scrolls;
    cds.events().beforeScroll.connect([&](DataSet &) { scrolls << "before"; });
    cds.events().afterScroll.connect([&](DataSet &) { scrolls << "after"; });

    ASSERT_EQ(cds.viewRowCount(), 3);
    QStringList stored, calculated, texts;
    for (int r = 0; r < cds.viewRowCount(); ++r) {
        stored << cds.valueAt(r, *name).toString() + "/" + cds.valueAt(r, *len).toString();
        calculated << cds.valueAt(r, *upper).toString(); // only the cursor's row has it
        DataSet::RowReader reader(cds, r);
        texts << upper->asString() + "/" + QString::number(cds.recNo());
        EXPECT_EQ(cds.bookmark(), cds.bookmarkAt(r));
        EXPECT_THROW(cds.edit(), Error); // nothing changes while rows are read
    }
    EXPECT_EQ(stored, (QStringList{"ana/3", "bernardo/8", "carla/5"}));
    EXPECT_EQ(calculated, (QStringList{"", "BERNARDO", ""}));
    EXPECT_EQ(texts, (QStringList{"ANA/1", "BERNARDO/2", "CARLA/3"}));
    EXPECT_TRUE(scrolls.isEmpty());
    EXPECT_EQ(cds.recNo(), 2);
    EXPECT_EQ(name->asString(), QStringLiteral("bernardo"));
    EXPECT_EQ(upper->asString(), QStringLiteral("BERNARDO"));
    EXPECT_FALSE(cds.bookmarkAt(3).isValid());
    EXPECT_TRUE(cds.valueAt(3, *name).isNull());
    EXPECT_THROW(DataSet::RowReader(cds, 3), Error);
    cds.edit(); // allowed again once the readers are gone
    EXPECT_THROW(DataSet::RowReader(cds, 0), Error);
    cds.cancel();
}
