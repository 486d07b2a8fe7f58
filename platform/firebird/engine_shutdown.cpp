#include "platform/firebird/engine_shutdown.h"
#include "platform/firebird/attachment_pool.h"
#include "platform/firebird/error.h"
#include "platform/firebird/status.h"
#include <ibase.h>

namespace fb {
namespace {

// A positive reason: the application's own, as the library asks of callers.
constexpr int applicationStopped = 1;

int refuseSignalShutdown(const int reason, const int, void *)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void keepEngineOnSignals()
{
    ISC_STATUS_ARRAY status = {};
    if (fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr))
        throw Error::usage(QStringLiteral("cannot register the engine's shutdown callback"));
}

bool shutdownEngine()
{
    // The attachments kept for the sessions go first, in order, while the engine is there.
    // This thread may be the one that took the SIGTERM (see detail::clearInterruptedCall).
    AttachmentPool::instance().clear();
    detail::clearInterruptedCall();
    return fb_shutdown(0, applicationStopped) == 0;
}

} // namespace fb
