// Applying 1,000 modified rows through a provider (delta, handler setting the update flags,
// generated UPDATE by key, reconcile) against the same UPDATE prepared by hand and run for
// each row in one transaction.
#include "bench_table.h"
#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/data/deltadataset.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"
#include "platform/firebird/numeric.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include <cstdio>

namespace {

constexpr int rowCount = 1000;

// The reference side: one statement, prepared once and executed for IDs 0 to rowCount - 1, all
// inside one explicit transaction committed at the end. The commit falls within the time main
// measures.
void byHand(fb::Connection &c, int round)
{
    fb::Transaction t(c);
    t.begin();
    fb::Statement st(c, QStringLiteral("UPDATE T SET \"NOME\" = :NOME, \"VALOR\" = :VALOR WHERE \"ID\" = :ID"), &t);
    for (int id = 0; id < rowCount; ++id) {
        st.setParam(QStringLiteral("NOME"), QStringLiteral("Nome %1 / %2").arg(id).arg(round));
        // The integer holds the value in hundredths: id 7 in round 3 gives 703 at scale 2, which
        // is 7.03.
        st.setParam(QStringLiteral("VALOR"), QVariant::fromValue(fb::Numeric(id * 100 + round, 2)));
        st.setParam(QStringLiteral("ID"), id);
        st.execute();
    }
    t.commit();
}

} // namespace

int main()
{
    benchdata::Table table(rowCount);
    fb::Connection &c = table.connection();
    data::Database db(c);
    data::QueryDataSet query(&db);
    query.setSQL(QString::fromLatin1(benchdata::selectAll));
    data::Provider provider(&query);
    // Runs for the records being applied and decides through the flags which columns the generated
    // UPDATE may set and which identify the row.
    provider.events().beforeUpdateRecord.connect([](data::Provider &, data::DataSet &, data::DeltaDataSet &delta,
                                                    data::UpdateKind, bool &) {
        for (data::Field *f : delta.fields())
            f->setProviderFlags(data::ProviderFlag::InUpdate);
        // Must follow the loop, which has just given ID the InUpdate flag alone. ID becomes the
        // only field flagged for the WHERE clause, so a row is still found after byHand has
        // changed its NOME and VALOR behind the dataset's back.
        delta.fieldByName(QStringLiteral("ID"))
            ->setProviderFlags(data::ProviderFlag::InUpdate | data::ProviderFlag::InWhere | data::ProviderFlag::InKey);
    });
    data::ClientDataSet cds;
    cds.setProvider(&provider);
    cds.open();
    data::Field *nome = cds.fieldByName(QStringLiteral("NOME"));
    data::Field *valor = cds.fieldByName(QStringLiteral("VALOR"));

    int round = 0;
    // Edits each row of the client dataset, filling the delta that the next applyUpdates sends.
    // The round is raised first, so the new values differ from those of the previous pass and each
    // post is a real change.
    auto modifyAll = [&] {
        ++round;
        for (cds.first(); !cds.eof(); cds.next()) {
            const int id = cds.fieldByName(QStringLiteral("ID"))->asInteger();
            cds.edit();
            nome->setAsString(QStringLiteral("Nome %1 / %2").arg(id).arg(round));
            valor->setValue(QVariant::fromValue(fb::Numeric(id * 100 + round, 2)));
            cds.post();
        }
    };
    // Sums what applyUpdates returns, the warm-up included; a total other than zero makes the
    // program exit with 1.
    int errors = 0;
    byHand(c, ++round);
    modifyAll();
    errors += cds.applyUpdates(0); // warm both paths
    const int runs = 15;
    double hand = 1e300, viaProvider = 1e300;
    // The two sides alternate, so a slow spell of the machine is less likely to hit just one of
    // them. modifyAll stays outside the timed lambda: only applying the delta is measured, not the
    // editing.
    for (int i = 0; i < runs; ++i) {
        // bestMs gets a single run because the minimum over all rounds is kept here.
        hand = std::min(hand, benchdata::bestMs(1, [&] { byHand(c, ++round); }));
        modifyAll();
        viaProvider = std::min(viaProvider, benchdata::bestMs(1, [&] { errors += cds.applyUpdates(0); }));
    }
    std::printf("rows: %d modified rows (2 columns each), best of %d runs, %d errors\n", rowCount, runs, errors);
    std::printf("hand-prepared UPDATE: %.1f ms\n", hand);
    std::printf("provider apply:       %.1f ms\n", viaProvider);
    std::printf("ratio: %.3f\n", viaProvider / hand);
    return errors == 0 ? 0 : 1;
}
