#pragma once
// Small builders shared by the dataset layer's tests.
#include "platform/data/clientdataset.h"
#include "platform/data/deltadataset.h"
#include "tests/support/qstring_printer.h"

#include <memory>

namespace datatest {

// An open client dataset with ID, NAME(20), CITY(20), AGE and the given rows, logged as
// loaded (no pending changes).
inline std::unique_ptr<data::ClientDataSet> people(const QList<QVariantList> &rows)
{
    auto cds = std::make_unique<data::ClientDataSet>();
    cds->setName(QStringLiteral("cdsPeople"));
    cds->fieldDefs().add(QStringLiteral("ID"), data::FieldType::Integer);
    cds->fieldDefs().add(QStringLiteral("NAME"), data::FieldType::String, 20);
    cds->fieldDefs().add(QStringLiteral("CITY"), data::FieldType::String, 20);
    cds->fieldDefs().add(QStringLiteral("AGE"), data::FieldType::Integer);
    cds->createDataSet();
    for (const auto &row : rows)
        cds->appendRecord(row);
    cds->mergeChangeLog();
    cds->first();
    return cds;
}

inline QList<QVariantList> sampleRows()
{
    return {
        {1, "Ana", "Santos", 30},      {2, "bruno", "Campinas", 25},           {3, "Bruna", "Santos", 41},
        {4, "Carlos", "Campinas", 25}, {5, "ana maria", "Recife", QVariant()},
    };
}

// Puts the current row into edit, sets one field and posts it.
inline void edit(data::DataSet &ds, const QString &field, const QVariant &value)
{
    ds.edit();
    ds.fieldByName(field)->setValue(value);
    ds.post();
}

// The values of one field over all rows, in the cursor's order.
inline QStringList column(data::DataSet &ds, const QString &field)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(field)->asString();
    return out;
}

// One line per delta row: kind, then per field "NAME=old->new" for assigned new values,
// "NAME=old" for the others.
inline QStringList describe(data::DeltaDataSet &delta)
{
    QStringList out;
    for (delta.first(); !delta.eof(); delta.next()) {
        const data::UpdateKind kind = delta.updateKind();
        QString line = kind == data::UpdateKind::Insert ? QStringLiteral("I")
            : kind == data::UpdateKind::Modify          ? QStringLiteral("M")
                                                        : QStringLiteral("D");
        for (data::Field *f : delta.fields()) {
            line += u' ' + f->fieldName() + u'=' +
                (f->oldValue().isValid() ? f->oldValue().toString() : QStringLiteral("null"));
            if (f->hasNewValue())
                line += QStringLiteral("->") +
                    (f->newValue().isValid() ? f->newValue().toString() : QStringLiteral("null"));
        }
        out << line;
    }
    return out;
}

} // namespace datatest
