#pragma once
// Internal: the client library's master interface and turning status vectors into fb::Error.
#include "platform/firebird/error.h"
#include <firebird/Interface.h>
#include <initializer_list>

namespace fb::detail {

Firebird::IMaster *master();
Firebird::IUtil *util();

// Every call into the engine starts from a cleared errno. The engine retries the fstat of
// the shared files it opens (a database's lock and monitoring files: on its first attachment
// and the close of its last) for as long as errno says EINTR, without asking whether the
// fstat failed; a thread on which a signal was handled during a blocking call keeps errno
// at EINTR (the server's SIGTERM goes to any of its threads), and the engine would spin
// on that thread for ever.
void clearInterruptedCall();

// A status wrapper per call site (made right before the call: it clears errno, see
// clearInterruptedCall); check() throws the recorded error, if any.
class Status {
public:
    Status();
    ~Status();
    Firebird::CheckStatusWrapper *get() { return &wrapper_; }
    bool failed() const;
    void check(); // throws fb::Error when the last call failed
    Error error() const;
    void clear() { wrapper_.init(); }

private:
    Firebird::IStatus *status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// Formats a status vector as the client library does (fb_interpret, lines joined by '\n').
Error errorFromVector(Error::Kind kind, const ISC_STATUS *vector);

// A binding error built like the server's: codes with their string arguments, then a line
// naming the parameter.
struct ErrorArg {
    long code;
    std::initializer_list<const char *> strings = {};
    std::initializer_list<long> numbers = {};
};
Error bindError(std::initializer_list<ErrorArg> args, const QString &param);
// The same, with any closing line of our own (or none).
Error clientError(Error::Kind kind, std::initializer_list<ErrorArg> args, const QString &lastLine);
// The same error with one more line at the end (e.g. naming a parameter or a script line).
Error withLine(const Error &error, const QString &line);

} // namespace fb::detail
