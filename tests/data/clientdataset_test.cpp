// Client datasets: change log, delta, merge/cancel/revert, packets and snapshots, JSON.
#include "helpers.h"
#include "platform/data/deltadataset.h"
#include <gtest/gtest.h>

using namespace data;
using datatest::column;
using datatest::describe;
using datatest::edit;
using datatest::people;
using datatest::sampleRows;

TEST(ClientDataSet, DeltaHoldsChangesInOrderWithOldAndNewValues)
{
    auto cds = people(sampleRows());
    edit(*cds, QStringLiteral("NAME"), QStringLiteral("Ana Paula")); // row 1
    cds->append();
    cds->fieldByName(QStringLiteral("ID"))->setAsInteger(6);
    cds->fieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("Davi"));
    cds->post();
    cds->locate(QStringLiteral("ID"), 3);
    cds->deleteRecord();
    cds->first();
    edit(*cds, QStringLiteral("AGE"), QVariant()); // row 1 again
    EXPECT_EQ(cds->changeCount(), 3);
    EXPECT_EQ(cds->updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(cds->fieldByName(QStringLiteral("NAME"))->oldValue(), QVariant(QStringLiteral("Ana")));
    auto delta = cds->delta();
    EXPECT_EQ(describe(*delta),
              (QStringList{
                  "M ID=1 NAME=Ana->Ana Paula CITY=Santos AGE=30->null",
                  "I ID=null->6 NAME=null->Davi CITY=null->null AGE=null->null",
                  "D ID=3 NAME=Bruna CITY=Santos AGE=41",
              }));
}

TEST(ClientDataSet, RowsInsertedAndDeletedLeaveNoChange)
{
    auto cds = people(sampleRows());
    cds->append();
    cds->fieldByName(QStringLiteral("ID"))->setAsInteger(7);
    cds->post();
    cds->deleteRecord();
    EXPECT_EQ(cds->changeCount(), 0);
    edit(*cds, QStringLiteral("CITY"), QStringLiteral("Natal")); // last row: 5
    cds->deleteRecord();
    auto delta = cds->delta();
    EXPECT_EQ(describe(*delta), (QStringList{"D ID=5 NAME=ana maria CITY=Recife AGE=null"}));
}

TEST(ClientDataSet, MergeCancelAndRevert)
{
    auto cds = people(sampleRows());
    const QStringList names = column(*cds, QStringLiteral("NAME"));
    cds->first();
    edit(*cds, QStringLiteral("NAME"), QStringLiteral("X"));
    cds->next();
    cds->deleteRecord();
    cds->append();
    cds->fieldByName(QStringLiteral("ID"))->setAsInteger(8);
    cds->post();
    cds->cancelUpdates();
    EXPECT_EQ(cds->changeCount(), 0);
    EXPECT_EQ(column(*cds, QStringLiteral("NAME")), names);

    cds->first();
    edit(*cds, QStringLiteral("NAME"), QStringLiteral("X"));
    cds->next();
    edit(*cds, QStringLiteral("NAME"), QStringLiteral("Y"));
    cds->revertRecord();
    EXPECT_EQ(cds->changeCount(), 1);
    EXPECT_EQ(cds->fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("bruno"));
    cds->mergeChangeLog();
    EXPECT_EQ(cds->changeCount(), 0);
    cds->first();
    EXPECT_EQ(cds->fieldByName(QStringLiteral("NAME"))->oldValue(), QVariant(QStringLiteral("X")));
}

TEST(ClientDataSet, SnapshotRestoresRowsChangesAndPositionExactly)
{
    auto cds = people(sampleRows());
    edit(*cds, QStringLiteral("NAME"), QStringLiteral("Ana Paula"));
    cds->setRecNo(2);
    cds->deleteRecord();
    cds->append();
    cds->fieldByName(QStringLiteral("ID"))->setAsInteger(6);
    cds->post();
    cds->setRecNo(3);
    const QStringList before = describe(*cds->delta());
    const QStringList rows = column(*cds, QStringLiteral("NAME"));
    cds->setRecNo(3);

    const DataPacket snapshot = cds->data();
    edit(*cds, QStringLiteral("CITY"), QStringLiteral("Natal"));
    cds->first();
    cds->deleteRecord();
    cds->mergeChangeLog();

    QStringList scrolledTo; // what an after-scroll handler saw while the snapshot came back
    cds->events().afterScroll.connect(
        [&](DataSet &ds) { scrolledTo << ds.fieldByName(QStringLiteral("NAME"))->asString(); });
    cds->setData(snapshot);
    EXPECT_EQ(cds->recNo(), 3);
    ASSERT_FALSE(scrolledTo.isEmpty());
    EXPECT_EQ(scrolledTo.last(), rows.at(2));
    EXPECT_EQ(cds->changeCount(), 3);
    EXPECT_EQ(describe(*cds->delta()), before);
    EXPECT_EQ(column(*cds, QStringLiteral("NAME")), rows);
    // The restored log keeps counting in order: a new change comes after the old ones.
    cds->first();
    edit(*cds, QStringLiteral("AGE"), 99);
    EXPECT_EQ(describe(*cds->delta()).size(), 3);
    cds->setRecNo(4);
    edit(*cds, QStringLiteral("AGE"), 98);
    EXPECT_TRUE(describe(*cds->delta()).last().startsWith(QStringLiteral("M ID=5")));

    ClientDataSet closed;
    closed.setData(ClientDataSet().data()); // the snapshot of a closed dataset keeps it closed
    EXPECT_FALSE(closed.isActive());
}

TEST(ClientDataSet, PacketCopyWithoutChangesLoadsAnotherDataset)
{
    auto source = people(sampleRows());
    edit(*source, QStringLiteral("NAME"), QStringLiteral("changed"));
    ClientDataSet target;
    target.setName(QStringLiteral("cdsTarget"));
    int opened = 0;
    target.events().beforeOpen.connect([&](DataSet &ds) {
        ++opened;
        EXPECT_EQ(ds.fieldDefs().count(), 4); // the packet's columns are known before opening
    });
    target.setData(source->data().withChangesMerged());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(target.changeCount(), 0);
    EXPECT_EQ(target.recordCount(), 5);
    EXPECT_EQ(target.fieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("changed"));
    // Loading again replaces the rows and drops pending changes.
    target.deleteRecord();
    target.setData(people({{9, "Z", "Z", 1}})->data());
    EXPECT_EQ(target.recordCount(), 1);
    EXPECT_EQ(target.changeCount(), 0);
}

TEST(ClientDataSet, BuiltFromJson)
{
    ClientDataSet cds;
    cds.loadFromJson(R"([{"NOME": " Maria ", "CODIGO": 12, " CARGO ": "", "ATIVO": true, "PESO": 0.1},
                         {"CODIGO": "13", "NOME": "José", "EXTRA": "x"}])");
    EXPECT_EQ(cds.fieldDefs().names(), (QStringList{"NOME", "CODIGO", "CARGO", "ATIVO", "PESO"}));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("PESO"))->asString(), QStringLiteral("0.1"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NOME"))->size(), 256);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Maria"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CODIGO"))->asString(), QStringLiteral("12"));
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("CARGO"))->isNull());
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("True"));
    cds.next();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("José"));
    EXPECT_EQ(cds.findField(QStringLiteral("EXTRA")), nullptr);
    EXPECT_THROW(cds.loadFromJson("{not json"), Error);
}

TEST(ClientDataSet, OpeningWithoutProviderOrDataFails)
{
    ClientDataSet cds;
    cds.setName(QStringLiteral("cdsOrphan"));
    try {
        cds.open();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("cdsOrphan: Missing data provider or data packet"));
    }
    EXPECT_THROW(cds.applyUpdates(0), Error);
}
