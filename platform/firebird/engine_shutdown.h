#pragma once
// Ending the embedded engine in order. On SIGINT or SIGTERM the client library shuts the
// engine down by itself, on a thread of its own, and unloads it while the application is
// still ending its sessions; when exit() runs meanwhile the process crashes. A server that
// ends in order on those signals keeps the engine until its sessions are gone and then
// shuts it down itself.
namespace fb {

// From now on the library refuses its own shutdown on SIGINT and SIGTERM. Call once at
// start, before the first attachment.
void keepEngineOnSignals();

// Closes every attachment of the process and shuts the engine down, on this thread.
// Call once the last session has ended. Returns false when the library reported errors
// (its log has them).
bool shutdownEngine();

} // namespace fb
