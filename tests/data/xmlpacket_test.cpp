// XML data packets: every column type written and read back exactly, the texts desktop
// dataset tools expect, what other writers put in such files, the writer's options, and
// hostile documents refused with the reason (the reader takes packets from uploads).
#include "helpers.h"
#include "platform/data/values.h"
#include "platform/data/xmlpacket.h"
#include "platform/firebird/numeric.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace data;
using Problem = XmlPacketError::Problem;

namespace {

// The value is the scaled integer divided by a power of ten, so numeric(-1230, 2) stands for
// -12.30 and no binary fraction is involved in building the expected values.
QVariant numeric(qint64 scaled, int decimals)
{
    return QVariant::fromValue(fb::Numeric(scaled, decimals));
}
// The stamp is fixed to UTC because describe() prints the time spec beside the digits: a copy read
// back as local time would differ even with the same clock reading.
QVariant stamp(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// A dataset with one column of every type the layer has.
std::unique_ptr<ClientDataSet> everyType(const QList<QVariantList> &rows)
{
    auto cds = std::make_unique<ClientDataSet>();
    FieldDefs &defs = cds->fieldDefs();
    // The order of these definitions is the order in which appendRecord() takes its values, so a
    // column added or moved here needs the same change in each row of everyTypeRows(). NOME is the
    // only required column, which is why even the row of nulls gives it a text.
    defs.add(QStringLiteral("NOME"), FieldType::String, 60, true);
    defs.add(QStringLiteral("UF"), FieldType::FixedChar, 2);
    defs.add(QStringLiteral("OBS"), FieldType::Memo);
    defs.add(QStringLiteral("QTD"), FieldType::SmallInt);
    defs.add(QStringLiteral("CODIGO"), FieldType::Integer);
    defs.add(QStringLiteral("GRANDE"), FieldType::BigInt);
    defs.add(QStringLiteral("PESO"), FieldType::Float);
    // A Numeric column needs a precision and a scale, so its definition is built whole: size 0,
    // precision 15, scale 2. The largest test value, 9999999999999 scaled by 2, is 99999999999.99
    // and fits.
    FieldDef valor{QStringLiteral("VALOR"), FieldType::Numeric, 0, 15, 2};
    defs.add(valor);
    defs.add(QStringLiteral("NASC"), FieldType::Date);
    defs.add(QStringLiteral("HORA"), FieldType::Time);
    defs.add(QStringLiteral("CADASTRO"), FieldType::DateTime);
    defs.add(QStringLiteral("ATIVO"), FieldType::Boolean);
    defs.add(QStringLiteral("FOTO"), FieldType::Blob);
    cds->createDataSet();
    for (const auto &row : rows)
        cds->appendRecord(row);
    // The appended rows become the base data, so the dataset starts with no pending inserts, as a
    // copy loaded from a packet does.
    cds->mergeChangeLog();
    return cds;
}

// Holds each byte value from 0 to 255 once, including zero and bytes that are no valid UTF-8, so a
// blob handled as text anywhere on the way would come back changed.
QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

// The first two rows hold the extremes of the numeric types and texts that need escaping or whose
// outer spaces must survive; the third is null in all columns but the required one. The smallest
// int is written -2147483647 - 1 because 2147483648 does not fit an int and would give the variant
// a wider type. The one-byte blob passes its length, as a zero byte would otherwise end the string
// at once.
QList<QVariantList> everyTypeRows()
{
    return {
        {QStringLiteral("João D'Ávila \"Zé\" <ação> & cia"), "SP", QStringLiteral("linha 1\r\nlinha 2 — ç ã\t😀"),
         -32768, 2147483647, std::numeric_limits<qint64>::min(), 0.1, numeric(-1230, 2), QDate(1899, 12, 30),
         QTime(23, 59, 59, 999), stamp(2024, 2, 29, 0, 0, 0, 1), true, allBytes()},
        {QStringLiteral("  espaços nas pontas  "), "RJ", QStringLiteral("x"), 32767, -2147483647 - 1,
         std::numeric_limits<qint64>::max(), -1.7976931348623157e308, numeric(9999999999999LL, 2), QDate(9999, 12, 31),
         QTime(0, 0), stamp(1900, 1, 1, 12, 30, 45, 0), false, QByteArray("\0", 1)},
        {QStringLiteral("tab\taqui\nquebra"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
    };
}

// Every column's definition and every value, as text that names what differs.
QStringList describe(ClientDataSet &cds)
{
    // The definitions come first, one line per column, then one line per record, so two datasets
    // are equal only if columns, order, values and row count all agree.
    QStringList out;
    for (Field *f : cds.fields())
        out << QStringLiteral("%1 type=%2 size=%3 precision=%4 scale=%5 required=%6")
                   .arg(f->fieldName())
                   .arg(int(f->dataType()))
                   .arg(f->size())
                   .arg(f->precision())
                   .arg(f->scale())
                   .arg(f->required());
    // This walk moves the dataset's own cursor and leaves it at the end; a caller that needs a
    // current record afterwards must position it again.
    for (cds.first(); !cds.eof(); cds.next()) {
        QString row;
        for (Field *f : cds.fields()) {
            // Each type is printed in a form that loses nothing: blobs as hex, times with
            // milliseconds, doubles with 17 significant digits, which tell any two different
            // finite doubles apart. Numeric, text and integer columns can use asString().
            const QVariant v = f->value();
            row += f->fieldName() + u'=';
            if (values::isNull(v))
                row += QStringLiteral("null");
            else if (f->dataType() == FieldType::Blob)
                row += QString::fromLatin1(v.toByteArray().toHex());
            else if (f->dataType() == FieldType::DateTime)
                row += v.toDateTime().toString(Qt::ISODateWithMs) + QString::number(v.toDateTime().timeSpec());
            else if (f->dataType() == FieldType::Time)
                row += v.toTime().toString(Qt::ISODateWithMs);
            else if (f->dataType() == FieldType::Float)
                row += QString::number(v.toDouble(), 'g', 17);
            else
                row += f->asString();
            // The variant's type name is part of the comparison, so an integer that came back as a
            // 64-bit value, or a date as a text, fails although both print the same.
            row += QStringLiteral(" [") + QString::fromLatin1(v.typeName()) + QStringLiteral("] ");
        }
        out << row;
    }
    return out;
}

// The arguments are inserted without escaping, which lets the tests pass broken markup on purpose.
// No encoding is declared, so the XML default of UTF-8 applies to accented values.
QByteArray packet(const QByteArray &fields, const QByteArray &rows)
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields +
        "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

// The one row of a packet read into a dataset, as "NAME=value" texts of its columns.
QStringList readBack(const QByteArray &xml, const XmlPacketLimits &limits = {})
{
    // The fields are read without a call to first(), which relies on setData() leaving the dataset
    // on its first row. Further rows of the packet would go unnoticed.
    ClientDataSet cds;
    cds.setData(readXmlPacket(xml, limits));
    QStringList out;
    for (Field *f : cds.fields())
        out << f->fieldName() + u'=' + (f->isNull() ? QStringLiteral("null") : f->asString());
    return out;
}

} // namespace

TEST(XmlPacket, EveryFieldTypeReadsBackExactly)
{
    auto original = everyType(everyTypeRows());
    const QByteArray xml = writeXmlPacket(*original);
    ClientDataSet copy;
    copy.setData(readXmlPacket(xml));
    EXPECT_EQ(describe(copy), describe(*original)) << xml.toStdString();
    // Rows that come from a packet are base data; if they counted as inserts, a later save of the
    // changes would send them all again.
    EXPECT_EQ(copy.changeCount(), 0);
}

TEST(XmlPacket, ValuesAreWrittenAsDesktopToolsReadThem)
{
    // Times put three digits of milliseconds right after the seconds, so 9 s and 7 ms become
    // 09007. The memo "é" is written as 6QA=, the base64 of bytes E9 00: one byte for the letter
    // and a closing zero. The blob 00 FF gives AP8= with nothing added. 9007199254740993 is 2^53 +
    // 1, which a double cannot hold, so it shows that big integers never pass through one.
    struct Case {
        const char *field;
        QVariant value;
        const char *text; // the attribute as it appears in the ROW element
    } cases[] = {
        {"NOME", QStringLiteral("D'Ávila \"Zé\" <a> & b"), R"(NOME="D'Ávila &quot;Zé&quot; &lt;a&gt; &amp; b")"},
        {"NOME", QStringLiteral("a\nb\tc"), R"(NOME="a&#10;b&#9;c")"},
        {"UF", QStringLiteral("SP"), R"(UF="SP")"},
        {"OBS", QStringLiteral("é"), R"(OBS="6QA=")"},
        {"QTD", -7, R"(QTD="-7")"},
        {"GRANDE", qint64(9007199254740993LL), R"(GRANDE="9007199254740993")"},
        {"PESO", 0.1, R"(PESO="0.1")"},
        {"PESO", 1e21, R"(PESO="1e+21")"},
        {"VALOR", numeric(-1230, 2), R"(VALOR="-12.30")"},
        {"NASC", QDate(2024, 1, 31), R"(NASC="20240131")"},
        {"HORA", QTime(14, 5, 9, 123), R"(HORA="14:05:09123")"},
        {"CADASTRO", stamp(2024, 1, 31, 14, 5, 9, 7), R"(CADASTRO="20240131T14:05:09007")"},
        {"ATIVO", true, R"(ATIVO="TRUE")"},
        {"ATIVO", false, R"(ATIVO="FALSE")"},
        {"FOTO", QByteArray("\x00\xff", 2), R"(FOTO="AP8=")"},
    };
    for (const Case &c : cases) {
        // A new empty dataset for each case keeps the packet to a single row with at most two
        // columns filled.
        auto cds = everyType({});
        const QString field = QString::fromLatin1(c.field);
        cds->append();
        // post() has to find the required NOME filled, so the other cases give it a placeholder;
        // the NOME cases set it themselves below.
        if (field != u"NOME") // required
            cds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("x"));
        cds->fieldByName(field)->setValue(c.value);
        cds->post();
        // The expected text spans the whole element from its opening to "/>", so it also proves
        // that null columns are left out rather than written empty. NOME comes first because
        // attributes follow the column order.
        const QString row = QStringLiteral("<ROW ") + (field == u"NOME" ? QString() : QStringLiteral("NOME=\"x\" ")) +
            QString::fromUtf8(c.text) + QStringLiteral("/>");
        const QString xml = QString::fromUtf8(writeXmlPacket(*cds));
        EXPECT_TRUE(xml.contains(row)) << row.toStdString() << "\n" << xml.toStdString();
    }
}

TEST(XmlPacket, DocumentHasTheUsualShape)
{
    auto cds = datatest::people({{1, "Ana", QVariant(), 30}});
    // The flag is set on the field of a dataset that already has its row, and must still reach the
    // FIELD element. CITY is null in that row, so ROW has no CITY attribute.
    cds->fieldByName(QStringLiteral("NAME"))->setRequired(true);
    EXPECT_EQ(QString::fromUtf8(writeXmlPacket(*cds)),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                             "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                             "<FIELD attrname=\"ID\" fieldtype=\"i4\"/>"
                             "<FIELD attrname=\"NAME\" fieldtype=\"string\" required=\"true\" WIDTH=\"20\"/>"
                             "<FIELD attrname=\"CITY\" fieldtype=\"string\" WIDTH=\"20\"/>"
                             "<FIELD attrname=\"AGE\" fieldtype=\"i4\"/>"
                             "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                             "<ROW ID=\"1\" NAME=\"Ana\" AGE=\"30\"/>"
                             "</ROWDATA></DATAPACKET>\n"));
}

TEST(XmlPacket, ReadsWhatOtherWritersPutInPackets)
{
    // The string.uni width of 8 is four characters of two bytes, just enough for "ação". The memo
    // 6Q== is the lone byte E9, so the closing zero our writer adds is optional when reading.
    // 65535 does not fit a signed 16-bit integer, so ui2 needs a wider column type. DECIMALS="4"
    // sets the scale, hence 1.5 reads as 1.5000.
    struct Case {
        const char *what;
        QByteArray fields;
        QByteArray row;
        QStringList expected;
    } cases[] = {
        {"string.uni counts bytes",
         R"(<FIELD attrname="N" fieldtype="string.uni" WIDTH="8"/>)",
         R"(<ROW N="ação"/>)",
         {"N=ação"}},
        {"ANSI memo", R"(<FIELD attrname="M" fieldtype="bin.hex" SUBTYPE="Text"/>)", R"(<ROW M="6Q=="/>)", {"M=é"}},
        {"graphic blob",
         R"(<FIELD attrname="B" fieldtype="bin.hex" SUBTYPE="Graphics"/>)",
         R"(<ROW B="QUJD"/>)",
         {"B=ABC"}},
        {"SQL timestamp",
         R"(<FIELD attrname="T" fieldtype="SQLdateTime"/>)",
         R"(<ROW T="20240131T08:00:00000"/>)",
         {"T=31/01/2024 08:00:00"}},
        {"date-only timestamp",
         R"(<FIELD attrname="T" fieldtype="dateTime"/>)",
         R"(<ROW T="20240131"/>)",
         {"T=31/01/2024"}},
        {"time without milliseconds",
         R"(<FIELD attrname="H" fieldtype="time"/>)",
         R"(<ROW H="08:15:00"/>)",
         {"H=08:15:00"}},
        {"formatted decimal",
         R"(<FIELD attrname="V" fieldtype="fixedFMT" DECIMALS="4" WIDTH="20"/>)",
         R"(<ROW V="1.5"/>)",
         {"V=1.5000"}},
        {"unsigned and single",
         R"(<FIELD attrname="U" fieldtype="ui2"/><FIELD attrname="R" fieldtype="r4"/>)",
         R"(<ROW U="65535" R="2.5"/>)",
         {"U=65535", "R=2.5"}},
        {"inserted row of a log",
         R"(<FIELD attrname="N" fieldtype="string" WIDTH="5"/>)",
         R"(<ROW RowState="4" N="x"/>)",
         {"N=x"}},
        {"lower-case attribute",
         R"(<FIELD attrname="NOME" fieldtype="string" WIDTH="5"/>)",
         R"(<ROW nome="x"/>)",
         {"NOME=x"}},
        {"empty value is null", R"(<FIELD attrname="N" fieldtype="string" WIDTH="5"/>)", R"(<ROW N=""/>)", {"N=null"}},
        {"comments and field properties",
         R"(<!-- x --><FIELD attrname="N" fieldtype="i4"><PARAM Name="ORIGIN" Value="T.N"/></FIELD>)",
         R"(<ROW N="1"/>)",
         {"N=1"}},
    };
    for (const Case &c : cases) {
        // Catching the error here reports a refused case by its name and lets the remaining cases
        // run.
        try {
            EXPECT_EQ(readBack(packet(c.fields, c.row)), c.expected) << c.what;
        } catch (const Error &e) {
            ADD_FAILURE() << c.what << ": " << e.message().toStdString();
        }
    }
}

TEST(XmlPacket, WriterOptionsCapRowsLeaveOutFieldsOrWriteDefinitionsOnly)
{
    auto cds = datatest::people(datatest::sampleRows());
    // Order and filter are set on the source so that the writer's view can be told from the stored
    // rows: maxRows counts rows after filtering, in index order, which makes Ana and Bruna the two
    // that are written.
    cds->setIndexFieldNames(QStringLiteral("NAME"));
    cds->setFilter(QStringLiteral("CITY <> 'Recife'"));
    cds->setFiltered(true);

    ClientDataSet copy;
    // The omitted name is given in lower case while the column is CITY, so names are matched
    // without regard to case.
    copy.setData(readXmlPacket(writeXmlPacket(*cds, {.maxRows = 2, .omittedFields = {"city"}})));
    EXPECT_EQ(copy.fieldDefs().names(), (QStringList{"ID", "NAME", "AGE"}));
    EXPECT_EQ(datatest::column(copy, QStringLiteral("NAME")), (QStringList{"Ana", "Bruna"}))
        << "the rows the dataset shows, in its order";

    // The same copy is loaded again: setData() must replace the definitions of the previous
    // packet, bringing CITY back, as well as its rows.
    copy.setData(readXmlPacket(writeXmlPacket(*cds, {.definitionsOnly = true})));
    EXPECT_EQ(copy.fieldDefs().names(), (QStringList{"ID", "NAME", "CITY", "AGE"}));
    EXPECT_EQ(copy.fieldByName(QStringLiteral("NAME"))->size(), 20);
    EXPECT_EQ(copy.recordCount(), 0);
}

TEST(XmlPacket, PersistentFieldsAreWrittenButNotCalculatedOnes)
{
    ClientDataSet cds;
    cds.addField(QStringLiteral("CODIGO"), FieldType::Integer);
    cds.addField(QStringLiteral("DOBRO"), FieldType::Integer, 0, FieldKind::Calculated);
    // The handler is connected before the row is appended, so DOBRO does have a value, 14 for a
    // CODIGO of 7, and its absence from the packet is due to its kind, not to its being null.
    cds.events().onCalcFields.connect([](DataSet &ds) {
        ds.fieldByName(QStringLiteral("DOBRO"))
            ->setAsInteger(2 * ds.fieldByName(QStringLiteral("CODIGO"))->asInteger());
    });
    cds.createDataSet();
    cds.appendRecord({7});
    // The list must match exactly, so DOBRO may appear neither in the row nor among the field
    // definitions.
    EXPECT_EQ(readBack(writeXmlPacket(cds)), (QStringList{"CODIGO=7"}));
}

TEST(XmlPacket, WhatAPacketCannotCarryIsRefusedWhenWriting)
{
    struct Case {
        const char *what;
        std::function<void(ClientDataSet &)> fill;
    } cases[] = {
        {"control character in a text",
         [](ClientDataSet &ds) {
             // XML 1.0 forbids U+0001 even as a character reference, so escaping cannot help. The
             // z also ends the hex escape; a letter from a to f there would be read as part of it.
             ds.appendRecord({1, QStringLiteral("a\x01z")});
         }},
        {"lone surrogate",
         [](ClientDataSet &ds) {
             // Half of a surrogate pair is no character by itself and has no valid UTF-8 form.
             ds.appendRecord({1, QString(QChar(0xD800))});
         }},
    };
    for (const Case &c : cases) {
        auto cds = datatest::people({});
        c.fill(*cds);
        try {
            writeXmlPacket(*cds);
            ADD_FAILURE() << c.what << ": written";
        } catch (const XmlPacketError &e) {
            EXPECT_EQ(e.problem(), Problem::CannotWrite) << c.what;
        }
    }
    // Column names become attribute names of ROW, where a space is not allowed. The dataset has no
    // rows, so the refusal must come from the definition alone.
    ClientDataSet badName;
    badName.fieldDefs().add(QStringLiteral("VALOR TOTAL"), FieldType::Integer);
    badName.createDataSet();
    EXPECT_THROW(writeXmlPacket(badName), XmlPacketError);
}

TEST(XmlPacket, HostileOrBrokenDocumentsAreRefusedWithTheReason)
{
    // Most cases share these two columns: N holds at most 32767, which makes 40000 a bad value,
    // and S takes three characters, which makes "abcd" too long.
    const QByteArray field =
        R"(<FIELD attrname="N" fieldtype="i2"/><FIELD attrname="S" fieldtype="string" WIDTH="3"/>)";
    // The elements are never closed, yet the expected reason is the depth: the reader has to stop
    // at the ninth level, long before the missing end tags matter. At about 50 kB the text stays
    // under the size limit used below.
    QByteArray deep = "<DATAPACKET>";
    for (int i = 0; i < 5000; ++i)
        deep += "<METADATA>";
    // In the entity bomb each level repeats the one before ten times, so &d; would grow to 10000
    // characters. Both DOCTYPE cases are refused for the DTD itself, before the XML declaration
    // that packet() places after it could count as malformed. N and n are different attributes to
    // an XML parser, so the reader has to find that duplicate itself. The cut at 120 bytes falls
    // just inside the second FIELD tag.
    struct Case {
        const char *what;
        QByteArray xml;
        Problem problem;
    } cases[] = {
        {"entity bomb",
         R"(<?xml version="1.0"?><!DOCTYPE DATAPACKET [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
         R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>)" +
             packet(field, R"(<ROW S="&d;"/>)"),
         Problem::Dtd},
        {"external entity",
         R"(<!DOCTYPE DATAPACKET [<!ENTITY x SYSTEM "file:///etc/passwd">]>)" + packet(field, R"(<ROW S="&x;"/>)"),
         Problem::Dtd},
        {"undeclared entity", packet(field, R"(<ROW S="&x;"/>)"), Problem::Entity},
        {"too deep", deep, Problem::TooDeep},
        {"wrong root", R"(<RECORDS><ROW N="1"/></RECORDS>)", Problem::WrongRoot},
        {"not xml", "N;S\n1;abc\n", Problem::NotXml},
        {"empty", "", Problem::NotXml},
        {"cut short", packet(field, R"(<ROW N="1"/>)").left(120), Problem::NotXml},
        {"second root", packet(field, "") + "<DATAPACKET/>", Problem::NotXml},
        {"rows before fields", R"(<DATAPACKET><ROWDATA/><METADATA/></DATAPACKET>)", Problem::BadStructure},
        {"text among rows", packet(field, "hello"), Problem::BadStructure},
        {"element in a row", packet(field, R"(<ROW N="1"><X/></ROW>)"), Problem::BadStructure},
        {"field without type", packet(R"(<FIELD attrname="N"/>)", ""), Problem::BadStructure},
        {"field twice", packet(field + R"(<FIELD attrname="n" fieldtype="i4"/>)", ""), Problem::BadStructure},
        {"value given twice", packet(field, R"(<ROW N="1" n="2"/>)"), Problem::BadStructure},
        {"nested dataset", packet(R"(<FIELD attrname="D" fieldtype="nested"><FIELDS/></FIELD>)", ""),
         Problem::UnknownType},
        {"unknown column", packet(field, R"(<ROW N="1" SENHA="x"/>)"), Problem::UnknownColumn},
        {"text for a number", packet(field, R"(<ROW N="abc"/>)"), Problem::BadValue},
        {"small integer out of range", packet(field, R"(<ROW N="40000"/>)"), Problem::BadValue},
        {"text longer than its width", packet(field, R"(<ROW S="abcd"/>)"), Problem::BadValue},
        {"impossible date", packet(R"(<FIELD attrname="D" fieldtype="date"/>)", R"(<ROW D="20241301"/>)"),
         Problem::BadValue},
        {"decimal that would round",
         packet(R"(<FIELD attrname="V" fieldtype="fixed" DECIMALS="2" WIDTH="10"/>)", R"(<ROW V="1.005"/>)"),
         Problem::BadValue},
        {"broken base64", packet(R"(<FIELD attrname="B" fieldtype="bin.hex" SUBTYPE="Binary"/>)", R"(<ROW B="@@@"/>)"),
         Problem::BadValue},
        {"modified row of a log", packet(field, R"(<ROW RowState="8" N="1"/>)"), Problem::ChangeLog},
    };
    for (const Case &c : cases) {
        auto cds = datatest::people(datatest::sampleRows());
        try {
            // The packet is read completely before setData() is called, so a refusal leaves the
            // dataset untouched. The depth of 8 leaves room for the deepest well-formed case, a
            // FIELDS inside a FIELD, at five levels.
            cds->setData(readXmlPacket(c.xml, {.maxBytes = 1 << 20, .maxDepth = 8}));
            ADD_FAILURE() << c.what << ": read";
        } catch (const XmlPacketError &e) {
            EXPECT_EQ(e.problem(), c.problem) << c.what << ": " << e.message().toStdString();
            // Every refusal carries the same error code; only problem() tells the reasons apart.
            EXPECT_EQ(e.code(), ErrorCode::BadDataPacket);
        }
        EXPECT_EQ(cds->recordCount(), 5) << c.what << ": the dataset keeps what it had";
    }
}

TEST(XmlPacket, SizeLimitIsCheckedBeforeParsing)
{
    const QByteArray xml = writeXmlPacket(*datatest::people(datatest::sampleRows()));
    // The limit is inclusive: a packet of exactly maxBytes is read, and one byte less is refused.
    EXPECT_NO_THROW(readXmlPacket(xml, {.maxBytes = xml.size()}));
    try {
        readXmlPacket(xml, {.maxBytes = xml.size() - 1});
        ADD_FAILURE() << "read";
    } catch (const XmlPacketError &e) {
        EXPECT_EQ(e.problem(), Problem::TooBig);
    }
}

TEST(XmlPacket, FilesAreSavedWholeAndLoadedWithinTheLimit)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("CDSPESSOAS.XML"));
    auto original = everyType(everyTypeRows());
    saveXmlPacket(*original, name);
    ClientDataSet copy;
    copy.setData(loadXmlPacket(name));
    EXPECT_EQ(describe(copy), describe(*original));

    // The limit is derived from the size on disk, so the test holds whatever the packet's length
    // becomes when the format or the rows change.
    const qint64 size = QFileInfo(name).size();
    try {
        loadXmlPacket(name, {.maxBytes = size - 1});
        ADD_FAILURE() << "loaded";
    } catch (const XmlPacketError &e) {
        EXPECT_EQ(e.problem(), Problem::TooBig);
    }
    try {
        loadXmlPacket(dir.filePath(QStringLiteral("NADA.XML")));
        ADD_FAILURE() << "loaded";
    } catch (const XmlPacketError &e) {
        EXPECT_EQ(e.problem(), Problem::CannotRead);
    }
    try {
        // The folder "sem" does not exist and saving does not create it, so the failure surfaces
        // as CannotWrite.
        saveXmlPacket(*original, dir.filePath(QStringLiteral("sem/pasta.XML")));
        ADD_FAILURE() << "saved";
    } catch (const XmlPacketError &e) {
        EXPECT_EQ(e.problem(), Problem::CannotWrite);
    }
}
