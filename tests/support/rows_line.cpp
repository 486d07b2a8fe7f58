/*
 * Runs one SQL text in a transaction of its own and folds its rows, or the database error, into a
 * single line.
 */
#include "tests/support/rows_line.h"

#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace testsupport {

QByteArray RowsLine(fb::Connection &connection, const QString &sql)
{
    try {
        fb::Transaction t(connection);
        t.begin();
        fb::Statement st(connection, &t);
        st.prepare(sql);
        st.execute();
        QJsonArray linhas;
        while (st.next()) {
            QJsonArray colunas;
            // NULL is tested first so that it stays distinct from an empty text: a row of 7 and
            // NULL becomes ["7",null].
            for (int i = 0; i < st.columnCount(); ++i)
                colunas.append(st.value(i).isNull() ? QJsonValue() : QJsonValue(st.value(i).toString()));
            linhas.append(colunas);
        }
        t.commit();
        return "rows " + QJsonDocument(linhas).toJson(QJsonDocument::Compact);
    } catch (const fb::Error &e) {
        // A line break inside the message would split the reply in two.
        return "error " + QByteArray(e.what()).replace('\n', ' ');
    }
}

} // namespace testsupport
