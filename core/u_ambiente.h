#pragma once
// The process-wide environment: development switch, installation folders and the
// display formats every session uses to turn dates, times and numbers into text and
// back (day/month/year with "/", "hh:mm", "," decimals, "R$ ", upper-case month names).
// ConfiguraAmbiente runs once at start, before any session; afterwards the structure
// is only read, so sessions on many threads share it without a lock. The formats are
// fixed and valid even before ConfiguraAmbiente runs (tests, tools).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <array>
#include <optional>

struct TFormatos {
    QChar SeparadorMilhar = u'.';
    QChar SeparadorDecimal = u',';
    int DecimaisMoeda = 2;
    QChar SeparadorData = u'/';
    QString FormatoDataCurta = QStringLiteral("dd/mm/yyyy");
    QString FormatoDataLonga = QStringLiteral("dd/mm/yyyy");
    QChar SeparadorHora = u':';
    QString TextoAM = QStringLiteral("AM");
    QString TextoPM = QStringLiteral("PM");
    QString FormatoHoraCurta = QStringLiteral("hh:mm");
    QString FormatoHoraLonga = QStringLiteral("hh:mm:ss");
    QString SimboloMoeda = QStringLiteral("R$ ");
    std::array<QString, 12> MesesAbreviados;
    std::array<QString, 12> MesesExtenso;
    std::array<QString, 7> DiasAbreviados; // Monday first; the locale's (pt_BR) names
    std::array<QString, 7> DiasExtenso;

    TFormatos();
};

struct TParametrosAmbiente {
    QStringList Argumentos;                 // the process's arguments, program name first
    QString PastaArquivos;                  // the web server's files folder
    QString PastaArquivosDesenvolvimento;   // setting: files folder of a development run
};

struct TAmbiente {
    bool ModoDesenvolvimento = false;       // first argument "design", any case
    int TempoLimiteAjaxMs = 30000;          // 1800000 in development mode
    QString PastaArquivos;
    TFormatos Formatos;
};

// The environment the parameters describe.
TAmbiente MontaAmbiente(const TParametrosAmbiente &parametros);
// Sets the process's environment; only the first call counts (later ones return false).
bool ConfiguraAmbiente(const TParametrosAmbiente &parametros);
const TAmbiente &Ambiente();
const TFormatos &Formatos();

// Conversions with the process's formats.
QString DataParaTexto(const QDate &data);                 // "09/04/2024"
QString HoraParaTexto(const QTime &hora, bool longa = false);
QString DataHoraParaTexto(const QDateTime &momento);      // date, blank, long time; the date alone at midnight
// Day/month/year with "/" (day and month of one or two digits, year of four digits: a
// two-digit year would have to guess the century of a birth date); blanks around are
// ignored. nullopt when not a date.
std::optional<QDate> TextoParaData(const QString &texto);
QString NumeroParaTexto(double valor, int decimais, bool milhares = true);   // "1.234,50"
QString MoedaParaTexto(double valor);                                        // "R$ 1.234,50"
// Accepts "," as decimal separator and "." between thousands; nullopt when not a number.
std::optional<double> TextoParaNumero(const QString &texto);
QString NomeMes(int mes, bool extenso);                   // 3 -> "MAR" / "MARÇO"
// Any field value as text: dates and times as above, fractions with ",", null as "".
QString VarianteParaTexto(const QVariant &valor);
