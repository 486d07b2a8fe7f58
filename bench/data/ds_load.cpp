// Loading 100,000 rows x 10 columns into a client dataset through a query and a provider,
// against the bare fetch of the Firebird layer (every value read into a QVariant and
// dropped). Also reports the memory the loaded rows take beside their raw size.
#include "bench_table.h"
#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"
#include "platform/firebird/statement.h"
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int rowCount = 100000;

qint64 bareFetch(fb::Connection &c)
{
    qint64 check = 0;
    fb::Statement st(c, QString::fromLatin1(benchdata::selectAll));
    st.execute();
    const int columns = st.columnCount();
    while (st.next())
        for (int i = 0; i < columns; ++i)
            check += st.value(i).typeId();
    return check;
}

// Bytes the values hold as stored by the database: numbers and dates at their width,
// texts at their length.
qint64 rawSize(data::DataSet &ds)
{
    qint64 bytes = 0;
    for (ds.first(); !ds.eof(); ds.next())
        for (data::Field *f : ds.fields()) {
            switch (f->dataType()) {
            case data::FieldType::SmallInt: bytes += 2; break;
            case data::FieldType::Integer:
            case data::FieldType::Date: bytes += 4; break;
            case data::FieldType::String:
            case data::FieldType::FixedChar: bytes += f->asString().size(); break;
            default: bytes += 8; break;
            }
        }
    return bytes;
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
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
    data::ClientDataSet cds;
    cds.setProvider(&provider);

    qint64 sink = bareFetch(c); // warm the page cache
    cds.open();
    cds.close();
    const int runs = 7;
    double bare = 1e300, loaded = 1e300;
    for (int i = 0; i < runs; ++i) { // interleaved: both sides see the same machine load
        bare = std::min(bare, benchdata::bestMs(1, [&] { sink += bareFetch(c); }));
        loaded = std::min(loaded, benchdata::bestMs(1, [&] {
                              cds.close();
                              cds.open();
                          }));
    }
    cds.close();
    malloc_trim(0);
    const size_t before = heapInUse();
    cds.open();
    const size_t after = heapInUse();
    const double rowsMb = double(after - before) / (1 << 20);
    const double rawMb = double(rawSize(cds)) / (1 << 20);

    std::printf("rows: %d x 10 columns, best of %d runs (checksum %lld)\n", cds.recordCount(), runs,
                static_cast<long long>(sink % 1000));
    std::printf("bare fb::Statement fetch: %.1f ms\n", bare);
    std::printf("client dataset load:      %.1f ms\n", loaded);
    std::printf("memory of the loaded rows: %.1f MB (raw data %.1f MB, %.0f bytes per row)\n", rowsMb, rawMb,
                double(after - before) / rowCount);
    std::printf("ratio: %.3f\n", loaded / bare);
    return 0;
}
