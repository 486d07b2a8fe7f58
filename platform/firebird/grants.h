#pragma once
// What an ordinary login needs to work in a database it does not own: every right on the
// tables and views, USAGE on the exceptions and sequences, EXECUTE on the procedures,
// functions and packages. The objects are read from the catalogue, so whatever a later
// script adds is covered the next time the grants run. Triggers need nothing: they run
// with the rights of the statement that fires them plus their own, and the exceptions and
// routines they reach are granted here.
#include "platform/firebird/connection.h"
#include <QString>

namespace fb {

// Grants `user` (an SQL identifier: a letter, then letters, digits, '_' or '$') what is
// said above, in one transaction, on a connection of the database's owner or an
// administrator. Granting twice is harmless. Throws fb::Error (an invalid user name is a
// usage error and grants nothing).
void grantWorkingRights(Connection &owner, const QString &user);

} // namespace fb
