#pragma once
// What the benchmarks measure with: a percentile of a run's times and a timer's reading.

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// The value below which the fraction `p` of the times lies (0 for no times).
inline double percentile(std::vector<double> tempos, double p)
{
    if (tempos.empty())
        return 0;
    std::sort(tempos.begin(), tempos.end());
    return tempos[std::min(tempos.size() - 1, size_t(p * double(tempos.size())))];
}

// Milliseconds since the timer started.
inline double Ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}
