#include "core/routines/EChkCPF.h"

// The published rule, in its form with the weighted sum taken mod 11 and then mod 10.
bool TEvCheckCPF::digitosConferem(const QList<int> &d) const
{
    int s1 = 0;
    for (int i = 1; i <= 9; ++i)
        s1 += i * d[i - 1];
    const int c1 = s1 % 11 % 10;
    int s2 = 9 * c1;
    for (int i = 1; i <= 8; ++i)
        s2 += i * d[i];
    const int c2 = s2 % 11 % 10;
    return c1 == d[9] && c2 == d[10];
}
