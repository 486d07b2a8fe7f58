#pragma once
// The texts of an audit row of an applied provider row (Tdm::Log writes them to LOG): the
// key line, the heading of the kind of change and one line per value.
//
// Values are written as the log has always read them: "Em branco" for nothing, numbers
// with a point and two decimals whatever the session's formats, dates DD/MM/YYYY. Two
// kinds of column are never written as they are: secret columns (passwords; a setting of
// the installation lists them) read "***", and binary columns (photos, certificate files)
// read "<binário: N bytes>", so that neither a secret reaches the log nor raw bytes fail
// the log's character set and with it the save.
#include "platform/data/types.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace data {
class DataSet;
class Field;
} // namespace data

// The text of one value of a field (its type decides the form).
QString TextoValorLog(const data::Field &Campo, const QVariant &Valor, const QStringList &ColunasSecretas);

// "Old PK: A=1 B=2 -> New PK: A=1 B=3" of the delta's current row for the table's key
// columns in key order; no key columns: the table is unknown to the log.
QString LinhaChaveLog(const QStringList &ColunasChave, data::UpdateKind Tipo, const data::DataSet &Delta,
                      const QStringList &ColunasSecretas);

// Whether the delta's current row is worth an audit row: an insert or a delete always; a
// change only when some value changed (a row posted as it was wrote nothing).
bool TemMudancaLog(data::UpdateKind Tipo, const data::DataSet &Delta);

// The whole LOG text: the key line, the heading of the kind and the value lines, each line
// ended by CR LF.
QString CorpoLog(const QString &LinhaChave, data::UpdateKind Tipo, const data::DataSet &Delta,
                 const QStringList &ColunasSecretas);
