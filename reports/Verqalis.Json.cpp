/*
 * Reads typed values out of JSON replies. The strict readers go through MembroObrigatorio and
 * raise on a missing or unsuitable member, while Inteiro64Opcional turns the same cases into 0.
 * Both integer readers share ComoInteiro, so they accept the same forms.
 */
#include "reports/Verqalis.Json.h"

#include "reports/Verqalis.Erro.h"

#include <optional>

namespace {

std::optional<qint64> ComoInteiro(const QJsonValue &valor)
{
    if (valor.isDouble()) {
        // Qt reads integers of the text exactly; the two defaults differ only when the
        // value is not a whole number a qint64 holds.
        const qint64 inteiro = valor.toInteger(0);
        // For 7.5 the two calls give 0 and 1, so it is rejected; a real 0 gives 0 twice and is
        // accepted.
        if (inteiro == valor.toInteger(1))
            return inteiro;
        return std::nullopt;
    }
    if (valor.isString()) {
        bool ok = false;
        // Identifiers sent as text are accepted: "123" gives 123, while "" and "12a" leave ok
        // false.
        const qint64 inteiro = valor.toString().toLongLong(&ok);
        if (ok)
            return inteiro;
    }
    return std::nullopt;
}

} // namespace

QJsonValue MembroObrigatorio(const QJsonValue &resposta, const QString &nome)
{
    // A null member is not undefined, so it passes here and is refused by the typed readers.
    const QJsonValue membro = resposta.toObject().value(nome);
    if (!resposta.isObject() || membro.isUndefined())
        throw EVerqalis(QStringLiteral("Value '%1' not found").arg(nome));
    return membro;
}

qint64 Inteiro64(const QJsonValue &resposta, const QString &nome)
{
    if (const auto inteiro = ComoInteiro(MembroObrigatorio(resposta, nome)))
        return *inteiro;
    throw EVerqalis(QStringLiteral("O valor de '%1' na resposta do Verqalis não é um número inteiro.").arg(nome));
}

QString TextoObrigatorio(const QJsonValue &resposta, const QString &nome)
{
    const QJsonValue membro = MembroObrigatorio(resposta, nome);
    if (!membro.isString())
        throw EVerqalis(QStringLiteral("O valor de '%1' na resposta do Verqalis não é um texto.").arg(nome));
    return membro.toString();
}

qint64 Inteiro64Opcional(const QJsonObject &objeto, const QString &nome)
{
    // Text that is no integer and fractional numbers also give 0.
    return ComoInteiro(objeto.value(nome)).value_or(0);
}

QString DataIsoUtc(const QDateTime &momento)
{
    // The result ends in "Z" and drops milliseconds: 11:05 at UTC-3 is written as 14:05:00Z.
    return momento.toUTC().toString(Qt::ISODate);
}
