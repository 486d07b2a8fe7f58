/*
 * Lists the database's own objects from the system tables and runs one GRANT per object, all in
 * one transaction. The user name is checked before the transaction begins, and the commit comes
 * after the last grant, so a failure on the way commits nothing.
 */
#include "platform/firebird/grants.h"

#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QRegularExpression>
#include <QStringList>

namespace fb {
namespace {

// Quoting keeps the exact case and allows reserved words as names. The name is taken by value
// because replace() edits it in place: my"t becomes "my""t".
QString quoted(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Reads the whole result before returning, so the catalogue query is finished and its statement
// gone when the grants start.
QStringList names(Connection &connection, Transaction &transaction, const QString &sql)
{
    QStringList found;
    Statement st(connection, sql, &transaction);
    st.execute();
    while (st.next())
        found << st.value(0).toString();
    return found;
}

} // namespace

void grantWorkingRights(Connection &owner, const QString &user)
{
    // GRANT cannot take a name as a parameter, so the user goes into the statement text. It stays
    // unquoted there, so the server folds it to upper case: joe means JOE.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!identifier.match(user).hasMatch())
        throw Error::usage(QStringLiteral("invalid database user name \"%1\"").arg(user));

    // What to grant on each kind of object, and where the catalogue lists the objects of
    // the database (system objects and package members excluded; legacy external
    // functions take no rights).
    const struct {
        const char *grant;
        // Catalogue names are padded with blanks, which TRIM keeps out of the quoted name.
        // COALESCE counts a null system flag as a user object.
        const char *catalogue;
    } kinds[] = {
        {"ALL ON %1", "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
        {"USAGE ON EXCEPTION %1", "SELECT TRIM(RDB$EXCEPTION_NAME) FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
        {"USAGE ON SEQUENCE %1", "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
        {"EXECUTE ON PROCEDURE %1", "SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL"},
        {"EXECUTE ON FUNCTION %1", "SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS "
                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL "
                                   "AND COALESCE(RDB$LEGACY_FLAG, 0) = 0"},
        {"EXECUTE ON PACKAGE %1", "SELECT TRIM(RDB$PACKAGE_NAME) FROM RDB$PACKAGES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"},
    };
    Transaction t(owner);
    t.begin();
    for (const auto &kind : kinds)
        for (const QString &object : names(owner, t, QString::fromLatin1(kind.catalogue))) {
            // arg() works on the template alone, before the user is appended. Table ORDERS and
            // user APP give: GRANT ALL ON "ORDERS" TO USER APP.
            Statement grant(owner,
                            QStringLiteral("GRANT ") + QString::fromLatin1(kind.grant).arg(quoted(object)) +
                                QStringLiteral(" TO USER ") + user,
                            &t);
            grant.execute();
        }
    t.commit();
}

} // namespace fb
