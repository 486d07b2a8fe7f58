#pragma once
// Running DDL/DML scripts written for isql: statements end with the terminator (';' unless
// "SET TERM x ;" changed it), "--" and "/* */" comments are skipped, and the terminator
// inside string literals, quoted identifiers and comments does not split. DDL statements
// commit on their own (later statements need the committed metadata); other statements run
// in one transaction that COMMIT commits. SET SQL DIALECT / SET NAMES / SET AUTODDL are ignored.
#include <QString>
#include <QStringList>

namespace fb {

class Connection;

struct ScriptStatement {
    QString sql;
    int line = 0; // first line of the statement in the script, from 1
};

// Splits a script into statements (SET TERM applied and removed). Throws fb::Error on an
// unterminated literal, comment or statement.
QList<ScriptStatement> splitScript(const QString &script);

// Runs the script; an error names the script line and leaves earlier DDL committed.
void executeScript(Connection &connection, const QString &script);

} // namespace fb
