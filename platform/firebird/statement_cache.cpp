/*
 * Hands prepared statements out by their exact SQL text and takes them back at the front of a
 * list, so that trimming from the back frees the one kept longest ago.
 */
#include "platform/firebird/statement_cache.h"

#include "platform/firebird/status.h"

namespace fb::detail {

void PreparedStatement::free()
{
    if (inMeta)
        inMeta->release();
    if (outMeta)
        outMeta->release();
    inMeta = outMeta = nullptr;
    if (handle) {
        Status st;
        handle->free(st.get());
        // A successful free() also gives up the interface; after a failure the reference is still
        // held, and release() drops it.
        if (st.failed())
            handle->release();
        handle = nullptr;
    }
}

std::optional<PreparedStatement> StatementCache::take(const QString &sql)
{
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
        if (it->sql == sql) {
            PreparedStatement found = std::move(*it);
            m_kept.erase(it);
            return found;
        }
    return std::nullopt;
}

void StatementCache::keep(PreparedStatement statement)
{
    m_kept.push_front(std::move(statement));
    while (int(m_kept.size()) > m_capacity) {
        m_kept.back().free();
        m_kept.pop_back();
    }
}

void StatementCache::clear()
{
    for (PreparedStatement &s : m_kept)
        s.free();
    m_kept.clear();
}

} // namespace fb::detail
