#pragma once
// data::DataPacket: the whole content of a client dataset as one value: field definitions,
// rows, the change log (original values, statuses, change order) and the cursor position.
//
// Packets are immutable and cheap to copy (row values are shared until a dataset changes
// them): `auto snap = cds.data();` ... `cds.setData(snap);` gives back exactly the rows,
// pending changes and position the dataset had. Taking one still walks every row; a mark
// taken before a save that touches a few rows is a Savepoint (savepoint.h).
#include "platform/data/fielddefs.h"
#include <QVariantList>
#include <memory>
#include <vector>

namespace data {

struct PacketData;

class DataPacket {
public:
    DataPacket();
    ~DataPacket();
    DataPacket(const DataPacket &);
    DataPacket &operator=(const DataPacket &);

    bool isNull() const { return !m_data; }
    const FieldDefs &fieldDefs() const;
    int rowCount() const;    // rows present (deleted rows pending in the log excluded)
    int changeCount() const; // pending changes
    // The same rows with the change log merged (the load path copies packets this way).
    DataPacket withChangesMerged() const;
    // A packet of rows without pending changes, for readers of file formats: one value per
    // definition in each row, already of the column's storage type (see Field::convert).
    static DataPacket fromRows(const FieldDefs &defs, std::vector<QVariantList> rows);

private:
    friend class DataSet;
    friend class ClientDataSet;
    friend class Provider;
    explicit DataPacket(std::shared_ptr<const PacketData> data);
    std::shared_ptr<const PacketData> m_data;
};

} // namespace data
