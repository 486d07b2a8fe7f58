// Fetching 100,000 rows of 10 columns through the layer versus hand-written code on the
// bare client API that reads the same values into Qt types (no QVariant).
#include "bench_database.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include <QDate>
#include <QDateTime>
#include <cstdio>
#include <cstring>
#include <ibase.h>

namespace {

constexpr int rowCount = 100000;
constexpr const char* query = "SELECT ID, QTD, CODIGO, VALOR, PESO, NOME, CIDADE, UF, NASC, ALTERADO FROM T";

void fill(fb::Connection& c)
{
    fb::executeScript(c, QString::fromUtf8(bench::tableDdl) + QStringLiteral(";\n") + QStringLiteral(
        "SET TERM ^ ;\n"
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
        "  WHILE (I < %1) DO BEGIN\n"
        "    INSERT INTO T VALUES (:I, MOD(:I, 1000), :I * 1000003, :I / 7.0, :I * 0.25,\n"
        "      'Paciente número ' || :I, 'São João del-Rei', 'MG', DATEADD(MOD(:I, 20000) DAY TO DATE '1950-01-01'),\n"
        "      DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 08:00:00'));\n"
        "    I = I + 1;\n"
        "  END\n"
        "END^\n"
        "SET TERM ; ^\n").arg(rowCount));
}

qint64 viaLayer(fb::Connection& c)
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

qint64 viaBareApi(bench::BareAttachment& b)
{
    using namespace Firebird;
    ThrowStatusWrapper* st = &b.wrapper;
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    ITransaction* tra = b.att->startTransaction(st, sizeof tpb, tpb);
    IStatement* stmt = b.att->prepare(st, tra, 0, query, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(st);
    std::vector<unsigned> offsets, nulls;
    for (unsigned i = 0; i < 10; ++i) {
        offsets.push_back(meta->getOffset(st, i));
        nulls.push_back(meta->getNullOffset(st, i));
    }
    std::vector<unsigned char> buffer(meta->getMessageLength(st));
    IResultSet* rs = stmt->openCursor(st, tra, nullptr, nullptr, meta, 0);
    const unsigned char* p = buffer.data();
    auto at = [&](int i) { return p + offsets[size_t(i)]; };
    qint64 check = 0;
    while (rs->fetchNext(st, buffer.data()) == IStatus::RESULT_OK) {
        qint32 id; std::memcpy(&id, at(0), 4);
        qint16 qtd; std::memcpy(&qtd, at(1), 2);
        qint64 codigo; std::memcpy(&codigo, at(2), 8);
        qint64 valor; std::memcpy(&valor, at(3), 8);
        double peso; std::memcpy(&peso, at(4), 8);
        quint16 len; std::memcpy(&len, at(5), 2);
        const QString nome = QString::fromLatin1(reinterpret_cast<const char*>(at(5) + 2), len);
        std::memcpy(&len, at(6), 2);
        const QString cidade = QString::fromLatin1(reinterpret_cast<const char*>(at(6) + 2), len);
        const QString uf = QString::fromLatin1(reinterpret_cast<const char*>(at(7)), 2);
        ISC_DATE nasc; std::memcpy(&nasc, at(8), 4);
        const QDate date = QDate::fromJulianDay(nasc + 2400001);
        ISC_TIMESTAMP ts; std::memcpy(&ts, at(9), 8);
        const QDateTime alterado(QDate::fromJulianDay(ts.timestamp_date + 2400001),
                                 QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)), Qt::UTC);
        for (unsigned n : nulls)
            check += *reinterpret_cast<const short*>(p + n);
        check += id + qtd + codigo + valor + qint64(peso) + nome.size() + cidade.size() + uf.size()
            + date.day() + alterado.time().second();
    }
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
    sink += viaLayer(layer) + viaBareApi(bare);   // warm the page cache on both sides
    const bench::Comparison c = bench::compare(15, [&] { sink += viaBareApi(bare); }, [&] { sink += viaLayer(layer); });
    std::printf("checksum %lld\n", static_cast<long long>(sink % 1000));
    bench::print("fetch of 100000 rows x 10 columns", rowCount, c);
    return 0;
}
