/*
 * Builds and reads the content behind a data packet. Copying a packet copies a shared pointer to
 * constant content, so the functions that need different content fill a new PacketData and wrap
 * that. A packet without content reads as having no definitions, rows or changes.
 */
#include "platform/data/datapacket.h"
#include "platform/data/packet_p.h"

namespace data {

DataPacket::DataPacket() = default;
DataPacket::~DataPacket() = default;
DataPacket::DataPacket(const DataPacket &) = default;
DataPacket &DataPacket::operator=(const DataPacket &) = default;
DataPacket::DataPacket(std::shared_ptr<const PacketData> data) : m_data(std::move(data))
{
}

const FieldDefs &DataPacket::fieldDefs() const
{
    static const FieldDefs none;
    return m_data ? m_data->defs : none;
}

int DataPacket::rowCount() const
{
    if (!m_data)
        return 0;
    int n = 0;
    for (const Row &r : m_data->rows)
        n += r.status != UpdateStatus::Deleted;
    return n;
}

int DataPacket::changeCount() const
{
    if (!m_data)
        return 0;
    int n = 0;
    for (const Row &r : m_data->rows)
        n += r.status != UpdateStatus::Unmodified;
    return n;
}

// Without pending changes the result shares this packet's content. With one unmodified, one
// modified and one deleted row, changeCount() is 2 and the new packet holds two rows.
DataPacket DataPacket::withChangesMerged() const
{
    if (!m_data || changeCount() == 0)
        return *this;
    auto merged = std::make_shared<PacketData>();
    merged->defs = m_data->defs;
    merged->calcColumns = m_data->calcColumns;
    for (const Row &r : m_data->rows) {
        if (r.status == UpdateStatus::Deleted)
            continue;
        // Only current values and the order are carried over; original values, status and change
        // sequence stay behind, which is what merges the log.
        Row copy;
        copy.values = r.values;
        copy.order = r.order;
        merged->rows.push_back(std::move(copy));
    }
    return DataPacket(std::move(merged));
}

DataPacket DataPacket::fromRows(const FieldDefs &defs, std::vector<QVariantList> rows)
{
    auto content = std::make_shared<PacketData>();
    content->defs = defs;
    content->rows.reserve(rows.size());
    // Rows are numbered 0, 1, 2 to keep the order given.
    double order = 0;
    for (QVariantList &values : rows) {
        Row row;
        row.values = std::move(values);
        row.order = order++;
        content->rows.push_back(std::move(row));
    }
    return DataPacket(std::move(content));
}

} // namespace data
