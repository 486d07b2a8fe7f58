/*
 * Turns dates into SQL literals, recognises texts that stand for no date, and works out ages. Both
 * age functions take texts and parse them with text::parseDate, so a failed parse ends in their
 * zero answer. AvisoNascimento starts from a QDate and formats it as day/month/year to reuse
 * IdadeAnos.
 */
#include "core/routines/u_datas.h"

#include "platform/text/date_text.h"

#include <QStringList>

#include <utility>

QString DataSQL(const QDate &data)
{
    return QLatin1Char('\'') + data.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QString DataSQL(const QDateTime &momento)
{
    return DataSQL(momento.date());
}

bool DataVazia(const QString &texto)
{
    // The input is trimmed before the lookup, so entries must be stored in trimmed form: an empty
    // mask "  /  /    " arrives as "/  /". An entry with outer blanks would never match.
    static const QStringList vazias = {QString(),
                                       QStringLiteral("/  /"),
                                       QStringLiteral("//"),
                                       QStringLiteral("30.12.1899"),
                                       QStringLiteral("12.30.1899"),
                                       QStringLiteral("30/12/1899"),
                                       QStringLiteral("12/30/1899"),
                                       QStringLiteral("30121899"),
                                       QStringLiteral("12301899"),
                                       QStringLiteral("00/00/0000"),
                                       QStringLiteral("00.00.0000"),
                                       QStringLiteral("00000000")};
    return vazias.contains(texto.trimmed());
}

bool DataPreenchida(const QString &texto)
{
    return !DataVazia(texto);
}

int IdadeAnos(const QString &referencia, const QString &nascimento)
{
    const auto ref = text::parseDate(referencia).value;
    const auto nasc = text::parseDate(nascimento).value;
    if (!ref || !nasc)
        return 0;
    int anos = ref->year() - nasc->year();
    // From 10/03/1950 to 09/03/2024 the years differ by 74, and the missing day brings it to 73. A
    // reference before the birth gives a negative result, which AvisoNascimento relies on.
    if (ref->month() < nasc->month() || (ref->month() == nasc->month() && ref->day() < nasc->day()))
        --anos;
    return anos;
}

QString IdadeExtenso(const QString &primeira, const QString &segunda)
{
    auto inicio = text::parseDate(primeira).value;
    auto fim = text::parseDate(segunda).value;
    if (!inicio || !fim)
        return QStringLiteral("0A 0M 0D");
    // Ordering the dates first keeps the month count from going negative.
    if (*fim < *inicio)
        std::swap(inicio, fim);
    // From 15/01/2020 to 10/03/2021 the count is 12 + 2 = 14, less one because 10 < 15. The anchor
    // is then 15/02/2021, 23 days remain, and 13 months split into "1A 1M 23D".
    int meses = (fim->year() - inicio->year()) * 12 + (fim->month() - inicio->month());
    if (fim->day() < inicio->day())
        --meses;
    // addMonths keeps the day or clamps it to the month's end, so the anchor never
    // passes the later date and the days left are never negative.
    const QDate ancora = inicio->addMonths(meses);
    const qint64 dias = ancora.daysTo(*fim);
    return QStringLiteral("%1A %2M %3D").arg(meses / 12).arg(meses % 12).arg(dias);
}

QString AvisoNascimento(const QDate &nascimento)
{
    const QDate hoje = QDate::currentDate();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const int idade = IdadeAnos(hoje.toString(formato), nascimento.toString(formato));
    // An age of exactly 100 passes and 101 warns. The direct date comparison is kept beside the
    // age because IdadeAnos also answers 0 for a text it cannot read.
    if (idade >= 0 && idade <= 100 && nascimento <= hoje)
        return {};
    return QStringLiteral("Verifique a data de nascimento do paciente! Idade: ") + QString::number(idade) +
           QStringLiteral(" anos");
}
