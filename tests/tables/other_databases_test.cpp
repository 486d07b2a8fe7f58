// The log, photo and report databases hold what the core writes and reads there.
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

// The insert names four columns and leaves DATA out, so the valid moment read back must have been
// filled in by the database.
TEST(OtherDatabases, TheAuditStatementWritesALogRowWithItsMoment)
{
    testsupport::TestDatabase db("log");
    fb::Statement insert(db.connection(),
                         "INSERT INTO LOG (USUARIO, ACAO, TABELA, LOG) \r\n"
                         "VALUES (:USUARIO, :ACAO, :TABELA, :LOG)");
    insert.setParam("USUARIO", "admin");
    insert.setParam("ACAO", "INCLUIU");
    insert.setParam("TABELA", "BS_BOLSA");
    // Each repeat is 15 characters, 13 before the line break and two for the break itself, so 500
    // of them make the 7500 expected below.
    insert.setParam("LOG", QString("CD_BOLSA = B1\r\n").repeated(500));
    insert.execute();
    fb::Statement read(db.connection(), "SELECT ACAO, DATA, LOG FROM LOG");
    read.execute();
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value(0).toString(), "INCLUIU");
    EXPECT_TRUE(read.value(1).toDateTime().isValid());
    EXPECT_EQ(read.value(2).toString().size(), 15 * 500) << "the memo is not cut";
}

TEST(OtherDatabases, ReportResultsAndLayoutsAreThere)
{
    testsupport::TestDatabase db("reports");
    // Neither insert gives ID_RPT, so the order tested below rests on the numbers the database
    // hands out: b.pdf goes in second and must get the higher one.
    fb::Statement(db.connection(),
                  "INSERT INTO REPORTS (COD_EMP_RPT, LOGIN_RPT, ARQUIVO_RPT) VALUES (1, 'admin', 'a.pdf')")
        .execute();
    fb::Statement(db.connection(),
                  "INSERT INTO REPORTS (COD_EMP_RPT, LOGIN_RPT, ARQUIVO_RPT) VALUES (1, 'admin', 'b.pdf')")
        .execute();
    fb::Statement newest(db.connection(),
                         "SELECT FIRST 1 ARQUIVO_RPT FROM REPORTS WHERE LOGIN_RPT = "
                         ":LOGIN ORDER BY ID_RPT DESC");
    newest.setParam("LOGIN", "admin");
    newest.execute();
    ASSERT_TRUE(newest.next());
    EXPECT_EQ(newest.value(0).toString(), "b.pdf") << "later results get higher numbers";
    newest.close();

    fb::Statement layouts(db.connection(), "SELECT * FROM GR_RELATORIOS WHERE APLICACAO_RLT = :FORM");
    layouts.setParam("FORM", "FICPAC");
    layouts.execute();
    // The column count is known once the statement has run, even though no row follows; a column
    // added to or dropped from GR_RELATORIOS changes the 15.
    EXPECT_EQ(layouts.columnCount(), 15);
    EXPECT_FALSE(layouts.next());
}
