// Fields: conversions, size rules, null text, events, required and constraint checks.
#include "helpers.h"
#include "platform/firebird/numeric.h"
#include <gtest/gtest.h>

using namespace data;
using datatest::people;
using datatest::sampleRows;

namespace {

// Gives the text of whatever standard exception the action throws and an empty string when it
// throws none, so comparing with QString() means "accepted".
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        return messageOf(e);
    }
    return {};
}

// One dataset with a field of each kind, in insert state.
struct Typed {
    ClientDataSet cds;
    Typed()
    {
        cds.setName(QStringLiteral("cdsTyped"));
        cds.fieldDefs().add(QStringLiteral("S"), FieldType::String, 5);
        cds.fieldDefs().add(QStringLiteral("SI"), FieldType::SmallInt);
        cds.fieldDefs().add(QStringLiteral("I"), FieldType::Integer);
        cds.fieldDefs().add(QStringLiteral("F"), FieldType::Float);
        // The numeric field goes through a whole FieldDef because it needs a precision and a
        // scale: nine digits, two of them decimals.
        FieldDef n;
        n.name = QStringLiteral("N");
        n.type = FieldType::Numeric;
        n.precision = 9;
        n.scale = 2;
        cds.fieldDefs().add(n);
        cds.fieldDefs().add(QStringLiteral("D"), FieldType::Date);
        cds.fieldDefs().add(QStringLiteral("DT"), FieldType::DateTime);
        cds.fieldDefs().add(QStringLiteral("B"), FieldType::Boolean);
        cds.createDataSet();
        // Insert state allows assignments, and the new row's fields start out null, which the
        // check after a refused value relies on.
        cds.append();
    }
};

} // namespace

TEST(Field, ConversionsAreExactAndRangeChecked)
{
    struct Case {
        const char *field;
        QVariant input;
        QString stored; // asString() after the assignment, when accepted
        QString error;  // part of the refusal text, when refused
    };
    // Some of the rules in numbers: 2.5 is refused for an integer rather than rounded, while 3.0
    // is whole and accepted. In "1.234,5" the comma is the decimal mark and the dot a group
    // separator, giving 1234.5. "12.345" rounds to 12.35 at two decimals, and "12345678.00" needs
    // ten digits where nine fit. 2020 is a leap year, so 29 February is a date and 31 February is
    // not.
    const QList<Case> cases = {
        {"S", "abc", "abc", {}},
        {"S", "", "", {}},
        {"S", "abcdef", {}, "longer than its 5 characters"},
        {"I", " 42 ", "42", {}},
        {"I", "4x", {}, "'4x' is not a valid integer value"},
        {"I", 2.5, {}, "not a valid integer value"},
        {"I", 3.0, "3", {}},
        {"I", qint64(3000000000), {}, "is not a valid value for field 'I'"},
        {"SI", 40000, {}, "The allowed range is -32768 to 32767"},
        {"F", "1,5", "1.5", {}},
        {"F", "1.234,5", "1234.5", {}},
        {"F", "abc", {}, "'abc' is not a valid floating point value"},
        {"N", "12.345", "12.35", {}},
        {"N", "1,10", "1.10", {}},
        {"N", 7, "7.00", {}},
        {"N", "12345678.00", {}, "is not a valid value for field 'N'"},
        {"D", "31/01/2020", "31/01/2020", {}},
        {"D", "2020-02-29", "29/02/2020", {}},
        {"D", "31/02/2020", {}, "\"31/02/2020\" não é uma data válida"},
        {"DT", "31/01/2020 10:20:30", "31/01/2020 10:20:30", {}},
        {"B", "T", "True", {}},
        {"B", "talvez", {}, "not a valid boolean value"},
    };
    for (const Case &c : cases) {
        // A new dataset per case, so a value accepted earlier cannot be mistaken for one that a
        // refused assignment left behind.
        Typed t;
        Field *f = t.cds.fieldByName(QString::fromLatin1(c.field));
        const QString error = errorOf([&] { f->setValue(c.input); });
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(QLatin1String(c.field), c.input.toString()).toStdString());
        if (c.error.isEmpty()) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(f->asString(), c.stored);
        } else {
            EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
            EXPECT_TRUE(f->isNull()); // a refused value leaves the field as it was
        }
    }
}

TEST(Field, NumericKeepsExactDecimals)
{
    Typed t;
    Field *n = t.cds.fieldByName(QStringLiteral("N"));
    n->setAsString(QStringLiteral("0.10"));
    const auto v = n->value().value<fb::Numeric>();
    // The value is kept as an integer scaled by its decimals: 0.10 with two decimals is 10.
    EXPECT_EQ(v.scaledValue(), 10);
    EXPECT_EQ(v.decimals(), 2);
    // In binary floating point this sum is slightly more than 0.3; rounding to two decimals on
    // assignment brings it to exactly 30 hundredths.
    n->setAsFloat(0.1 + 0.2);
    EXPECT_EQ(n->value().value<fb::Numeric>().scaledValue(), 30);
}

TEST(Field, EmptyTextIsNull)
{
    auto cds = people(sampleRows());
    cds->edit();
    Field *name = cds->fieldByName(QStringLiteral("NAME"));
    name->setAsString(QString());
    EXPECT_TRUE(name->isNull());
    // An empty text that is not a null QString ends the same way as the null one above: the
    // field's value is an invalid QVariant, not an empty string.
    name->setValue(QStringLiteral(""));
    EXPECT_TRUE(name->isNull());
    EXPECT_FALSE(name->value().isValid());
}

TEST(Field, SizeOnlyOnClosedTextFields)
{
    auto cds = people(sampleRows());
    EXPECT_EQ(errorOf([&] { cds->fieldByName(QStringLiteral("NAME"))->setSize(30); }),
              QStringLiteral("Cannot perform this operation on an open dataset"));
    cds->close();
    // The size rule itself needs a dataset that was never opened, since an open one refuses even a
    // text field.
    ClientDataSet closed;
    Field *age = closed.addField(QStringLiteral("AGE"), FieldType::Integer);
    Field *name = closed.addField(QStringLiteral("NAME"), FieldType::String, 10);
    EXPECT_EQ(errorOf([&] { age->setSize(5); }), QStringLiteral("Invalid field size"));
    // A field without a size accepts zero, so only a size that would mean something is refused.
    EXPECT_EQ(errorOf([&] { age->setSize(0); }), QString());
    EXPECT_EQ(errorOf([&] { name->setSize(30); }), QString());
    EXPECT_EQ(name->size(), 30);
}

TEST(Field, AssignmentNeedsEditState)
{
    auto cds = people(sampleRows());
    EXPECT_EQ(errorOf([&] { cds->fieldByName(QStringLiteral("NAME"))->setAsString(QStringLiteral("x")); }),
              QStringLiteral("cdsPeople: Dataset not in edit or insert mode"));
    EXPECT_EQ(errorOf([&] { cds->fieldByName(QStringLiteral("NOPE")); }),
              QStringLiteral("cdsPeople: Field 'NOPE' not found"));
    // findField answers an unknown name with null where fieldByName throws; both ignore case and
    // return the same Field object.
    EXPECT_EQ(cds->findField(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(cds->findField(QStringLiteral("name")), cds->fieldByName(QStringLiteral("NAME")));
}

TEST(Field, OnChangeFiresOnEveryAssignmentAndMayReenter)
{
    auto cds = people(sampleRows());
    Field *city = cds->fieldByName(QStringLiteral("CITY"));
    Field *name = cds->fieldByName(QStringLiteral("NAME"));
    QStringList seen;
    // A lookup that refuses an unknown code empties the field, which runs the handler again.
    city->events().onChange.connect([&](Field &f) {
        // The new value is already in the field when the handler runs, so the handler reads it
        // through the field itself.
        seen << (f.isNull() ? QStringLiteral("<null>") : f.asString());
        // For "Nowhere" the outer call records the text and clears the field. That runs the
        // handler again, nested, which records "<null>" and empties NAME; the outer call then ends
        // without touching NAME, so nothing overwrites the nested result.
        if (f.asString() == u"Nowhere")
            f.clear();
        else
            name->setAsString(f.isNull() ? QString() : QStringLiteral("from ") + f.asString());
    });
    cds->edit();
    city->setAsString(QStringLiteral("Recife"));
    city->setAsString(QStringLiteral("Recife")); // same value: fires again
    city->setAsString(QStringLiteral("Nowhere"));
    EXPECT_EQ(seen, (QStringList{"Recife", "Recife", "Nowhere", "<null>"}));
    EXPECT_TRUE(city->isNull());
    EXPECT_TRUE(name->isNull());
}

TEST(Field, OnValidateRefusalKeepsTheOldValue)
{
    auto cds = people(sampleRows());
    Field *age = cds->fieldByName(QStringLiteral("AGE"));
    // During validation the field already shows the proposed value, here -1, so a throw must bring
    // back the 30 that was there before.
    age->events().onValidate.connect([](Field &f) {
        if (f.asInteger() < 0)
            throw Error(QStringLiteral("Idade inválida"));
    });
    cds->edit();
    EXPECT_EQ(errorOf([&] { age->setAsInteger(-1); }), QStringLiteral("Idade inválida"));
    EXPECT_EQ(age->asInteger(), 30);
}

TEST(Field, PostRefusesRequiredAndConstraintWithTheirMessages)
{
    struct Case {
        const char *constraint;
        const char *message;
        bool required;
        QVariant value;
        QString expected; // empty: accepted
    };
    // A null and an empty text both fail IS NOT NULL, since empty text is stored as null. A
    // constraint without a message of its own gets the general text, and the required check names
    // the field by its display label.
    const QList<Case> cases = {
        {"VALUE IS NOT NULL", "A cidade é obrigatória!", false, QVariant(), "A cidade é obrigatória!"},
        {"VALUE IS NOT NULL", "A cidade é obrigatória!", false, "", "A cidade é obrigatória!"},
        {"VALUE IS NOT NULL", "A cidade é obrigatória!", false, "Recife", {}},
        {"", "", true, QVariant(), "Field 'Cidade' must have a value"},
        {"VALUE IN ('Recife', 'Natal')", "", false, "Olinda", "Record or field constraint failed."},
        {"VALUE IN ('Recife', 'Natal')", "", false, "Natal", {}},
    };
    for (const Case &c : cases) {
        auto cds = people(sampleRows());
        Field *city = cds->fieldByName(QStringLiteral("CITY"));
        city->setDisplayLabel(QStringLiteral("Cidade"));
        city->setCustomConstraint(QString::fromUtf8(c.constraint));
        city->setConstraintErrorMessage(QString::fromUtf8(c.message));
        city->setRequired(c.required);
        QString seenByHandler;
        // The handler sees the error before post() throws it to the caller. It leaves the
        // ErrorAction untouched, so the same text must arrive in both places.
        cds->events().onPostError = [&](DataSet &, const std::exception &e, ErrorAction &) {
            seenByHandler = messageOf(e);
        };
        cds->edit();
        // Not wrapped in errorOf: the assignment itself must succeed, because required and
        // constraint rules are checked only by the post.
        city->setValue(c.value);
        SCOPED_TRACE(c.constraint);
        EXPECT_EQ(errorOf([&] { cds->post(); }), c.expected);
        EXPECT_EQ(seenByHandler, c.expected);
        // A refused post leaves the row in edit state, so the user's input is still there to
        // correct.
        EXPECT_EQ(cds->state(), c.expected.isEmpty() ? DataSetState::Browse : DataSetState::Edit);
    }
}

TEST(Field, DefaultExpressionFillsNewRows)
{
    ClientDataSet d;
    // The default is an expression and not a plain text: 0 yields a number, and a text needs its
    // own quotes, as in 'S' below.
    d.addField(QStringLiteral("CODE"), FieldType::Integer)->setDefaultExpression(QStringLiteral("0"));
    d.addField(QStringLiteral("FLAG"), FieldType::String, 1)->setDefaultExpression(QStringLiteral("'S'"));
    d.createDataSet();
    d.append();
    EXPECT_EQ(d.fieldByName(QStringLiteral("CODE"))->value(), QVariant(0));
    EXPECT_EQ(d.fieldByName(QStringLiteral("FLAG"))->asString(), QStringLiteral("S"));
}

TEST(Field, DisplayFormatUsesTheDefaultLocale)
{
    // A default-constructed QLocale copies the current default. That default is shared by the
    // whole process, so it must be put back at the end or later tests would format differently.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Typed t;
    Field *f = t.cds.fieldByName(QStringLiteral("F"));
    f->setAsFloat(-1234567.456);
    // In the format the comma asks for grouping and the dot marks the decimals, whatever the
    // locale; the Brazilian output then swaps the signs. -1234567.456 becomes -1.234.567,46 here
    // and, with one decimal and no grouping, -1234567,5 below.
    f->setDisplayFormat(QStringLiteral("#,0.00"));
    EXPECT_EQ(f->displayText(), QStringLiteral("-1.234.567,46"));
    f->setDisplayFormat(QStringLiteral("0.0"));
    EXPECT_EQ(f->displayText(), QStringLiteral("-1234567,5"));
    // The plain text follows neither the display format nor the locale.
    EXPECT_EQ(f->asString(), QStringLiteral("-1234567.456"));
    QLocale::setDefault(saved);
}
