#pragma once
// Small builders shared by the dataset layer's tests.
#include "platform/data/clientdataset.h"
#include <memory>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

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

// The values of one field over all rows, in the cursor's order.
inline QStringList column(data::DataSet &ds, const QString &field)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(field)->asString();
    return out;
}

} // namespace datatest
