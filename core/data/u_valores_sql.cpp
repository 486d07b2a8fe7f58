/*
 * Builds literal texts for SQL statements from QVariants and picks or tidies the values that go
 * with them. ValorSQL settles blank values first, then lets the type name choose a branch: quoted
 * text, exact integer, formatted number or formatted moment. The branches lean on small converters
 * that answer an empty optional when a value cannot be read, and ValorSQL turns that answer into
 * Null. The functions keep no state between calls.
 */
#include "core/data/u_valores_sql.h"

#include "core/shell/u_ambiente.h"
#include "core/routines/u_texto.h"
#include "platform/data/field.h"
#include "platform/text/date_text.h"
#include "platform/text/decimal_text.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>
#include <optional>

namespace {

// Serves two tests in ValorSQL: which blanks may become 0, and which names take the five-decimal
// branch. INT64-PK, SHORT and FLOAT2 to FLOAT4 are absent, so their blanks give Null even with
// zeroVazio.
const QStringList tiposNumericosZero = {QStringLiteral("LONG"),   QStringLiteral("FLOAT"), QStringLiteral("DOUBLE"),
                                        QStringLiteral("FTMBCD"), QStringLiteral("BCD"),   QStringLiteral("INT64")};

bool vazio(const QVariant &valor)
{
    // Text made only of spaces counts as empty, so such a VARYING becomes Null and not a quoted
    // blank.
    return valor.isNull() || !valor.isValid() || valor.toString().trimmed().isEmpty();
}

std::optional<double> numero(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QString) {
        // A string that normalizeDecimal does not accept still gets a second chance through
        // QVariant's own conversion below.
        if (const auto v = text::normalizeDecimal(valor.toString()))
            return v->toDouble();
    }
    bool ok = false;
    const double v = valor.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString formataNumero(double valor, int decimais, bool pontoDecimal)
{
    QString texto = QString::number(valor, 'f', decimais);
    if (texto.startsWith(QLatin1Char('-')) && texto.toDouble() == 0.0)
        texto.remove(0, 1); // no "-0"
    if (!pontoDecimal)
        texto.replace(QLatin1Char('.'), Formatos().decimalSeparator);
    return texto;
}

std::optional<QDateTime> momento(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return valor.toDateTime();
    case QMetaType::QDate: return QDateTime(valor.toDate(), QTime(0, 0));
    // A bare time needs some day to form a QDateTime; written as TIMESTAMP, 08:30 shows it as
    // '12/30/1899 08:30:00'.
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), valor.toTime());
    default: break;
    }
    return text::parseDateTime(valor.toString()).value;
}

QString entreAspas(const QString &texto)
{
    QString dobrado = texto;
    // O'Neil becomes 'O''Neil', so the inner quote does not end the literal.
    dobrado.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + dobrado + QLatin1Char('\'');
}

} // namespace

QString ValorSQL(const QString &tipo, const QVariant &valor, bool pontoDecimal, bool removeQuebras, bool zeroVazio)
{
    const QString t = tipo.trimmed().toUpper();
    // Tested before the type is looked at, so a blank value of an unknown type gives Null, while a
    // filled one falls through to the empty text at the end.
    if (vazio(valor))
        return zeroVazio && tiposNumericosZero.contains(t) ? QStringLiteral("0") : QStringLiteral("Null");

    if (t == u"VARYING" || t == u"BLOB")
        return entreAspas(valor.toString());
    if (t == u"TEXT")
        return entreAspas(removeQuebras ? QuebrasParaEspaco(valor.toString()) : valor.toString());

    if (tiposNumericosZero.contains(t) || t == u"INT64-PK") {
        if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int ||
            valor.typeId() == QMetaType::ULongLong || valor.typeId() == QMetaType::UInt)
            return valor.toString(); // whole numbers beyond a double's precision stay exact
        const auto v = numero(valor);
        if (!v)
            return QStringLiteral("Null");
        // A fraction of either sign keeps its decimals (a negative one must not be rounded away).
        const bool fracao = *v - std::trunc(*v) != 0.0;
        // 2.5 gives 2.50000, -0.25 gives -0.25000 and 3.0 gives 3.
        return formataNumero(*v, fracao ? 5 : 0, pontoDecimal);
    }
    if (t == u"FLOAT2" || t == u"FLOAT3" || t == u"FLOAT4" || t == u"SHORT") {
        const auto v = numero(valor);
        if (!v)
            return QStringLiteral("Null");
        // The digit that ends the type name is the number of decimals: 1.5 as FLOAT3 gives 1.500.
        // A SHORT of 2.6 is rounded to 3.
        const int decimais = t == u"SHORT" ? 0 : t.back().digitValue();
        return formataNumero(*v, decimais, pontoDecimal);
    }
    if (t == u"DATE" || t == u"TIME" || t == u"TIMESTAMP") {
        const auto m = momento(valor);
        if (!m)
            return QStringLiteral("Null");
        const QString formato = t == u"DATE" ? QStringLiteral("MM/dd/yyyy")
            : t == u"TIME"                   ? QStringLiteral("HH:mm:ss")
                                             : QStringLiteral("MM/dd/yyyy HH:mm:ss");
        return entreAspas(m->toString(formato));
    }
    return {};
}

QVariant VarianteNaoVazia(const QVariant &valor)
{
    if (vazio(valor))
        return {};
    return valor;
}

QString ValorAntigo(const data::Field &campo)
{
    return VarianteParaTexto(campo.oldValue());
}

QVariant ValorAtual(const data::Field &campo)
{
    if (campo.hasNewValue() && !campo.newValue().isNull())
        return campo.newValue();
    return campo.oldValue();
}
