// An administrator who makes the databases himself runs db/concede_acesso.sql on them: the
// login it names gets what the development run grants its own (fb::grantWorkingRights).
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The rights a user holds, one "object|right" each.
QStringList Rights(fb::Connection &c, const QString &user)
{
    fb::Statement st(c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || '|' || TRIM(RDB$PRIVILEGE) FROM "
                                       "RDB$USER_PRIVILEGES WHERE RDB$USER = :U ORDER BY 1"));
    st.setParam(QStringLiteral("U"), user.toUpper());
    st.execute();
    QStringList rights;
    while (st.next())
        rights << st.value(0).toString();
    return rights;
}

void Execute(fb::Connection &c, const QString &sql)
{
    fb::Statement st(c, sql);
    st.execute();
}

TEST(AdminGrantsScript, GrantsWhatTheDevelopmentRunGrants)
{
    const QString user = testsupport::systemLogin().user;
    testsupport::TestDatabase granted(QStringLiteral("health"));
    const QStringList expected = Rights(granted.adminConnection(), user);
    ASSERT_FALSE(expected.isEmpty());

    // The same database as an administrator made it: its login holds nothing yet.
    testsupport::TestDatabase made(QStringLiteral("health"));
    fb::Connection &owner = made.adminConnection();
    Execute(owner, QStringLiteral("EXECUTE BLOCK AS DECLARE N VARCHAR(63); DECLARE T SMALLINT; BEGIN "
                              "FOR SELECT DISTINCT TRIM(RDB$RELATION_NAME), RDB$OBJECT_TYPE FROM RDB$USER_PRIVILEGES "
                              "WHERE RDB$USER = '%1' INTO :N, :T DO EXECUTE STATEMENT 'REVOKE ' || "
                              "DECODE(T, 5, 'EXECUTE ON PROCEDURE ', 7, 'USAGE ON EXCEPTION ', 14, 'USAGE ON SEQUENCE ', "
                              "15, 'EXECUTE ON FUNCTION ', 18, 'EXECUTE ON PACKAGE ', 'ALL ON ') || '\"' || N || '\" FROM USER %1'; END")
                               .arg(user));
    ASSERT_EQ(Rights(owner, user), QStringList());

    QFile script(QStringLiteral(BS_SOURCE_DIR "/db/concede_acesso.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(script.readAll());
    // The login it names at its top is the example settings' own.
    ASSERT_TRUE(text.contains(QStringLiteral("DECLARE USUARIO VARCHAR(63) = '%1';").arg(user)));
    fb::executeScript(owner, text);
    EXPECT_EQ(Rights(owner, user), expected);
}

} // namespace
