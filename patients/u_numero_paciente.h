#pragma once
// A patient number as a user types it: the trimmed text must be a whole number above zero
// made of digits only ("12", " 12 "; not "12a", "1.5", "-3", "0", "1e3"), and fit a
// patient number column. Whatever is refused never reaches a query.

#include <QString>

#include <optional>

std::optional<qint64> NumeroPaciente(const QString &Texto);

// The message for a text that is no patient number.
QString MensagemNumeroInvalido(const QString &Texto);
