/*
 * Creates a temporary Firebird database holding one filled table, and times callables. The Table
 * constructor does all the setup: it creates the file, connects to it, then runs one script that
 * defines and fills T. The connection stays open for the benchmarks to query. bestMs stands apart
 * from the table and works with any callable.
 */
#include "bench_table.h"
#include "platform/firebird/script.h"
#include <QElapsedTimer>
#include <algorithm>

namespace benchdata {

Table::Table(int rows)
{
    fb::ConnectionParams params;
    params.location = m_dir.filePath(QStringLiteral("bench.fdb"));
    fb::Connection::createDatabase(params, 8192, false);
    m_connection = std::make_unique<fb::Connection>(params);
    // SET TERM moves the terminator to ^ so the semicolons inside the block do not end it early. N
    // runs from 0 to rows - 1, giving consecutive IDs; for N = 7, CODIGO is 55433 and PESO is 3.5.
    fb::executeScript(
        *m_connection,
        QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, QTD SMALLINT, CODIGO BIGINT,\n"
                       "  VALOR NUMERIC(15,2), PESO DOUBLE PRECISION, NOME VARCHAR(60), CIDADE VARCHAR(30),\n"
                       "  UF VARCHAR(2), NASC DATE, ALTERADO TIMESTAMP);\n"
                       "SET TERM ^ ;\n"
                       "EXECUTE BLOCK AS DECLARE N INTEGER = 0; BEGIN\n"
                       "  WHILE (N < %1) DO BEGIN\n"
                       "    INSERT INTO T VALUES (:N, MOD(:N, 500), :N * 7919, :N / 3.0, :N * 0.5,\n"
                       "      'Doador de sangue ' || :N, 'Belo Horizonte', 'MG',\n"
                       "      DATEADD(MOD(:N, 15000) DAY TO DATE '1960-01-01'),\n"
                       "      DATEADD(:N MINUTE TO TIMESTAMP '2025-03-01 07:30:00'));\n"
                       "    N = N + 1;\n"
                       "  END\n"
                       "END^\n"
                       "SET TERM ; ^\n"
                       "COMMIT;\n")
            .arg(rows));
}

double bestMs(int runs, const std::function<void()> &f)
{
    // Larger than any real timing, so the first run replaces it; with runs at 0 it is returned
    // unchanged.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace benchdata
