#pragma once
// A throw-away embedded database for the benchmarks, with the table both sides use:
// ten columns of the usual kinds.
#include "platform/firebird/connection.h"
#include <QTemporaryDir>
#include <firebird/Interface.h>
#include <functional>

namespace bench {

constexpr const char *tableDdl =
    "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, QTD SMALLINT, CODIGO BIGINT, VALOR NUMERIC(15,2),"
    " PESO DOUBLE PRECISION, NOME VARCHAR(60), CIDADE VARCHAR(30), UF CHAR(2), NASC DATE, ALTERADO TIMESTAMP)";

class Database {
public:
    Database();
    fb::ConnectionParams params() const;
    QString path() const { return dir_.path() + QStringLiteral("/bench.fdb"); }

private:
    QTemporaryDir dir_;
};

// Bare client API: an attachment of its own, closed on destruction.
struct BareAttachment {
    explicit BareAttachment(const QString &path);
    ~BareAttachment();
    Firebird::IMaster *master;
    Firebird::IStatus *status;
    Firebird::ThrowStatusWrapper wrapper;
    Firebird::IAttachment *att = nullptr;
};

// Time of one call of f, in milliseconds: wall clock, and CPU time of the calling thread
// (the embedded engine works in the caller's thread, so this is the work itself and stays
// steady when other processes load the machine).
struct Timing {
    double wallMs;
    double cpuMs;
};
Timing measure(const std::function<void()> &f);

// Runs a and b alternately `runs` times; keeps the best timing of each.
struct Comparison {
    Timing a;
    Timing b;
};
Comparison compare(int runs, const std::function<void()> &a, const std::function<void()> &b);
void print(const char *what, int rows, const Comparison &c);

} // namespace bench
