// Fetching 100,000 rows of 10 columns through the layer versus hand-written code on the
// bare client API. The reference hands over the same QVariant values the layer gives (what
// our datasets hold), so the ratio is the layer's own cost; the time of the bare API into
// plain Qt types, without QVariant, is printed too.
#include "bench_database.h"
#include "platform/firebird/numeric.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include <QDate>
#include <QDateTime>
#include <cstdio>
#include <cstring>
#include <ibase.h>

namespace {

constexpr int rowCount = 100000;
// Both sides run this same text; the bare reader relies on the column order, as it decodes by
// position.
constexpr const char *query = "SELECT ID, QTD, CODIGO, VALOR, PESO, NOME, CIDADE, UF, NASC, ALTERADO FROM T";

// Creates the table and lets the server generate the rows, so no parameter passing is involved.
// The arg call binds to the last literal alone, putting rowCount in the loop condition. Row 10
// gets QTD 10, CODIGO 10000030 and PESO 2.5, and no column is ever null.
void fill(fb::Connection &c)
{
    fb::executeScript(
        c,
        QString::fromUtf8(bench::tableDdl) + QStringLiteral(";\n") +
            QStringLiteral(
                "SET TERM ^ ;\n"
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
                "  WHILE (I < %1) DO BEGIN\n"
                "    INSERT INTO T VALUES (:I, MOD(:I, 1000), :I * 1000003, :I / 7.0, :I * 0.25,\n"
                "      'Paciente número ' || :I, 'São João del-Rei', 'MG', DATEADD(MOD(:I, 20000) DAY TO DATE '1950-01-01'),\n"
                "      DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 08:00:00'));\n"
                "    I = I + 1;\n"
                "  END\n"
                "END^\n"
                "SET TERM ; ^\n")
                .arg(rowCount));
}

// Reads each column of each row as a QVariant. Summing the type ids gives the values a use, and
// the sum ends up in the printed checksum.
qint64 viaLayer(fb::Connection &c)
{
    qint64 check = 0;
    fb::Statement q(c, QString::fromUtf8(query));
    q.execute();
    const int columns = q.columnCount();
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            check += q.value(i).typeId();
    }
    return check;
}

// How the reference hands over a row: as QVariants, or as plain Qt values.
enum class Boxing { Variant, Plain };

// Does by hand what the layer does: start a transaction, prepare, open a cursor, decode each
// message buffer and clean up. The template parameter picks at compile time whether values are
// boxed, so the plain variant carries no QVariant cost.
template <Boxing boxing> qint64 viaBareApi(bench::BareAttachment &b)
{
    using namespace Firebird;
    ThrowStatusWrapper *st = &b.wrapper;
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_wait};
    ITransaction *tra = b.att->startTransaction(st, sizeof tpb, tpb);
    IStatement *stmt = b.att->prepare(st, tra, 0, query, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *meta = stmt->getOutputMetadata(st);
    // The position of each value and null flag in the message is asked from the metadata, since
    // alignment can leave gaps between columns. Doing it once before the loop keeps it out of the
    // per-row work.
    std::vector<unsigned> offsets, nulls;
    for (unsigned i = 0; i < 10; ++i) {
        offsets.push_back(meta->getOffset(st, i));
        nulls.push_back(meta->getNullOffset(st, i));
    }
    std::vector<unsigned char> buffer(meta->getMessageLength(st));
    IResultSet *rs = stmt->openCursor(st, tra, nullptr, nullptr, meta, 0);
    const unsigned char *p = buffer.data();
    // Start of column i in the current row; the buffer is overwritten by each fetch, so values
    // must be copied out before the next one.
    auto at = [&](int i) { return p + offsets[size_t(i)]; };
    qint64 check = 0;
    auto use = [&check](auto &&value) {
        if constexpr (boxing == Boxing::Variant)
            check += QVariant::fromValue(value).typeId();
        else
            check += sizeof value;
    };
    // Ends when the cursor reports no more data; errors leave as exceptions through the status
    // wrapper.
    while (rs->fetchNext(st, buffer.data()) == IStatus::RESULT_OK) {
        // Null flags are read to include their cost, but do not steer the decoding: the values are
        // always taken, which works because fill writes no nulls.
        for (unsigned n : nulls)
            check += *reinterpret_cast<const short *>(p + n);
        // memcpy reads the raw bytes without needing the address to be aligned for the type.
        qint32 id;
        std::memcpy(&id, at(0), 4);
        use(int(id));
        qint16 qtd;
        std::memcpy(&qtd, at(1), 2);
        use(int(qtd));
        qint64 codigo;
        std::memcpy(&codigo, at(2), 8);
        use(codigo);
        // NUMERIC(15,2) arrives as an integer in hundredths: 1428 becomes 14.28 through the scale
        // of 2.
        qint64 valor;
        std::memcpy(&valor, at(3), 8);
        use(fb::Numeric(valor, 2));
        double peso;
        std::memcpy(&peso, at(4), 8);
        use(peso);
        // A VARCHAR starts with a two-byte length followed by the text, hence the + 2. For CIDADE
        // the length is 16, one byte per character, accents included.
        quint16 len;
        std::memcpy(&len, at(5), 2);
        use(QString::fromLatin1(reinterpret_cast<const char *>(at(5) + 2), len));
        std::memcpy(&len, at(6), 2);
        use(QString::fromLatin1(reinterpret_cast<const char *>(at(6) + 2), len));
        // CHAR(2) has no length prefix, so the two bytes are read directly.
        use(QString::fromLatin1(reinterpret_cast<const char *>(at(7)), 2));
        ISC_DATE nasc;
        std::memcpy(&nasc, at(8), 4);
        // The server counts days from 17 November 1858, Julian day 2400001. The stored value 33282
        // gives 2433283, which is 1 January 1950.
        use(QDate::fromJulianDay(nasc + 2400001));
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, at(9), 8);
        // The time part counts ten-thousandths of a second: 08:00:00 is 288000000, and dividing by
        // 10 gives 28800000 ms.
        use(QDateTime(QDate::fromJulianDay(ts.timestamp_date + 2400001),
                      QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)), Qt::UTC));
    }
    // Closing, freeing and committing also release their interfaces on success; the metadata has
    // no such call and needs release().
    rs->close(st);
    stmt->free(st);
    meta->release();
    tra->commit(st);
    return check;
}

} // namespace

int main()
{
    bench::Database db;
    fb::Connection layer(db.params());
    fill(layer);
    bench::BareAttachment bare(db.path());

    qint64 sink = 0;
    // Warm the page cache on both sides.
    sink += viaLayer(layer) + viaBareApi<Boxing::Variant>(bare) + viaBareApi<Boxing::Plain>(bare);
    // Only the bare side of this comparison is reported; its layer side keeps the alternation the
    // same as in the main one.
    const bench::Comparison plain = bench::compare(
        7, [&] { sink += viaBareApi<Boxing::Plain>(bare); }, [&] { sink += viaLayer(layer); });
    const bench::Comparison c = bench::compare(
        15, [&] { sink += viaBareApi<Boxing::Variant>(bare); }, [&] { sink += viaLayer(layer); });
    std::printf("checksum %lld\n", static_cast<long long>(sink));
    // The layer's time comes from the main comparison below the plain one, with 15 runs instead of
    // 7.
    std::printf("bare client API into plain Qt values, no QVariant: %.1f ms cpu (layer / that: %.3f)\n", plain.a.cpuMs,
                c.b.cpuMs / plain.a.cpuMs);
    bench::print("fetch of 100000 rows x 10 columns, both sides giving QVariants", rowCount, c);
    return 0;
}
