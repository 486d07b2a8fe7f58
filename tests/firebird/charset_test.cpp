/*
 * Checks the WIN1252 conversion first on its own and then through a real database. The direct
 * tests encode and decode single characters and try text the set can't hold. The database tests
 * send accented text through parameters, SQL literals and server messages, and read it back, once
 * also over a second connection using UTF8. The common rule is that text either survives unchanged
 * or raises an error, never a substitute character.
 */
#include "platform/firebird/charset.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"
#include <gtest/gtest.h>

namespace {

TEST(Charset, Win1252TableIsExactBothWays)
{
    const fb::Charset &set = fb::Charset::win1252();
    // Most pairs come from 0x80 to 0x9F, where WIN1252 departs from Latin-1: € is U+20AC but byte
    // 0x80. Byte 0x81 has no printable character and must map to the control code U+0081, so that
    // it survives both ways.
    const struct {
        char16_t unicode;
        unsigned char byte;
    } cases[] = {{u'A', 0x41},      {u'€', 0x80},      {u'‚', 0x82}, {u'…', 0x85}, {u'Š', 0x8A}, {u'Œ', 0x8C},
                 {u'Ž', 0x8E},      {u'‘', 0x91},      {u'”', 0x94}, {u'–', 0x96}, {u'™', 0x99}, {u'Ÿ', 0x9F},
                 {u'\u0081', 0x81}, {u'\u00A0', 0xA0}, {u'ç', 0xE7}, {u'ã', 0xE3}, {u'ÿ', 0xFF}};
    for (const auto &c : cases) {
        const QString text(QChar(c.unicode));
        EXPECT_EQ(set.encode(text), QByteArray(1, char(c.byte))) << int(c.byte);
        EXPECT_EQ(set.decode(QByteArray(1, char(c.byte))), text) << int(c.byte);
    }
}

TEST(Charset, RefusesWhatWin1252CannotHold)
{
    // U+0080 is refused because byte 0x80 already belongs to €. It stands between two plain
    // letters to show that one bad character fails the whole text. The emoji is a surrogate pair,
    // two QChars for one character.
    for (const char *text : {"☃", "中文", "a\u0080b", "😀"}) {
        try {
            fb::Charset::win1252().encode(QString::fromUtf8(text));
            ADD_FAILURE() << "encoded " << text;
        } catch (const fb::Error &e) {
            EXPECT_TRUE(e.isConversionError()) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains('?'));
        }
    }
}

TEST(Charset, PortugueseTextRoundTripsThroughTheDatabase)
{
    testsupport::ScratchDatabase db;
    fb::Statement(db.connection(),
                  QStringLiteral("CREATE TABLE P (ID INTEGER, V VARCHAR(40), C CHAR(12), B BLOB SUB_TYPE 1)"))
        .execute();
    const QStringList texts = {QString::fromUtf8("Conceição"), QString::fromUtf8("São João"),
                               QString::fromUtf8("ÁÉÍÓÚÇãõ"), QString::fromUtf8("€ 1.234,56 – “aspas”")};
    // :T appears three times, so a single bind writes the same text to the VARCHAR, CHAR and BLOB
    // columns.
    fb::Statement insert(db.connection(), QStringLiteral("INSERT INTO P VALUES (:ID, :T, :T, :T)"));
    for (int i = 0; i < texts.size(); ++i) {
        insert.setParam("ID", i);
        // Cut to the width of C, the narrowest column. The fourth text becomes "€ 1.234,56 –",
        // exactly 12 characters.
        insert.setParam("T", texts[i].left(12));
        insert.execute();
    }
    // Literals in the SQL text take the same road.
    fb::Statement(db.connection(), QString::fromUtf8("INSERT INTO P (ID, V) VALUES (99, 'Ação €')")).execute();

    fb::Statement read(db.connection(), QStringLiteral("SELECT ID, V, C, B FROM P ORDER BY ID"));
    read.execute();
    for (int i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(read.next());
        const QString expected = texts[i].left(12);
        EXPECT_EQ(read.value(1).toString(), expected);
        // CHAR comes back padded: "Conceição" has 9 characters and gains 3 blanks, while the other
        // two columns return it bare.
        EXPECT_EQ(read.value(2).toString(), expected.leftJustified(12, u' '));
        EXPECT_EQ(read.value(3).toString(), expected);
    }
    // The literal row has ID 99, so it follows the bound ones.
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value("V").toString(), QString::fromUtf8("Ação €"));
    read.close();

    // A UTF8 attachment reads the same characters.
    fb::ConnectionParams utf8 = db.params();
    utf8.charset = QStringLiteral("UTF8");
    fb::Connection other(utf8);
    // Row 3 fills all 12 characters of C, so the CHAR value can be compared without any padding.
    fb::Statement q(other, QStringLiteral("SELECT V, C FROM P WHERE ID = 3"));
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), texts[3].left(12));
    EXPECT_EQ(q.value(1).toString(), texts[3].left(12));
}

TEST(Charset, UnrepresentableCharacterIsAnErrorNotAQuestionMark)
{
    testsupport::ScratchDatabase db;
    fb::Statement(db.connection(), QStringLiteral("CREATE TABLE P (V VARCHAR(40))")).execute();
    fb::Statement insert(db.connection(), QStringLiteral("INSERT INTO P VALUES (:V)"));
    for (const char *text : {"boneco ☃", "汉字"}) {
        try {
            insert.setParam("V", QString::fromUtf8(text));
            ADD_FAILURE() << "bound " << text;
        } catch (const fb::Error &e) {
            EXPECT_TRUE(e.isConversionError());
            EXPECT_TRUE(e.message().contains("WIN1252")) << e.message().toStdString();
        }
    }
    // The statement is only constructed, never executed: a literal that can't be encoded has to
    // fail as soon as the SQL text is taken.
    EXPECT_THROW(fb::Statement(db.connection(), QString::fromUtf8("INSERT INTO P VALUES ('☃')")), fb::Error);
    fb::Statement count(db.connection(), QStringLiteral("SELECT COUNT(*) FROM P"));
    count.execute();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 0);
}

} // namespace

namespace {

// The value in a server's error text must be decoded with the connection's character set, or the
// accents of the duplicate key would be garbled.
TEST(Charset, ServerMessagesKeepAccentedText)
{
    testsupport::ScratchDatabase db;
    fb::Statement(db.connection(), QStringLiteral("CREATE TABLE U (NOME VARCHAR(20) NOT NULL PRIMARY KEY)")).execute();
    fb::Statement insert(db.connection(), QStringLiteral("INSERT INTO U VALUES (:N)"));
    insert.setParam("N", QString::fromUtf8("Conceição"));
    insert.execute();
    try {
        // The parameter stays bound after a successful run, so this inserts the same key again and
        // violates the primary key.
        insert.execute();
        FAIL() << "duplicate accepted";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("'Conceição'"))) << e.message().toStdString();
    }
}

} // namespace
