#pragma once
// The position a list shows of its cursor, "row/count" ("3/30"); "0/0" when there is no row
// (an empty or closed list, whose row number means nothing).
#include <QString>

namespace text {

QString positionText(int row, int count);

} // namespace text
