#pragma once
// fb::ConnectionParams: where and how to attach a database.
//
// The location text is either a plain file path (the embedded engine, in this process)
// or a server location: "server/port:path" or "server:path" (default port 3050). A
// Windows drive path such as "C:\dados\x.fdb" is a path, not a server "C".
#include <QString>

namespace fb {

struct Location {
    QString server; // empty for the embedded engine
    QString port;   // empty for the default port
    QString path;   // database path (on the server when server is set)

    // Splits a location text. The port may have any number of digits; a port that is not all
    // digits makes the text invalid (nullopt-like: valid() false).
    static Location parse(const QString &text);
    bool valid() const { return !path.isEmpty(); }
    bool isRemote() const { return !server.isEmpty(); }
    // The connection string Firebird's client library understands.
    QString connectionString() const;
};

struct ConnectionParams {
    QString location; // see Location
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("WIN1252");
    QString role;
    // Seconds a statement waits for a row locked by another transaction; 0 waits forever.
    int lockTimeoutSeconds = 30;

    Location parsedLocation() const { return Location::parse(location); }
    bool operator==(const ConnectionParams &) const = default;
};

} // namespace fb
