#pragma once
// Codes kept as text but typed as numbers (sector, area, neighbourhood codes): the text of
// the field as its number with a fixed count of digits, zeros in front ("3" -> "03").

#include <QString>

namespace data {
class Field;
}

// A field whose text is not a whole number fails, as an integer field's post would, with
// the framework's conversion error (data::Error) naming the field.
QString CodigoPreenchido(const data::Field &Campo, int Digitos);
