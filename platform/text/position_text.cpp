/*
 * Builds the cursor position text from a row number counted from 1.
 */
#include "platform/text/position_text.h"

namespace text {

QString positionText(int row, int count)
{
    if (count <= 0 || row <= 0)
        return QStringLiteral("0/0");
    return QStringLiteral("%1/%2").arg(row).arg(count);
}

} // namespace text
