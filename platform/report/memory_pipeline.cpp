/*
 * Rows are resized to the field count on entry, so value() need only check the cursor and column
 * index.
 */
#include "platform/report/memory_pipeline.h"

namespace report {

void MemoryPipeline::append(QVariantList row)
{
    row.resize(fields_.size());
    rows_.append(std::move(row));
}

QVariant MemoryPipeline::value(int index) const
{
    if (pos_ >= rows_.size() || index < 0 || index >= fields_.size())
        return {};
    return rows_[pos_][index];
}

} // namespace report
