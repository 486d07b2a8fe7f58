#pragma once
// Internal: the fields of a Firebird message buffer and the exact conversions between
// them and QVariant.
#include "platform/firebird/column.h"
#include <QByteArray>
#include <QList>
#include <QVariant>
#include <firebird/Interface.h>

namespace fb {
class Charset;
}

namespace fb::detail {

struct Slot {
    Column column;
    unsigned sqlType = 0; // SQL_* code without the nullable bit
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned byteLength = 0;
    const Charset *charset = nullptr; // text encoding; nullptr for OCTETS (raw bytes)
    bool numeric = false;             // column.isNumeric(), kept for the per-row path
};

struct MessageLayout {
    QList<Slot> fields;
    unsigned length = 0; // bytes of the whole message buffer
};

MessageLayout describe(Firebird::IMessageMetadata *meta, const Charset &connectionCharset);

inline bool isNullIn(const Slot &slot, const unsigned char *buffer)
{
    return *reinterpret_cast<const short *>(buffer + slot.nullOffset) != 0;
}

// The value of a non-BLOB field; invalid QVariant for NULL.
QVariant readValue(const Slot &slot, const unsigned char *buffer);

// A QVariant with no value means SQL NULL.
inline bool isSqlNull(const QVariant &value)
{
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

// Converts value into the field; throws fb::Error naming param when it cannot do so exactly.
// BLOB fields get their content in *blobData (the id is written when the BLOB is created).
void writeValue(const Slot &slot, unsigned char *buffer, const QVariant &value, const QString &param,
                QByteArray *blobData);

} // namespace fb::detail
