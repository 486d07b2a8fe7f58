#pragma once
// A throw-away embedded database holding table T: ten columns of the usual kinds, filled
// with `rows` rows by the server itself.
#include "platform/firebird/connection.h"
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace benchdata {

class Table {
public:
    explicit Table(int rows);
    fb::Connection &connection() { return *m_connection; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<fb::Connection> m_connection;
};

constexpr const char *selectAll =
    "SELECT ID, QTD, CODIGO, VALOR, PESO, NOME, CIDADE, UF, NASC, ALTERADO FROM T ORDER BY ID";

// Smallest wall-clock time of f over `runs` runs, in milliseconds.
double bestMs(int runs, const std::function<void()> &f);

} // namespace benchdata
