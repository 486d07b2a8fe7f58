#pragma once
// fb::detail::StatementCache: the prepared SELECT statements an attachment keeps for their
// next use (only connections that ask for it keep any: those the sessions share, see
// AttachmentPool). Preparing costs the engine far more than running a prepared statement
// again, and the sessions run the same statements over and over; a statement that changes
// rows is never kept (one kept across transactions runs slower than one prepared afresh).
// Each kept statement is taken out while in use, so one statement object at a time has it.
#include "platform/firebird/named_params.h"
#include "platform/firebird/value_codec.h"

#include <QString>

#include <list>
#include <optional>

namespace fb {

enum class StatementKind;

namespace detail {

struct PreparedStatement {
    QString sql; // as the caller wrote it
    Firebird::IStatement *handle = nullptr;
    Firebird::IMessageMetadata *inMeta = nullptr;
    Firebird::IMessageMetadata *outMeta = nullptr;
    StatementKind kind{};
    NamedParams params;
    MessageLayout in;
    MessageLayout out;

    // Frees the statement in the engine.
    void free();
};

class StatementCache {
public:
    explicit StatementCache(int capacity) : m_capacity(capacity) {}
    ~StatementCache() { clear(); }

    std::optional<PreparedStatement> take(const QString &sql);
    // Keeps `statement`; the one kept longest ago goes when the cache is full.
    void keep(PreparedStatement statement);
    void clear();

private:
    const int m_capacity;
    std::list<PreparedStatement> m_kept; // newest first
};

} // namespace detail
} // namespace fb
