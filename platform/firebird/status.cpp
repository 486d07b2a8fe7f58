/*
 * Turns the engine's status vectors into fb::Error, and builds vectors of its own for errors
 * raised on the client. Status owns the engine status of a call site, and its error() passes the
 * vector to errorFromVector, which gathers the codes, SQLCODE, SQLSTATE and text. clientError
 * assembles a vector in the same format and sends it through the same function, so both kinds of
 * error are worded by the client library.
 */
#include "platform/firebird/status.h"
#include "platform/firebird/charset.h"
#include <QStringDecoder>
#include <cerrno>
#include <ibase.h>
#include <vector>

namespace fb::detail {

Firebird::IMaster *master()
{
    static Firebird::IMaster *m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *u = master()->getUtilInterface();
    return u;
}

void clearInterruptedCall()
{
    errno = 0;
}

Status::Status() : status_(master()->getStatus()), wrapper_(status_)
{
    clearInterruptedCall();
}

Status::~Status()
{
    status_->dispose();
}

bool Status::failed() const
{
    return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check()
{
    if (failed())
        throw error();
}

Error Status::error() const
{
    return errorFromVector(Error::Kind::Database, wrapper_.getErrors());
}

namespace {

// The server quotes values (a duplicate key, a bad string) in the attachment's character
// set: UTF-8 text reads as such, anything else is taken as WIN1252.
QString messageLine(const char *line)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(QByteArrayView(line));
    return utf8.hasError() ? Charset::win1252().decode(QByteArray(line)) : text;
}

} // namespace

Error errorFromVector(Error::Kind kind, const ISC_STATUS *vector)
{
    QList<long> codes;
    // The vector is a run of type and value entries. For {isc_arg_gds, code, isc_arg_string,
    // pointer, isc_arg_end} the loop collects one code and steps over the pointer, which must not
    // be read as a type.
    for (const ISC_STATUS *p = vector; *p != isc_arg_end;) {
        const ISC_STATUS type = *p++;
        if (type == isc_arg_gds)
            codes.append(long(*p));
        // isc_arg_cstring carries a length and a pointer; the others one value.
        p += (type == isc_arg_cstring) ? 2 : 1;
    }
    const int sqlCode = int(isc_sqlcode(vector));
    char state[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(state, vector);

    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = vector;
    // fb_interpret moves cursor past the message it has just formatted and returns 0 at the end,
    // so the loop needs a cursor of its own and leaves vector at the head.
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines.append(messageLine(buffer));
    return Error(kind, codes, sqlCode, QString::fromLatin1(state), lines.join(QLatin1Char('\n')));
}

Error clientError(Error::Kind kind, std::initializer_list<ErrorArg> args, const QString &lastLine)
{
    std::vector<ISC_STATUS> vector;
    for (const ErrorArg &arg : args) {
        vector.push_back(isc_arg_gds);
        vector.push_back(arg.code);
        for (const char *s : arg.strings) {
            vector.push_back(isc_arg_string);
            // The vector holds the bare pointer, so the caller's strings must live until
            // errorFromVector below has formatted them.
            vector.push_back(reinterpret_cast<ISC_STATUS>(s));
        }
        for (long n : arg.numbers) {
            vector.push_back(isc_arg_number);
            vector.push_back(n);
        }
    }
    vector.push_back(isc_arg_end);
    const Error base = errorFromVector(kind, vector.data());
    return lastLine.isEmpty() ? base : withLine(base, lastLine);
}

Error bindError(std::initializer_list<ErrorArg> args, const QString &param)
{
    return clientError(Error::Kind::Bind, args, QStringLiteral("parameter \"%1\"").arg(param));
}

Error withLine(const Error &error, const QString &line)
{
    return Error(error.kind(), error.gdsCodes(), error.sqlCode(), error.sqlState(), error.message() + u'\n' + line);
}

} // namespace fb::detail
