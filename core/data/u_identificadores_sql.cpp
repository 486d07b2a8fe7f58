/*
 * Turns table and column names into quoted identifiers, one dotted part at a time. PartesDaLista
 * only splits and trims, so its items are not checked here.
 */
#include "core/data/u_identificadores_sql.h"

#include "platform/data/error.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &nomeSimples()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re;
}

} // namespace

QString IdentificadorSQL(const QString &nome)
{
    // The split keeps empty parts, so "", "P." and ".NOME" reach the pattern with one and are
    // refused.
    const QStringList partes = nome.trimmed().split(QLatin1Char('.'));
    if (partes.size() > 2)
        throw data::Error(QStringLiteral("Nome inválido para o banco de dados: \"%1\"").arg(nome));
    QStringList citadas;
    for (const QString &parte : partes) {
        if (!nomeSimples().match(parte).hasMatch())
            throw data::Error(QStringLiteral("Nome inválido para o banco de dados: \"%1\"").arg(nome));
        citadas << QLatin1Char('"') + parte.toUpper() + QLatin1Char('"');
    }
    return citadas.join(QLatin1Char('.'));
}

QStringList PartesDaLista(const QString &lista)
{
    // "A,,B" yields an empty middle item.
    QStringList partes = lista.split(QLatin1Char(','));
    for (QString &p : partes)
        p = p.trimmed();
    return partes;
}
