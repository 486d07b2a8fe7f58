// One table of typed dates and times, and one of display formats, run through every layer that
// reads or shows them: the text module itself, a field of the data layer, the data controls'
// field texts and a printed report. A layer with a reader or a format engine of its own shows
// up here as a row that disagrees.
#include "platform/data/clientdataset.h"
#include "platform/data/error.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/layout.h"
#include "platform/report/template_xml.h"
#include "platform/text/date_text.h"
#include "platform/text/display_format.h"
#include "platform/web/dbcontrols/field_text.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using data::FieldType;

// Each row sets exactly one of stored and refusal and leaves the other null. The tests tell
// accepted rows from refused ones by refusal, so a new row has to keep to this.
struct TypedCase {
    FieldType type;
    const char *typed;
    const char *stored;  // the field's text once accepted ("" for null)
    const char *refusal; // the reason every layer gives, when refused
};

// A refused date-time quotes only the part that failed when that is the date, as in "05/03/24"
// from "05/03/24 14:30", but the whole text when the hour is wrong, as in "05/03/2024 25:00".
// Surrounding spaces are accepted, and a missing seconds part is stored as 00.
const TypedCase typedCases[] = {
    {FieldType::Date, "29/02/2024", "29/02/2024", nullptr},
    {FieldType::Date, " 5/3/2024 ", "05/03/2024", nullptr},
    {FieldType::Date, "2024-03-05", "05/03/2024", nullptr}, // as programs write it
    {FieldType::Date, "", "", nullptr},                     // empty text is null
    {FieldType::Date, "01/01/45", nullptr,
     "\"01/01/45\" não é uma data válida: o ano deve ter quatro dígitos (dd/mm/aaaa)."},
    {FieldType::Date, "01/01/045", nullptr,
     "\"01/01/045\" não é uma data válida: o ano deve ter quatro dígitos (dd/mm/aaaa)."},
    {FieldType::Date, "29/02/2023", nullptr,
     "\"29/02/2023\" não é uma data válida: essa data não existe no calendário."},
    {FieldType::Date, "31/04/2024", nullptr,
     "\"31/04/2024\" não é uma data válida: essa data não existe no calendário."},
    {FieldType::Date, "2023-02-29", nullptr,
     "\"2023-02-29\" não é uma data válida: essa data não existe no calendário."},
    {FieldType::Date, "ontem", nullptr, "\"ontem\" não é uma data válida (use dd/mm/aaaa)."},
    {FieldType::Date, "05/03/2024 10:00", nullptr, "\"05/03/2024 10:00\" não é uma data válida (use dd/mm/aaaa)."},
    {FieldType::Time, "14:30", "14:30:00", nullptr},
    {FieldType::Time, "7:05:09", "07:05:09", nullptr},
    {FieldType::Time, "", "", nullptr},
    {FieldType::Time, "25:00", nullptr, "\"25:00\" não é uma hora válida (use hh:mm ou hh:mm:ss)."},
    {FieldType::Time, "14h30", nullptr, "\"14h30\" não é uma hora válida (use hh:mm ou hh:mm:ss)."},
    {FieldType::DateTime, "05/03/2024 14:30", "05/03/2024 14:30:00", nullptr},
    {FieldType::DateTime, "05/03/2024", "05/03/2024", nullptr}, // midnight: the date alone
    {FieldType::DateTime, "2024-03-05T14:30:15", "05/03/2024 14:30:15", nullptr},
    {FieldType::DateTime, "", "", nullptr},
    {FieldType::DateTime, "05/03/24 14:30", nullptr,
     "\"05/03/24\" não é uma data válida: o ano deve ter quatro dígitos (dd/mm/aaaa)."},
    {FieldType::DateTime, "29/02/2023 08:00", nullptr,
     "\"29/02/2023\" não é uma data válida: essa data não existe no calendário."},
    {FieldType::DateTime, "05/03/2024 25:00", nullptr,
     "\"05/03/2024 25:00\" não é uma data e hora válida (use dd/mm/aaaa hh:mm:ss)."},
};

// Names the row in failure messages. Whatever is neither Date nor Time is called date-time, which
// is enough for the three types in typedCases.
std::string describe(const TypedCase &c)
{
    return std::string(c.type == FieldType::Date       ? "date"
                           : c.type == FieldType::Time ? "time"
                                                       : "date-time") +
        " <- \"" + c.typed + "\"";
}

// A one-row dataset with one field "V" of the given type, in insert state.
struct OneField {
    data::ClientDataSet cds;
    // Points at the field found in cds, so it is good only as long as this object; a copy of the
    // struct would still point into the first one's dataset.
    data::Field *field;
    explicit OneField(FieldType type)
    {
        cds.setName(QStringLiteral("cdsTexto"));
        data::FieldDef def{QStringLiteral("V"), type};
        // Numeric is the one type here that needs more than a name and a type: 15 digits, two of
        // them decimals, enough for the 1234.5 in shownCases.
        if (type == FieldType::Numeric) {
            def.precision = 15;
            def.scale = 2;
        }
        cds.fieldDefs().add(def);
        // The definitions must be in place before the dataset is created from them, and append
        // then opens a row that can take a value. The row is not posted here; a caller that needs
        // it posted does so itself.
        cds.createDataSet();
        cds.append();
        field = cds.fieldByName(QStringLiteral("V"));
        // The label differs from the name "V" on purpose of the checks: a message that says Campo
        // shows that the label was used.
        field->setDisplayLabel(QStringLiteral("Campo"));
    }
};

// The value the text module read, as a field of that type shows it back.
template <typename T> QString shownBack(const text::Parsed<T> &parsed, FieldType type, QString *error)
{
    *error = parsed.error;
    // The reason is already copied out, so a refusal returns empty text next to a filled error.
    // The parsed value is dereferenced only past this point.
    if (!parsed.ok())
        return {};
    // Going through a fresh field turns the parsed value into text that can be compared with the
    // table: 2024-03-05 is read as a date and comes back as 05/03/2024.
    OneField f(type);
    f.field->setValue(*parsed.value);
    return f.field->asString();
}

// The three readers yield different value types, which is why shownBack is a template. DateTime
// takes the default branch.
QString readByTextModule(FieldType type, const QString &typed, QString *error)
{
    switch (type) {
    case FieldType::Date: return shownBack(text::parseDate(typed), type, error);
    case FieldType::Time: return shownBack(text::parseTime(typed), type, error);
    default: return shownBack(text::parseDateTime(typed), type, error);
    }
}

TEST(TypedDates, TheTextModuleReadsEveryRowOfTheTable)
{
    for (const TypedCase &c : typedCases) {
        if (!*c.typed)
            continue; // empty text means null to the callers, not to the reader
        SCOPED_TRACE(describe(c));
        QString error;
        const QString stored = readByTextModule(c.type, QString::fromUtf8(c.typed), &error);
        // Both outcomes are checked on every row: a null refusal expects no error text, and a null
        // stored expects that no value came back.
        EXPECT_EQ(error, QString::fromUtf8(c.refusal ? c.refusal : ""));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored ? c.stored : ""));
    }
}

TEST(TypedDates, AFieldStoresOrRefusesWithTheSameReason)
{
    for (const TypedCase &c : typedCases) {
        SCOPED_TRACE(describe(c));
        // A new dataset for each row keeps a value accepted earlier from hiding whether this row
        // wrote anything.
        OneField f(c.type);
        try {
            // A refused text must throw, which skips the three checks after it and continues in
            // the catch block.
            f.field->setAsString(QString::fromUtf8(c.typed));
            EXPECT_EQ(c.refusal, nullptr) << "accepted";
            EXPECT_EQ(f.field->asString(), QString::fromUtf8(c.stored));
            // Empty stored text stands for null, so the field must be null for a blank input and
            // must hold a value for the other accepted rows.
            EXPECT_EQ(f.field->isNull(), !*c.stored);
        } catch (const data::Error &e) {
            // An accepted row that throws ends the test here with the message, before the null
            // refusal could be compared as text.
            ASSERT_NE(c.refusal, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.refusal));
            // Only Time fields report InvalidTime. A date-time reports InvalidDate even when just
            // its hour is wrong, as in "05/03/2024 25:00".
            EXPECT_EQ(e.code(),
                      c.type == FieldType::Time ? data::ErrorCode::InvalidTime : data::ErrorCode::InvalidDate);
            EXPECT_TRUE(e.isConversionError());
            EXPECT_EQ(e.subject().field, QStringLiteral("Campo"));
            EXPECT_TRUE(f.field->isNull()); // nothing written
        }
    }
}

TEST(TypedDates, DataControlsAcceptOrRefuseWithTheSameReasonNamingTheField)
{
    for (const TypedCase &c : typedCases) {
        SCOPED_TRACE(describe(c));
        OneField f(c.type);
        const web::FieldInput in = web::parseFieldText(*f.field, QString::fromUtf8(c.typed));
        if (c.refusal) {
            // The controls put the field's label in front of the shared reason. The first Campo is
            // fixed wording and the quoted one is the label set in OneField.
            EXPECT_EQ(in.error, QStringLiteral("Campo \"Campo\": ") + QString::fromUtf8(c.refusal));
            // Parsing and writing must give the same error, and the null check after it shows that
            // the refused write left the field alone.
            EXPECT_EQ(web::writeFieldText(*f.field, QString::fromUtf8(c.typed)), in.error);
            EXPECT_TRUE(f.field->isNull());
        } else {
            EXPECT_EQ(in.error, QString());
            // An empty result means the write succeeded; the edit text is then read back from the
            // field, not from what was typed.
            EXPECT_EQ(web::writeFieldText(*f.field, QString::fromUtf8(c.typed)), QString());
            EXPECT_EQ(web::fieldEditText(*f.field), QString::fromUtf8(c.stored));
        }
    }
}

// The value is a QVariant so that one table can hold numbers, exact decimals as text, dates and
// times; an invalid one stands for a null field.
struct ShownCase {
    FieldType type;
    QVariant value;
    const char *pattern;
    const char *shown;
};

// The last row matters for money fields: a null value shows nothing at all, not even the "R$ " of
// its pattern. The row with 999.999 checks that rounding carries into a new thousands group,
// giving 1.000,00 ml.
const ShownCase shownCases[] = {
    {FieldType::Float, 1234.5, "R$ #,##0.00", "R$ 1.234,50"},
    {FieldType::Numeric, QStringLiteral("1234.5"), "R$ #,##0.00", "R$ 1.234,50"}, // exact decimals
    {FieldType::Float, -1234.5, "R$ #,##0.00", "R$ -1.234,50"},
    {FieldType::Float, 1234567.891, "#,##0.00", "1.234.567,89"},
    {FieldType::Float, 0.5, "#,0.00", "0,50"},
    {FieldType::Float, 999.999, "#,##0.00 ml", "1.000,00 ml"},
    {FieldType::Float, 3.14159, "0.##", "3,14"},
    {FieldType::Integer, 42, "000000", "000042"},
    {FieldType::Integer, 1500, "#,##0", "1.500"},
    {FieldType::Date, QDate(2024, 3, 5), "dd/mm/yyyy", "05/03/2024"},
    {FieldType::Date, QDate(2024, 3, 5), "dd \"de\" mmmm \"de\" yyyy", "05 de março de 2024"},
    {FieldType::DateTime, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC), "dd/mm/yyyy hh:nn:ss",
     "05/03/2024 14:07:09"},
    {FieldType::DateTime, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC), "hh:mm", "14:07"},
    {FieldType::Time, QTime(8, 5), "hh:nn", "08:05"},
    {FieldType::Float, QVariant(), "R$ #,##0.00", ""},
};

std::string describe(const ShownCase &c)
{
    return c.value.toString().toStdString() + " as \"" + c.pattern + "\"";
}

TEST(DisplayFormats, AFieldAndTheDataControlsShowEveryRowOfTheTable)
{
    for (const ShownCase &c : shownCases) {
        SCOPED_TRACE(describe(c));
        OneField f(c.type);
        // The same field feeds both checks, so the data layer's display text and the control's
        // text must agree with the table and therefore with each other.
        f.field->setValue(c.value);
        f.field->setDisplayFormat(QString::fromUtf8(c.pattern));
        EXPECT_EQ(f.field->displayText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(web::fieldDisplayText(*f.field), QString::fromUtf8(c.shown));
    }
}

// The texts a report prints for the dataset's field "V" with the pattern, through the band engine.
QStringList printed(data::DataSet &dataSet, const QString &pattern)
{
    if (!QGuiApplication::instance()) {
        // QGuiApplication keeps referring to argc and argv after its constructor returns, so they
        // are static; locals would be gone once this function ends.
        static int argc = 1;
        static char name[] = "text_tests";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv); // fonts for measuring; lives as long as the test binary
    }
    report::DataSetPipeline pipeline(dataSet);
    report::PipelineRegistry pipes;
    // The pipeline is found by name: this one has to match mainPipeline in the template below.
    pipes.add(QStringLiteral("ppTexto"), pipeline);
    // The pattern lands inside a double-quoted attribute, so it is escaped first. Without that, dd
    // "de" mmmm "de" yyyy would end the attribute at its first quote.
    report::Template tmpl = report::readTemplateBlob(
        QStringLiteral(R"(<bsreport version="1" mainPipeline="ppTexto"><band kind="detail" height="6">)"
                       R"(<dataText left="0" top="0" width="80" height="5" field="V" format="%1"/></band></bsreport>)")
            .arg(pattern.toHtmlEscaped())
            .toUtf8());
    QImage device(100, 100, QImage::Format_RGB32);
    QStringList texts;
    // The texts are taken from the page items handed to the callback, not from the image. Empty
    // items are dropped, so a null value yields an empty list.
    report::layOut(tmpl, pipes, report::Hooks(), report::LayoutOptions(), &device,
                   [&](report::Page &&page, int, const std::vector<QFont> &) {
                       for (const report::DrawItem &item : page.items)
                           if (item.type == report::DrawItem::Type::Text && !item.text.isEmpty())
                               texts << item.text;
                   });
    return texts;
}

TEST(DisplayFormats, AReportPrintsEveryRowOfTheTable)
{
    for (const ShownCase &c : shownCases) {
        SCOPED_TRACE(describe(c));
        OneField f(c.type);
        f.field->setValue(c.value);
        // OneField leaves its row in insert state; it is posted before the report reads the
        // dataset.
        f.cds.post();
        // One detail row prints one text, or none when the shown text is empty, because printed
        // leaves empty items out.
        const QStringList expected = *c.shown ? QStringList{QString::fromUtf8(c.shown)} : QStringList{};
        EXPECT_EQ(printed(f.cds, QString::fromUtf8(c.pattern)), expected);
    }
}

} // namespace
