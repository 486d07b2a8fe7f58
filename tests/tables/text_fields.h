#pragma once
// A closed in-memory dataset with text fields of the given names: what a table class's rules
// and update flags are set on, without a database.
#include "platform/data/clientdataset.h"

#include <QStringList>

#include <memory>

namespace tablestest {

inline std::unique_ptr<data::ClientDataSet> Campos(const QStringList &nomes)
{
    auto cds = std::make_unique<data::ClientDataSet>();
    for (const QString &nome : nomes) {
        const data::FieldDef def{nome, data::FieldType::String, 50};
        cds->fieldDefs().add(def);
        cds->createField(def);
    }
    return cds;
}

} // namespace tablestest
