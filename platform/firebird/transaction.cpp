#include "platform/firebird/transaction.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/status.h"
#include <ibase.h>
#include <vector>

namespace fb {

using detail::Status;

Transaction::Transaction(Connection &connection) : connection_(connection)
{
}

Transaction::~Transaction()
{
    if (!handle_)
        return;
    try {
        rollback();
    } catch (const Error &) {
        // Destructors do not throw; the server drops the transaction with the attachment.
    }
}

void Transaction::begin(Access access)
{
    if (handle_)
        throw Error::usage(QStringLiteral("transaction is already active"));
    // Read committed, record version: a reader never waits for writers; a writer meeting
    // an uncommitted change waits at most lockTimeoutSeconds for it.
    std::vector<unsigned char> tpb = {
        isc_tpb_version3,       static_cast<unsigned char>(access == Access::ReadOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed, isc_tpb_rec_version,
        isc_tpb_wait,
    };
    const int timeout = connection_.params().lockTimeoutSeconds;
    if (timeout > 0) {
        tpb.push_back(isc_tpb_lock_timeout);
        tpb.push_back(4);
        for (int i = 0; i < 4; ++i)
            tpb.push_back(static_cast<unsigned char>((timeout >> (8 * i)) & 0xFF));
    }
    Status st;
    Firebird::ITransaction *tra =
        connection_.attachment()->startTransaction(st.get(), unsigned(tpb.size()), tpb.data());
    st.check();
    handle_ = tra;
    connection_.track(this, true);
}

void Transaction::commit()
{
    if (!handle_)
        throw Error::usage(QStringLiteral("transaction is not active"));
    Status st;
    handle_->commit(st.get());
    connection_.track(this, false);
    if (st.failed()) {
        const Error error = st.error();
        // A commit that failed leaves the transaction open (e.g. a deferred constraint);
        // undo it so the object is reusable, unless the link is gone anyway.
        handle_->rollback(st.get());
        if (st.failed())
            handle_->release();
        handle_ = nullptr;
        throw error;
    }
    handle_ = nullptr;
}

void Transaction::rollback()
{
    if (!handle_)
        return;
    Firebird::ITransaction *tra = handle_;
    handle_ = nullptr;
    connection_.track(this, false);
    Status st;
    tra->rollback(st.get());
    if (st.failed()) {
        tra->release();
        st.check();
    }
}

} // namespace fb
