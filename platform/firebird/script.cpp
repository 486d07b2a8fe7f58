/*
 * Cuts an isql script into statements and runs them in order on one connection. splitScript() is a
 * single forward scan that tracks where the current statement began and which terminator is in
 * force. executeScript() splits the whole text before running anything, so an unterminated literal
 * or comment stops the script with the database untouched. It then sorts each statement into
 * ignored setting, transaction control, DDL or other work, and moves the shared transaction along
 * to match.
 */
#include "platform/firebird/script.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/status.h"
#include "platform/firebird/transaction.h"
#include <QRegularExpression>

namespace fb {
namespace {

int lineAt(const QString &s, qsizetype pos)
{
    // Counts the newlines before pos, so a position in the first line gives 1.
    return int(QStringView(s).left(pos).count(u'\n')) + 1;
}

[[noreturn]] void unterminated(const char *what, const QString &script, qsizetype pos)
{
    throw Error::usage(
        QStringLiteral("script line %1: unterminated %2").arg(lineAt(script, pos)).arg(QLatin1String(what)));
}

// "SET TERM x" (the old terminator already cut off): the new terminator, or empty.
QString newTerminator(const QString &statement)
{
    static const QRegularExpression re(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(statement);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QList<ScriptStatement> splitScript(const QString &script)
{
    QList<ScriptStatement> out;
    QString terminator = QStringLiteral(";");
    qsizetype start = -1; // start of the current statement, -1 between statements
    qsizetype i = 0;
    // Ends the current statement at end, exclusive. "SET TERM ^ ;" arrives as "SET TERM ^",
    // changes the terminator to "^" and is not added to the output; blank text, as between two
    // adjacent terminators, is dropped.
    auto finish = [&](qsizetype end) {
        const QString sql = script.mid(start, end - start).trimmed();
        const QString term = newTerminator(sql);
        if (!term.isEmpty())
            terminator = term;
        else if (!sql.isEmpty())
            out.append({sql, lineAt(script, start)});
        start = -1;
    };
    while (i < script.size()) {
        const QChar c = script[i];
        // Comments are tested before start is set, so one between statements belongs to neither
        // and does not shift the reported line. Inside a statement, start stays put and the
        // comment remains in its text.
        if (c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            i = end < 0 ? script.size() : end + 1;
            continue;
        }
        if (c == u'/' && i + 1 < script.size() && script[i + 1] == u'*') {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                unterminated("comment", script, i);
            i = end + 2;
            continue;
        }
        if (start < 0) {
            if (c.isSpace()) {
                ++i;
                continue;
            }
            start = i;
        }
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            for (;;) {
                j = script.indexOf(c, j);
                if (j < 0)
                    unterminated(c == u'\'' ? "string literal" : "quoted identifier", script, i);
                // A doubled quote is an escaped one: in 'it''s' the scan steps over the pair and
                // stops at the last quote.
                if (j + 1 < script.size() && script[j + 1] == c) {
                    j += 2;
                    continue;
                }
                break;
            }
            i = j + 1;
            continue;
        }
        if (QStringView(script).mid(i, terminator.size()) == terminator) {
            finish(i);
            i += terminator.size();
            continue;
        }
        ++i;
    }
    // The last statement may end with the script instead of a terminator.
    if (start >= 0)
        finish(script.size());
    return out;
}

namespace {

// isql settings with no meaning for a connection already made.
bool isClientSetting(const QString &sql)
{
    // Only the beginning is matched, so "SET NAMES UTF8" is recognised whatever value follows.
    // Other SET statements go to the server.
    static const QRegularExpression re(
        QStringLiteral(
            "^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|WARNINGS|LIST|HEADING|STATS|PLAN|COUNT|TIME)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

bool isWord(const QString &sql, const char *word)
{
    static const QRegularExpression work(QStringLiteral("\\s+WORK$"), QRegularExpression::CaseInsensitiveOption);
    // Compares the whole text once a trailing WORK is gone: "commit work" matches COMMIT, while
    // "ROLLBACK TO SAVEPOINT A" does not match ROLLBACK and runs as an ordinary statement.
    return QString(sql).remove(work).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

void executeScript(Connection &connection, const QString &script)
{
    // Not begun yet: it starts with the first statement that needs it, and again after each
    // COMMIT, ROLLBACK or DDL statement.
    Transaction work(connection);
    for (const ScriptStatement &s : splitScript(script)) {
        try {
            if (isClientSetting(s.sql))
                continue;
            if (isWord(s.sql, "COMMIT")) {
                if (work.isActive())
                    work.commit();
                continue;
            }
            if (isWord(s.sql, "ROLLBACK")) {
                work.rollback();
                continue;
            }
            // Preparing is what reveals the kind, so the transaction can be chosen only
            // afterwards. Inside active work the text is compiled in that transaction; otherwise
            // prepare() uses a short one of its own.
            Statement statement(connection, s.sql, work.isActive() ? &work : nullptr);
            if (statement.kind() == StatementKind::Ddl) {
                // Later statements need this metadata committed.
                if (work.isActive())
                    work.commit();
                // Without a caller's transaction, execute() begins and commits one for this
                // statement alone.
                statement.setTransaction(nullptr);
            } else {
                if (!work.isActive())
                    work.begin();
                statement.setTransaction(&work);
            }
            statement.execute();
        } catch (const Error &e) {
            // Only the first line of the statement is quoted, which keeps a long procedure body
            // out of the message.
            throw detail::withLine(e, QStringLiteral("script line %1: %2").arg(s.line).arg(s.sql.section(u'\n', 0, 0)));
        }
    }
    if (work.isActive())
        work.commit();
}

} // namespace fb
