#pragma once
// GeraChave: the next integer key of a key name, from the key table PK (TABELA, ID).
//
// The name is taken in upper case. The counter moves by a conditional update (the ID read
// must still be there), so two sessions never get the same number. On the main connection
// of a save, or inside a transaction scope (u_escopo_transacao.h), it runs in that
// transaction and is undone with it (the number is handed out again); outside both each
// statement commits on its own. A name not yet in PK starts
// after the highest key of the table of that name when it is a table with a one-column
// primary key (in a text key, the highest code made only of digits: codes of letters do
// not count), else at 1.
//
// For such a table, a number the table already holds as a key (a code someone typed ahead
// of the counter) is stepped over: the counter moves on until a free one, at most 1000 in a
// row, after which the routine fails as below.
//
// Another session in the way (the row changed since it was read, a lock that outlived the
// connection's lock timeout, another session's first insert of the same name) makes the
// routine read the row again and retry, a bounded number of times. Any failure raises
// data::Error "[Server error: 6191] Erro ao gerar identificador de registro!" + CR + "-> "
// + the cause.
#include <QString>

namespace data {
class Database;
}

int GeraChave(data::Database &Banco, const QString &Tabela);
// On the session's main connection (Tdm::Conexao).
int GeraChave(const QString &Tabela);
