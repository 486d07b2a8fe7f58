// The layer's errors carry the code of what went wrong and the subject (dataset, field, value,
// range) that whoever explains them needs; their English texts are for logs only.
#include "helpers.h"
#include <gtest/gtest.h>

using namespace data;
using datatest::people;
using datatest::sampleRows;

namespace {

// Carries what an action threw out of raisedBy by value, since the exception and the dataset it
// came from are gone once that function returns. The default code Other is expected by no case of
// the table, so an action that throws nothing also fails its comparison.
struct Raised {
    ErrorCode code = ErrorCode::Other;
    ErrorSubject subject;
};

// Builds a new five-row dataset for each action, so a case may close, empty or edit it without
// affecting the next one. Only the layer's Error is caught; another exception type passes through
// and ends the test.
Raised raisedBy(const std::function<void(ClientDataSet &)> &action)
{
    auto cds = people(sampleRows());
    try {
        action(*cds);
    } catch (const Error &e) {
        return {e.code(), e.subject()};
    }
    // Reached only when the action returned normally. The failure is recorded without stopping, so
    // the remaining cases still run.
    ADD_FAILURE() << "no error";
    return {};
}

Field &field(DataSet &ds, const char *name)
{
    return *ds.fieldByName(QString::fromLatin1(name));
}

TEST(ErrorCode, EachRefusalOfTheLayerHasItsCode)
{
    // Members left out of a designated initializer stay empty, and the loop compares each of them.
    // A case therefore also demands that the layer leaves the rest of the subject blank: an
    // assignment while browsing names the dataset but no field.
    struct Case {
        const char *what;
        std::function<void(ClientDataSet &)> action;
        ErrorCode code;
        ErrorSubject subject;
    } cases[] = {
        {"unknown field",
         [](ClientDataSet &ds) { ds.fieldByName(QStringLiteral("NOPE")); },
         ErrorCode::FieldNotFound,
         {.dataSet = "cdsPeople", .field = "NOPE"}},
        {"assignment while browsing",
         [](ClientDataSet &ds) { field(ds, "NAME").setAsString(QStringLiteral("x")); },
         ErrorCode::NotEditing,
         {.dataSet = "cdsPeople"}},
        {"move on a closed dataset",
         [](ClientDataSet &ds) {
             ds.close();
             ds.first();
         },
         ErrorCode::ClosedDataSet,
         {.dataSet = "cdsPeople"}},
        {"size of an open dataset's field",
         [](ClientDataSet &ds) { field(ds, "NAME").setSize(30); },
         ErrorCode::OpenDataSet,
         {.dataSet = "cdsPeople", .field = "NAME"}},
        {"size of a number",
         [](ClientDataSet &) {
             // Uses its own unopened dataset, because on the open one the refusal of the case
             // above could come first. It has no name, hence no dataset in the expected subject.
             ClientDataSet closed;
             closed.addField(QStringLiteral("AGE"), FieldType::Integer)->setSize(4);
         },
         ErrorCode::InvalidFieldSize,
         {.field = "AGE"}},
        {"unknown index",
         [](ClientDataSet &ds) { ds.setIndexName(QStringLiteral("NOPE")); },
         ErrorCode::IndexNotFound,
         {.dataSet = "cdsPeople"}},
        {"broken filter",
         [](ClientDataSet &ds) {
             // The comparison lacks its right-hand operand. The expected subject is wholly empty,
             // without even the dataset's name.
             ds.setFilter(QStringLiteral("NAME = "));
             ds.setFiltered(true);
         },
         ErrorCode::BadExpression,
         {}},
        {"search with too few values",
         [](ClientDataSet &ds) { ds.locate(QStringLiteral("NAME;CITY"), QVariantList{"Ana"}); },
         ErrorCode::KeyCountMismatch,
         {.dataSet = "cdsPeople"}},
        {"lost bookmark",
         [](ClientDataSet &ds) {
             // The bookmark is taken while its row still exists, so the later jump looks for a row
             // that has gone.
             const Bookmark b = ds.bookmark();
             ds.deleteRecord();
             ds.gotoBookmark(b);
         },
         ErrorCode::RecordNotFound,
         {.dataSet = "cdsPeople"}},
        {"delete from an empty dataset",
         [](ClientDataSet &ds) {
             // Emptying leaves the dataset open, so the delete is refused for lack of rows and not
             // as an operation on a closed dataset.
             ds.emptyDataSet();
             ds.deleteRecord();
         },
         ErrorCode::EmptyDataSet,
         {.dataSet = "cdsPeople"}},
        {"save without a provider",
         [](ClientDataSet &ds) {
             // A posted change must be pending first, so that the apply has something to send;
             // people() sets no provider.
             ds.edit();
             field(ds, "AGE").setAsInteger(31);
             ds.post();
             ds.applyUpdates(0);
         },
         ErrorCode::MissingProvider,
         {.dataSet = "cdsPeople"}},
        {"text that is no integer",
         [](ClientDataSet &ds) {
             ds.edit();
             field(ds, "AGE").setAsString(QStringLiteral("4x"));
         },
         ErrorCode::InvalidInteger,
         {.dataSet = "cdsPeople", .field = "AGE", .value = "4x"}},
        {"integer beyond its range",
         [](ClientDataSet &ds) {
             ds.edit();
             // The qint64 keeps 3000000000 whole on its way to the field; it lies above
             // 2147483647, the upper bound the error must report.
             field(ds, "AGE").setValue(qint64(3000000000));
         },
         ErrorCode::ValueOutOfRange,
         {.dataSet = "cdsPeople", .field = "AGE", .value = "3000000000", .low = "-2147483648", .high = "2147483647"}},
        {"text longer than the field",
         [](ClientDataSet &ds) {
             ds.edit();
             // NAME holds 20 characters, so 21 is the shortest text that is refused.
             field(ds, "NAME").setAsString(QString(21, u'x'));
         },
         ErrorCode::ValueTooLong,
         {.dataSet = "cdsPeople", .field = "NAME", .value = QString(21, u'x')}},
        {"required field left empty",
         [](ClientDataSet &ds) {
             field(ds, "NAME").setRequired(true);
             // With a display label set, the subject carries "Nome" instead of the field's name;
             // the constraint case below sets no label and gets "AGE".
             field(ds, "NAME").setDisplayLabel(QStringLiteral("Nome"));
             ds.edit();
             field(ds, "NAME").clear();
             ds.post();
         },
         ErrorCode::FieldRequired,
         {.dataSet = "cdsPeople", .field = "Nome"}},
        {"constraint not met",
         [](ClientDataSet &ds) {
             // VALUE stands for the field's own value: with 0 the test 0 > 0 is false, and the
             // post is refused.
             field(ds, "AGE").setCustomConstraint(QStringLiteral("VALUE > 0"));
             field(ds, "AGE").setConstraintErrorMessage(QStringLiteral("Idade inválida"));
             ds.edit();
             field(ds, "AGE").setAsInteger(0);
             ds.post();
         },
         ErrorCode::ConstraintFailed,
         {.dataSet = "cdsPeople", .field = "AGE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Raised r = raisedBy(c.action);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.subject.dataSet, c.subject.dataSet);
        EXPECT_EQ(r.subject.field, c.subject.field);
        EXPECT_EQ(r.subject.value, c.subject.value);
        EXPECT_EQ(r.subject.low, c.subject.low);
        EXPECT_EQ(r.subject.high, c.subject.high);
    }
}

TEST(ErrorCode, OnlyValuesAFieldCannotHoldAreConversionErrors)
{
    for (const ErrorCode code :
         {ErrorCode::InvalidInteger, ErrorCode::InvalidFloat, ErrorCode::InvalidDate, ErrorCode::InvalidTime,
          ErrorCode::InvalidBoolean, ErrorCode::ValueOutOfRange, ErrorCode::ValueTooLong})
        EXPECT_TRUE(Error(code, QStringLiteral("x")).isConversionError()) << int(code);
    // A required or constrained field can hold the value as such; it is the record that may not be
    // posted, so these codes are no conversion errors.
    for (const ErrorCode code : {ErrorCode::Other, ErrorCode::FieldRequired, ErrorCode::ConstraintFailed,
                                 ErrorCode::NotEditing, ErrorCode::Conflict})
        EXPECT_FALSE(Error(code, QStringLiteral("x")).isConversionError()) << int(code);
    // An Error built from a text alone falls back to Other, while ConflictError brings its own
    // code.
    EXPECT_EQ(Error(QStringLiteral("Informe o nome!")).code(), ErrorCode::Other);
    EXPECT_EQ(ConflictError(QStringLiteral("gone")).code(), ErrorCode::Conflict);
}

} // namespace
