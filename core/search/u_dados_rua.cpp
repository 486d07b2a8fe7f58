/*
 * Pure helpers that turn a street row's values into a postal code, a house number limit and a
 * range warning.
 */
#include "core/search/u_dados_rua.h"

std::optional<QString> CepDoCodigo(const QString &Codigo)
{
    if (Codigo.size() != 8)
        return std::nullopt;
    return Codigo.left(5) + QLatin1Char('-') + Codigo.mid(5, 3);
}

int LimiteDaRua(const QVariant &Valor, int SemValor)
{
    bool numero = false;
    const int lido = Valor.toString().trimmed().toInt(&numero);
    // Text such as "12A" also gives SemValor, since toInt refuses it.
    return Valor.isNull() || !numero ? SemValor : lido;
}

QString AvisoNumeroForaDaFaixa(const QString &Numero, int Inicio, int Fim)
{
    if (Inicio <= 0)
        return {};
    bool inteiro = false;
    const int numero = Numero.trimmed().toInt(&inteiro);
    // Both ends are allowed: with 1 to 99, "99" passes and "100" warns.
    if (!inteiro || (numero >= Inicio && numero <= Fim))
        return {};
    return QStringLiteral("Número está fora da faixa permitida para esse logradouro!\r\rFaixa: ") +
           QString::number(Inicio) + QStringLiteral(" à ") + QString::number(Fim);
}
