#pragma once
// Reading the document service's replies and writing its values. A reply without a
// member an operation reads raises EVerqalis "Value '<name>' not found"; a member of the
// wrong kind raises EVerqalis too. 64-bit identifiers stay exact both ways (JSON
// integers, never through a double); dates are ISO 8601 in UTC.

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

QJsonValue MembroObrigatorio(const QJsonValue &resposta, const QString &nome);
qint64 Inteiro64(const QJsonValue &resposta, const QString &nome);
QString TextoObrigatorio(const QJsonValue &resposta, const QString &nome);
// A member that may be missing or null: 0.
qint64 Inteiro64Opcional(const QJsonObject &objeto, const QString &nome);

QString DataIsoUtc(const QDateTime &momento);
