#pragma once
// Internal: whole-BLOB reads and writes, in segments, any size.
#include <QByteArray>
#include <firebird/Interface.h>

namespace fb::detail {

QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, ISC_QUAD id);
ISC_QUAD writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, const QByteArray &data);

} // namespace fb::detail
