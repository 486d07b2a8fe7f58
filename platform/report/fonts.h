#pragma once
// Template fonts to Qt fonts. The families users pick in layouts (Arial, Times New Roman, Courier New)
// are not installed on the server; they print with the metric-compatible Liberation families, so text
// keeps its width and a layout keeps its look.
#include "platform/report/template.h"

#include <QFont>

namespace report {

QString resolveFamily(const QString &family);
QFont resolveFont(const Font &font);

} // namespace report
