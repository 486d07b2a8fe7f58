#pragma once
// Internal content of a data packet. Not public API.
#include "platform/data/dataset_p.h"
#include <QStringList>

namespace data {

struct PacketData {
    FieldDefs defs;          // data columns
    QStringList calcColumns; // internally calculated columns stored after them
    std::vector<Row> rows;   // deleted rows pending in the log included
    quint32 nextChangeSeq = 1;
    int currentRow = -1; // index into rows of the cursor's row
};

} // namespace data
