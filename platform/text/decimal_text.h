#pragma once
// Decimal numbers as typed here: "," or "." before the decimals ("1234,5", "1234.5"), and "."
// between thousands only when "," marks the decimals ("1.234,5"). A text with one "." and no
// "," reads as decimals ("1.234" is 1.234), the way programs write numbers.
#include <QString>

#include <optional>

namespace text {

// The number written with "." before the decimals and no grouping ("1.234,5" -> "1234.5"), so
// exact decimal types can read it; nullopt when the text is not a number.
std::optional<QString> normalizeDecimal(const QString &text);

} // namespace text
