/*
 * Turns column and value pairs into the text of the "fields" parameter. FiltroCampos checks
 * nothing itself, so its conditions should come from the Condicao functions, which refuse a bad
 * value by raising before the text exists.
 */
#include "reports/Verqalis.Filtro.h"

#include "reports/Verqalis.Erro.h"

#include <QRegularExpression>

namespace {

// The whole value: "$" alone would let a final line break through.
bool Casa(const QString &padrao, const QString &valor)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(padrao)).match(valor).hasMatch();
}

} // namespace

TCondicaoVerqalis CondicaoDocumento(const QString &coluna, const QString &documento)
{
    // At least one digit is required, so an empty document is refused too.
    if (!Casa(QStringLiteral("[0-9]+"), documento))
        throw EVerqalis(QStringLiteral("O número de documento para o Verqalis deve ter só dígitos."));
    return {coluna, documento};
}

TCondicaoVerqalis CondicaoSigla(const QString &coluna, const QString &sigla)
{
    if (!Casa(QStringLiteral("[A-Za-z]+"), sigla))
        throw EVerqalis(QStringLiteral("A sigla do sistema para o Verqalis deve ter só letras."));
    return {coluna, sigla};
}

TCondicaoVerqalis CondicaoId(const QString &coluna, qint64 id)
{
    return {coluna, QString::number(id)};
}

QString FiltroCampos(const QList<TCondicaoVerqalis> &condicoes)
{
    // Person 42 and type 0 become "id_pes_usr,eq,42;tipo_usr,eq,0".
    QStringList partes;
    for (const TCondicaoVerqalis &c : condicoes)
        partes.append(c.Coluna + QStringLiteral(",eq,") + c.Valor);
    return partes.join(u';');
}
