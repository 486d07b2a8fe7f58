#include "core/routines/EChkCNPJ.h"

// The published rule, in its form with the weighted sum taken mod 11 and then mod 10.
bool TEvCheckCNPJ::digitosConferem(const QList<int> &d) const
{
    static const int w1[12] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static const int w2[13] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int s1 = 0;
    for (int i = 0; i < 12; ++i)
        s1 += w1[i] * d[i];
    int s2 = 0;
    for (int i = 0; i < 13; ++i)
        s2 += w2[i] * d[i];
    return s1 % 11 % 10 == d[12] && s2 % 11 % 10 == d[13];
}
