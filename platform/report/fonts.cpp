/*
 * Builds the QFont a template font prints with: resolveFont() first maps the family through a
 * fixed alias table, then copies size and style.
 */
#include "platform/report/fonts.h"

#include <array>
#include <utility>

namespace report {

QString resolveFamily(const QString &family)
{
    static constexpr std::array<std::pair<const char *, const char *>, 9> kAliases{{
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
    }};
    // Case is ignored, so "ARIAL" also becomes Liberation Sans, but the whole name must match:
    // "Arial Narrow" falls through unchanged.
    for (const auto &[from, to] : kAliases)
        if (family.compare(QLatin1String(from), Qt::CaseInsensitive) == 0)
            return QLatin1String(to);
    return family;
}

QFont resolveFont(const Font &font)
{
    QFont f(resolveFamily(font.family));
    // Fractional sizes such as 7.5 points are kept.
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Kerning would make measured and printed widths of column texts differ between runs of glyphs.
    f.setKerning(false);
    return f;
}

} // namespace report
