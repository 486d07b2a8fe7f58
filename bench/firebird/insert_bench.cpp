// 10,000 prepared inserts in one transaction through the layer versus hand-written code on
// the bare client API that fills the same message from the same Qt values.
#include "bench_database.h"
#include "platform/firebird/numeric.h"
#include "platform/firebird/statement.h"
#include <QDate>
#include <QDateTime>
#include <cstdio>
#include <cstring>
#include <ibase.h>

namespace {

constexpr int rowCount = 10000;
constexpr const char *insertSql = "INSERT INTO T (ID, QTD, CODIGO, VALOR, PESO, NOME, CIDADE, UF, NASC, ALTERADO)"
                                  " VALUES (:ID, :QTD, :CODIGO, :VALOR, :PESO, :NOME, :CIDADE, :UF, :NASC, :ALTERADO)";

// The values an application holds for row i.
struct Row {
    int id;
    int qtd;
    qint64 codigo;
    fb::Numeric valor;
    double peso;
    QString nome;
    QString cidade;
    QString uf;
    QDate nasc;
    QDateTime alterado;
};

// Derives the whole row from i, so both sides build equivalent data. For i = 10001, qtd is 1,
// valor is 3700.37 and peso is 2500.25. The qint64 casts matter: i * 1000003 no longer fits an int
// from i = 2148 on.
Row rowFor(int i)
{
    return {i,
            i % 1000,
            qint64(i) * 1000003,
            fb::Numeric(qint64(i) * 37, 2),
            i * 0.25,
            QStringLiteral("Paciente número %1").arg(i),
            QStringLiteral("São João del-Rei"),
            QStringLiteral("MG"),
            QDate(1950, 1, 1).addDays(i % 20000),
            QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i)};
}

// Inserts IDs base to base + rowCount - 1 in one transaction with one prepared statement. The
// range must be unused, as ID is the primary key. Building the row is part of the measured time,
// here and in viaBareApi alike.
void viaLayer(fb::Connection &c, int base)
{
    fb::Transaction t(c);
    t.begin();
    fb::Statement insert(c, QString::fromUtf8(insertSql), &t);
    for (int i = 0; i < rowCount; ++i) {
        const Row r = rowFor(base + i);
        insert.setParam(QStringLiteral("ID"), r.id);
        insert.setParam(QStringLiteral("QTD"), r.qtd);
        insert.setParam(QStringLiteral("CODIGO"), r.codigo);
        // Numeric is not a type QVariant takes directly, so it is wrapped explicitly.
        insert.setParam(QStringLiteral("VALOR"), QVariant::fromValue(r.valor));
        insert.setParam(QStringLiteral("PESO"), r.peso);
        insert.setParam(QStringLiteral("NOME"), r.nome);
        insert.setParam(QStringLiteral("CIDADE"), r.cidade);
        insert.setParam(QStringLiteral("UF"), r.uf);
        insert.setParam(QStringLiteral("NASC"), r.nasc);
        insert.setParam(QStringLiteral("ALTERADO"), r.alterado);
        insert.execute();
    }
    t.commit();
}

// Writes a text in the form the message expects. A varying one gets a two-byte length and then its
// bytes: "MG" would be 2, M, G. A fixed one has no length and is padded with blanks up to the
// column's length. The text must fit the column.
void putText(unsigned char *p, const QString &s, bool varying, unsigned length)
{
    const QByteArray bytes = s.toLatin1();
    if (varying) {
        const quint16 n = quint16(bytes.size());
        std::memcpy(p, &n, 2);
        std::memcpy(p + 2, bytes.constData(), size_t(n));
    } else {
        std::memcpy(p, bytes.constData(), size_t(bytes.size()));
        std::memset(p + bytes.size(), ' ', length - size_t(bytes.size()));
    }
}

// The same work on the client API: one message buffer is laid out once from the input metadata,
// then refilled and executed for each row within a single transaction.
void viaBareApi(bench::BareAttachment &b, int base)
{
    using namespace Firebird;
    ThrowStatusWrapper *st = &b.wrapper;
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_wait};
    ITransaction *tra = b.att->startTransaction(st, sizeof tpb, tpb);
    // The API takes positional markers, so the order of the columns here fixes the index used for
    // each offset below.
    static const char *sql = "INSERT INTO T (ID, QTD, CODIGO, VALOR, PESO, NOME, CIDADE, UF, NASC, ALTERADO)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    IStatement *stmt = b.att->prepare(st, tra, 0, sql, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *meta = stmt->getInputMetadata(st);
    unsigned off[10], len[10];
    std::vector<unsigned char> buffer(meta->getMessageLength(st), 0);
    // The null flags are set to 0, meaning not null, just once: the loop writes only values, so
    // they hold for all rows.
    for (unsigned i = 0; i < 10; ++i) {
        off[i] = meta->getOffset(st, i);
        len[i] = meta->getLength(st, i);
        *reinterpret_cast<short *>(buffer.data() + meta->getNullOffset(st, i)) = 0;
    }
    unsigned char *p = buffer.data();
    for (int i = 0; i < rowCount; ++i) {
        const Row r = rowFor(base + i);
        const qint32 id = r.id;
        std::memcpy(p + off[0], &id, 4);
        // QTD is a SMALLINT in the message, so two bytes must be written; rowFor keeps the value
        // within 0 to 999.
        const qint16 qtd = qint16(r.qtd);
        std::memcpy(p + off[1], &qtd, 2);
        std::memcpy(p + off[2], &r.codigo, 8);
        // The column holds the unscaled integer, so 3700.37 is sent as 370037.
        const qint64 valor = r.valor.scaledValue();
        std::memcpy(p + off[3], &valor, 8);
        std::memcpy(p + off[4], &r.peso, 8);
        putText(p + off[5], r.nome, true, len[5]);
        putText(p + off[6], r.cidade, true, len[6]);
        putText(p + off[7], r.uf, false, len[7]);
        // Converts a Julian day to the server's day count: 1 January 1950 is 2433283 and is stored
        // as 33282.
        const ISC_DATE nasc = ISC_DATE(r.nasc.toJulianDay() - 2400001);
        std::memcpy(p + off[8], &nasc, 4);
        // Milliseconds times 10 give the server's ten-thousandths of a second: 08:00:00 is
        // 28800000 ms, stored as 288000000.
        const ISC_TIMESTAMP ts{ISC_DATE(r.alterado.date().toJulianDay() - 2400001),
                               ISC_TIME(r.alterado.time().msecsSinceStartOfDay()) * 10};
        std::memcpy(p + off[9], &ts, 8);
        // The message is passed together with the metadata that describes its layout; an INSERT
        // without RETURNING has no output, hence the null pointers.
        stmt->execute(st, tra, meta, p, nullptr, nullptr);
    }
    stmt->free(st);
    meta->release();
    tra->commit(st);
}

} // namespace

int main()
{
    bench::Database db;
    fb::Connection layer(db.params());
    // The table has to exist before either side prepares its INSERT.
    fb::Statement(layer, QString::fromUtf8(bench::tableDdl)).execute();
    bench::BareAttachment bare(db.path());

    // Shared by both sides and raised before each call, so no ID is inserted twice: the warm-up
    // uses 10000 to 19999 and 20000 to 29999, and the timed runs go on from there. The table
    // therefore grows during the benchmark, and alternating the sides spreads that growth over
    // both.
    int base = 0;
    viaLayer(layer, base += rowCount); // warm up both sides
    viaBareApi(bare, base += rowCount);
    const bench::Comparison c = bench::compare(
        15, [&] { viaBareApi(bare, base += rowCount); }, [&] { viaLayer(layer, base += rowCount); });
    bench::print("10000 prepared inserts of 10 columns in one transaction", rowCount, c);
    return 0;
}
