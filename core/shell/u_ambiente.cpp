/*
 * Keeps one environment for the process and formats values with its settings. ConfiguraAmbiente
 * replaces the contents of that object, and the text functions read it through Formatos() without
 * a lock, so configuration has to finish before other threads start reading. Invalid dates and
 * times come out as empty texts.
 */
#include "core/shell/u_ambiente.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <mutex>

namespace {

// Built on first use with the default formats, which is why the conversions work even before
// ConfiguraAmbiente.
TAmbiente &ambienteGlobal()
{
    static TAmbiente ambiente;
    return ambiente;
}

std::once_flag ambienteConfigurado;

} // namespace

text::FormatSettings FormatosDoProcesso()
{
    text::FormatSettings formatos;
    formatos.shortTimeFormat = QStringLiteral("hh:mm");
    formatos.shortMonthNames = {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"),
                                QStringLiteral("ABR"), QStringLiteral("MAI"), QStringLiteral("JUN"),
                                QStringLiteral("JUL"), QStringLiteral("AGO"), QStringLiteral("SET"),
                                QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
    formatos.longMonthNames = {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                               QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                               QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                               QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    // Day names stay the locale's; the settings list them from Sunday, the locale from Monday.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    formatos.shortDayNames.clear();
    formatos.longDayNames.clear();
    // Qt numbers the days from Monday as 1 to Sunday as 7, so starting with 7 puts Sunday first.
    for (const int dia : {7, 1, 2, 3, 4, 5, 6}) {
        formatos.shortDayNames << brasil.dayName(dia, QLocale::ShortFormat);
        formatos.longDayNames << brasil.dayName(dia, QLocale::LongFormat);
    }
    return formatos;
}

// Only builds and returns a value; the process's environment is untouched. The size is tested
// before at(1), since a run without arguments has only the program name.
TAmbiente MontaAmbiente(const TParametrosAmbiente &parametros)
{
    TAmbiente ambiente;
    ambiente.ModoDesenvolvimento = parametros.Argumentos.size() > 1 &&
        parametros.Argumentos.at(1).compare(QStringLiteral("design"), Qt::CaseInsensitive) == 0;
    // Half an hour in development, 30 seconds otherwise.
    ambiente.TempoLimiteAjaxMs = ambiente.ModoDesenvolvimento ? 1800000 : 30000;
    ambiente.PastaArquivos =
        ambiente.ModoDesenvolvimento ? parametros.PastaArquivosDesenvolvimento : parametros.PastaArquivos;
    return ambiente;
}

bool ConfiguraAmbiente(const TParametrosAmbiente &parametros)
{
    bool configurou = false;
    // Only the call that runs the lambda sets configurou; a simultaneous one waits for it to
    // finish and returns false.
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

const text::FormatSettings &Formatos()
{
    return ambienteGlobal().Formatos;
}

QString DataParaTexto(const QDate &data)
{
    return data.isValid() ? text::formatValue(data, {}, Formatos()) : QString();
}

QString HoraParaTexto(const QTime &hora, bool longa)
{
    return hora.isValid()
        ? text::formatValue(hora, longa ? Formatos().longTimeFormat : Formatos().shortTimeFormat, Formatos())
        : QString();
}

QString DataHoraParaTexto(const QDateTime &momento)
{
    return momento.isValid() ? text::formatValue(momento, {}, Formatos()) : QString();
}

// Builds the pattern first: two decimals with thousands give "#,##0.00", and zero or fewer add no
// decimal part. The comma and point in the pattern are placeholders; the printed separators come
// from Formatos().
QString NumeroParaTexto(double valor, int decimais, bool milhares)
{
    QString padrao = milhares ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimais > 0)
        padrao += QLatin1Char('.') + QString(decimais, QLatin1Char('0'));
    return text::formatNumber(valor, padrao, Formatos());
}

// Formats the absolute value and puts the sign before the currency: -1234.5 gives "-R$ 1.234,50".
// The sign depends on the rounded digits, so -0.001, which prints as "0,00", gets no minus.
QString MoedaParaTexto(double valor)
{
    const QString numero = NumeroParaTexto(std::fabs(valor), Formatos().currencyDecimals);
    const bool negativo = valor < 0 && numero.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negativo ? QStringLiteral("-") : QString()) + Formatos().currencyString + numero;
}

QString NomeMes(int mes, bool extenso)
{
    // Months count from 1 and the list from 0; value() returns an empty text for a month outside 1
    // to 12.
    return (extenso ? Formatos().longMonthNames : Formatos().shortMonthNames).value(mes - 1);
}

QString VarianteParaTexto(const QVariant &valor)
{
    // Booleans are handled here so that they read "True" or "False" whatever the formats say.
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return text::formatValue(valor, {}, Formatos());
}
