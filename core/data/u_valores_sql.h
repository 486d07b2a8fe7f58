#pragma once
// SQL literals for the fixed statement texts that the data modules build (change-log
// texts, statements made from stored values). A value typed by a user goes into SQL
// as a query parameter, never through these routines.

#include <QString>
#include <QVariant>

// The literal of a value of a Firebird type name ("VARYING", "INT64", "DATE", ...):
// - null or empty: "0" for numeric types when zeroVazio is set, "Null" otherwise;
// - "VARYING", "BLOB", "TEXT": quoted, inner quotes doubled ("TEXT" with
//   removeQuebras: line breaks become blanks first);
// - "LONG", "FLOAT", "DOUBLE", "FTMBCD", "BCD", "INT64", "INT64-PK": five decimals when
//   the value has a fraction, none otherwise; "FLOAT2".."FLOAT4": two to four; "SHORT": none;
// - "DATE", "TIME", "TIMESTAMP": 'MM/DD/YYYY', 'HH:MM:SS', 'MM/DD/YYYY HH:MM:SS';
// - any other type: empty.
// Decimal separator "." with pontoDecimal (no thousands separator), else the process's ",".
QString ValorSQL(const QString &tipo, const QVariant &valor, bool pontoDecimal, bool removeQuebras, bool zeroVazio);

namespace data {
class Field;
}

// The text of a field's old value (process formats); empty when it is null.
QString ValorAntigo(const data::Field &campo);
// A change-packet field's new value when one was assigned and it is not null, else its
// old value.
QVariant ValorAtual(const data::Field &campo);

// The value itself, or a null QVariant when it is null or its text is blank.
QVariant VarianteNaoVazia(const QVariant &valor);
