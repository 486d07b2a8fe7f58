#pragma once
// testsupport::RowsLine: the answer of a test server to a walk's "sql" line: "rows <JSON
// array of rows>" (values as text, NULL as null) or "error <message>" on one line.
#include <QByteArray>
#include <QString>

namespace fb {
class Connection;
}

namespace testsupport {

QByteArray RowsLine(fb::Connection &connection, const QString &sql);

} // namespace testsupport
