/*
 * Holds the process-wide settings, converts dates, times, numbers and variants to Brazilian text,
 * and reads dates and numbers back. ConfiguraAmbiente replaces the single TAmbiente once; until
 * then readers get its default values. The number converters take their separators from Formatos,
 * a part of that same object. Readers take no lock, so the configuration has to be done before
 * other threads start reading.
 */
#include "core/u_ambiente.h"

#include "platform/firebird/numeric.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <mutex>

namespace {

TAmbiente &ambienteGlobal()
{
    static TAmbiente ambiente;
    return ambiente;
}

std::once_flag ambienteConfigurado;

} // namespace

TFormatos::TFormatos()
    : MesesAbreviados{QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"), QStringLiteral("MAI"), QStringLiteral("JUN"),
                      QStringLiteral("JUL"), QStringLiteral("AGO"), QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")}
    , MesesExtenso{QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"), QStringLiteral("ABRIL"), QStringLiteral("MAIO"), QStringLiteral("JUNHO"),
                   QStringLiteral("JULHO"), QStringLiteral("AGOSTO"), QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")}
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Qt counts days from 1 for Monday to 7 for Sunday, so index 0 of both arrays is Monday. The
    // locale is named explicitly to keep the names independent of the server's own.
    for (int dia = 1; dia <= 7; ++dia) {
        DiasAbreviados[dia - 1] = brasil.dayName(dia, QLocale::ShortFormat);
        DiasExtenso[dia - 1] = brasil.dayName(dia, QLocale::LongFormat);
    }
}

TAmbiente MontaAmbiente(const TParametrosAmbiente &parametros)
{
    TAmbiente ambiente;
    // Only position 1 is looked at, in any letter case; the same word further along has no effect.
    // The size test keeps at(1) within the list.
    ambiente.ModoDesenvolvimento = parametros.Argumentos.size() > 1
        && parametros.Argumentos.at(1).compare(QStringLiteral("design"), Qt::CaseInsensitive) == 0;
    // In milliseconds: 30 minutes in the development run, otherwise 30 seconds.
    ambiente.TempoLimiteAjaxMs = ambiente.ModoDesenvolvimento ? 1800000 : 30000;
    ambiente.PastaArquivos = ambiente.ModoDesenvolvimento ? parametros.PastaArquivosDesenvolvimento
                                                          : parametros.PastaArquivos;
    return ambiente;
}

bool ConfiguraAmbiente(const TParametrosAmbiente &parametros)
{
    bool configurou = false;
    // Later calls skip the lambda, ignore their parameters and return false. If MontaAmbiente
    // throws, the flag stays unset and a later call can try again.
    std::call_once(ambienteConfigurado, [&] {
        ambienteGlobal() = MontaAmbiente(parametros);
        configurou = true;
    });
    return configurou;
}

const TAmbiente &Ambiente()
{
    return ambienteGlobal();
}

const TFormatos &Formatos()
{
    return ambienteGlobal().Formatos;
}

QString DataParaTexto(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString HoraParaTexto(const QTime &hora, bool longa)
{
    return hora.isValid() ? hora.toString(longa ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm")) : QString();
}

QString DataHoraParaTexto(const QDateTime &momento)
{
    if (!momento.isValid())
        return {};
    const QString data = DataParaTexto(momento.date());
    // Midnight counts as a date without a time: 05/03/2024 00:00:00 gives "05/03/2024", while one
    // second later gives "05/03/2024 00:00:01".
    if (momento.time() == QTime(0, 0))
        return data;
    return data + QLatin1Char(' ') + HoraParaTexto(momento.time(), true);
}

std::optional<QDate> TextoParaData(const QString &texto)
{
    // Day and month may have one digit but the year needs four: 5/3/2024 matches, 05/03/24 does
    // not.
    static const QRegularExpression formato(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = formato.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate data(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // Catches what the pattern lets through, such as 31/02/2024.
    if (!data.isValid())
        return std::nullopt;
    return data;
}

QString NumeroParaTexto(double valor, int decimais, bool milhares)
{
    // The magnitude is rounded first and the sign decided at the end, from the rounded digits.
    QString texto = QString::number(std::fabs(valor), 'f', decimais);
    QString inteiro = texto.section(QLatin1Char('.'), 0, 0);
    const QString fracao = texto.section(QLatin1Char('.'), 1);
    if (milhares) {
        // Working from the right keeps the positions still to come valid. For 1234567 the
        // separator goes in at 4 and then at 1, giving the groups 1, 234 and 567; with three
        // digits or fewer the loop does not run.
        for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, Formatos().SeparadorMilhar);
    }
    QString resultado = inteiro;
    if (!fracao.isEmpty())
        resultado += Formatos().SeparadorDecimal + fracao;
    // A value that rounds to zero loses its sign: -0.001 with two decimals has no digit from 1 to
    // 9 left and shows as plain zero.
    const bool negativo = valor < 0 && texto.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negativo ? QLatin1Char('-') + resultado : resultado;
}

QString MoedaParaTexto(double valor)
{
    // Formatted without its sign, so that the minus can stand before the currency symbol and not
    // between symbol and number.
    const QString numero = NumeroParaTexto(std::fabs(valor), Formatos().DecimaisMoeda);
    const bool negativo = valor < 0 && numero.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negativo ? QStringLiteral("-") : QString()) + Formatos().SimboloMoeda + numero;
}

std::optional<double> TextoParaNumero(const QString &texto)
{
    // Points are accepted only as complete thousands groups: 1.234,5 and 1234,5 both give 1234.5,
    // and 1.234 is 1234, but 1.23 is refused. The second alternative admits a number with no whole
    // part, such as ,5.
    static const QRegularExpression formato(QStringLiteral("^[-+]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$|^[-+]?,\\d+$"));
    const QString limpo = texto.trimmed();
    if (!formato.match(limpo).hasMatch())
        return std::nullopt;
    QString c = limpo;
    // The points must go before the comma becomes one, or the decimal point would be removed as
    // well.
    c.remove(QLatin1Char('.'));
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = c.toDouble(&ok);
    // A run of digits too large for a double matches the pattern but fails here.
    if (!ok)
        return std::nullopt;
    return valor;
}

QString NomeMes(int mes, bool extenso)
{
    if (mes < 1 || mes > 12)
        return {};
    return extenso ? Formatos().MesesExtenso[mes - 1] : Formatos().MesesAbreviados[mes - 1];
}

QString VarianteParaTexto(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return DataParaTexto(valor.toDate());
    case QMetaType::QDateTime:
        return DataHoraParaTexto(valor.toDateTime());
    case QMetaType::QTime:
        return HoraParaTexto(valor.toTime(), true);
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 shows as 0,3 and not
        // 0,30000000000000004. Values from 1e15 up come out in exponent form.
        return QString::number(valor.toDouble(), 'g', 15).replace(QLatin1Char('.'), Formatos().SeparadorDecimal);
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    QString texto = valor.toString();
    // Exact decimals (NUMERIC columns) convert to text with "."; shown with the process's ",".
    if (valor.metaType() == QMetaType::fromType<fb::Numeric>())
        texto.replace(QLatin1Char('.'), Formatos().SeparadorDecimal);
    return texto;
}
