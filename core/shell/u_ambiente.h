#pragma once
// The process-wide environment: development switch, installation folders and the
// display formats every session uses to turn dates, times and numbers into text
// (day/month/year with "/", "hh:mm", "," decimals, "R$ ", upper-case month names), as
// settings of the text module's display formats; reports print with a copy of them.
// Texts are read back by the text module's one rule (platform/text/date_text.h).
// ConfiguraAmbiente runs once at start, before any session; afterwards the structure
// is only read, so sessions on many threads share it without a lock. The formats are
// fixed and valid even before ConfiguraAmbiente runs (tests, tools).

#include "platform/text/display_format.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

struct TParametrosAmbiente {
    QStringList Argumentos;               // the process's arguments, program name first
    QString PastaArquivos;                // the web server's files folder
    QString PastaArquivosDesenvolvimento; // setting: files folder of a development run
};

// The formats of the process: the Brazilian settings with upper-case month names ("JAN",
// "JANEIRO"), short time "hh:mm", currency "R$ " with two decimals, day names of pt_BR.
text::FormatSettings FormatosDoProcesso();

struct TAmbiente {
    bool ModoDesenvolvimento = false; // first argument "design", any case
    int TempoLimiteAjaxMs = 30000;    // 1800000 in development mode
    QString PastaArquivos;
    text::FormatSettings Formatos = FormatosDoProcesso();
};

// The environment the parameters describe.
TAmbiente MontaAmbiente(const TParametrosAmbiente &parametros);
// Sets the process's environment; only the first call counts (later ones return false).
bool ConfiguraAmbiente(const TParametrosAmbiente &parametros);
const TAmbiente &Ambiente();
const text::FormatSettings &Formatos();

// Conversions with the process's formats.
QString DataParaTexto(const QDate &data); // "09/04/2024"
QString HoraParaTexto(const QTime &hora, bool longa = false);
QString DataHoraParaTexto(const QDateTime &momento); // date, blank, long time; the date alone at midnight
QString NumeroParaTexto(double valor, int decimais, bool milhares = true); // "1.234,50"
QString MoedaParaTexto(double valor);                                      // "R$ 1.234,50"
QString NomeMes(int mes, bool extenso);                                    // 3 -> "MAR" / "MARÇO"
// Any field value as text: dates and times as above, fractions with ",", null as "".
QString VarianteParaTexto(const QVariant &valor);
