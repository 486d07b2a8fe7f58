// Typed texts against the fields of a dataset: what is accepted, and the
// Portuguese refusal of what the field cannot hold (which leaves it unchanged).

#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/web/dbcontrols/field_text.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new dataset in memory with a single row being inserted, so no value carries
// over from one test to the next. The tests type a text with writeFieldText(), where an empty
// return means accepted and anything else is the message for the user, then read the field back
// with fieldEditText(). The text read back can differ from the one typed, since it is written
// again from the stored value.
class FieldText : public ::testing::Test {
protected:
    void SetUp() override
    {
        cds.fieldDefs().add(QStringLiteral("NOME"), data::FieldType::String, 10);
        cds.fieldDefs().add(QStringLiteral("QTD"), data::FieldType::SmallInt);
        cds.fieldDefs().add(QStringLiteral("CODIGO"), data::FieldType::Integer);
        // Nine digits in all, two of them decimals, which leaves seven before the comma:
        // 12345678,00 has eight and is refused below.
        cds.fieldDefs().add(data::FieldDef{QStringLiteral("VALOR"), data::FieldType::Numeric, 0, 9, 2});
        cds.fieldDefs().add(QStringLiteral("PESO"), data::FieldType::Float);
        cds.fieldDefs().add(QStringLiteral("DATA"), data::FieldType::Date);
        cds.fieldDefs().add(QStringLiteral("HORA"), data::FieldType::Time);
        cds.createDataSet();
        // Only NOME and DATA get a label. Refusals quote the label where there is one ("Data") and
        // the field name otherwise ("QTD").
        cds.fieldByName(QStringLiteral("NOME"))->setDisplayLabel(QStringLiteral("Nome"));
        cds.fieldByName(QStringLiteral("DATA"))->setDisplayLabel(QStringLiteral("Data"));
        cds.append();
    }
    data::ClientDataSet cds;
};

TEST_F(FieldText, AcceptsValuesAsUsersTypeThem)
{
    struct Case {
        const char *field;
        const char *typed;
        const char *shown;
    };
    // A point is read by the field's type: in CODIGO it groups thousands, so "1.234.567" is
    // 1234567, but alone in VALOR it is the decimal mark, so "10.5" becomes 10,50. The empty cases
    // for DATA and NOME come after real values of the same fields, so they also show that a blank
    // mask or text clears the field.
    const Case cases[] = {
        {"NOME", "MARIA", "MARIA"},           {"QTD", "-12", "-12"},
        {"CODIGO", "1.234.567", "1234567"},   {"VALOR", "1.234,56", "1234,56"},
        {"VALOR", "10.5", "10,50"},           {"PESO", "72,5", "72,5"},
        {"DATA", "05/03/2020", "05/03/2020"}, {"HORA", "14:30", "14:30:00"},
        {"DATA", "__/__/____", ""},           {"NOME", "", ""},
    };
    for (const Case &c : cases) {
        data::Field &f = *cds.fieldByName(QString::fromUtf8(c.field));
        EXPECT_EQ(web::writeFieldText(f, QString::fromUtf8(c.typed)), QString()) << c.field << " " << c.typed;
        EXPECT_EQ(web::fieldEditText(f), QString::fromUtf8(c.shown)) << c.field << " " << c.typed;
    }
}

TEST_F(FieldText, RefusesWhatTheFieldCannotHoldAndKeepsItsValue)
{
    struct Case {
        const char *field;
        const char *before;
        const char *typed;
        const char *says;
    };
    // 40000 is over the SmallInt limit of 32767, 99999999999 is over what 32 bits hold, and the
    // long name has 20 characters for a field of 10.
    const Case cases[] = {
        {"DATA", "01/01/2000", "31/02/2020", "Campo \"Data\": \"31/02/2020\" não é uma data válida"},
        {"DATA", "01/01/2000", "01/01/45", "o ano deve ter quatro dígitos"},
        {"DATA", "01/01/2000", "ontem", "não é uma data válida"},
        {"QTD", "5", "40000", "fora do limite do campo \"QTD\""},
        {"CODIGO", "5", "99999999999", "fora do limite"},
        {"CODIGO", "5", "12A", "não é um número inteiro válido"},
        {"VALOR", "1,00", "12345678,00", "grande demais para o campo \"VALOR\""},
        {"PESO", "1", "abc", "não é um número válido"},
        {"NOME", "ANA", "NOME COMPRIDO DEMAIS", "aceita no máximo 10"},
        {"HORA", "10:00:00", "25:00", "não é uma hora válida"},
    };
    for (const Case &c : cases) {
        data::Field &f = *cds.fieldByName(QString::fromUtf8(c.field));
        // Stops the test when the starting value is not taken, because "unchanged" would then
        // prove nothing.
        ASSERT_EQ(web::writeFieldText(f, QString::fromUtf8(c.before)), QString()) << c.field;
        // Kept as the field shows it, not as typed, so the comparison after the refusal does not
        // depend on formatting.
        const QString before = web::fieldEditText(f);
        const QString error = web::writeFieldText(f, QString::fromUtf8(c.typed));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << c.typed << " -> " << error.toStdString();
        EXPECT_EQ(web::fieldEditText(f), before) << c.field << " " << c.typed;
    }
}

} // namespace
