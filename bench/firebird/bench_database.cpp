/*
 * Provides the temporary database, the bare client attachment and the timing that the Firebird
 * benchmarks share. A benchmark creates a Database, opens the layer's connection from params() and
 * a BareAttachment from path(), so both sides work on the same file. compare then calls measure on
 * each side in turn and keeps the minima, which print turns into rates and ratios. Side a has to
 * be the bare API and side b the layer, since print labels them that way.
 */
#include "bench_database.h"
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ibase.h>
#include <limits>

namespace bench {

Database::Database()
{
    if (!dir_.isValid())
        std::abort();
    fb::Connection::createDatabase(params(), 8192, false);
}

fb::ConnectionParams Database::params() const
{
    fb::ConnectionParams p;
    p.location = path();
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// The initializers depend on the member order: master supplies status, and status backs wrapper.
// The wrapper turns error statuses into exceptions, so the calls here need no result checks.
BareAttachment::BareAttachment(const QString &path)
    : master(Firebird::fb_get_master_interface()), status(master->getStatus()), wrapper(status)
{
    Firebird::IUtil *util = master->getUtilInterface();
    Firebird::IXpbBuilder *dpb = util->getXpbBuilder(&wrapper, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&wrapper, isc_dpb_user_name, "SYSDBA");
    // Texts travel as single-byte WIN1252, which lets the benchmarks convert them with Qt's
    // Latin-1 functions.
    dpb->insertString(&wrapper, isc_dpb_lc_ctype, "WIN1252");
    Firebird::IProvider *provider = master->getDispatcher();
    const QByteArray file = path.toUtf8();
    att =
        provider->attachDatabase(&wrapper, file.constData(), dpb->getBufferLength(&wrapper), dpb->getBuffer(&wrapper));
    // Only after attaching, because the attach call reads the parameter buffer that dpb owns.
    provider->release();
    dpb->dispose();
}

BareAttachment::~BareAttachment()
{
    att->detach(&wrapper);
    status->dispose();
}

namespace {

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Takes each minimum separately, so the wall and CPU figures may come from different runs.
Timing best(const Timing &x, const Timing &y)
{
    return {std::min(x.wallMs, y.wallMs), std::min(x.cpuMs, y.cpuMs)};
}

} // namespace

Timing measure(const std::function<void()> &f)
{
    QElapsedTimer timer;
    const double cpu = threadCpuMs();
    timer.start();
    f();
    return {double(timer.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
}

Comparison compare(int runs, const std::function<void()> &a, const std::function<void()> &b)
{
    constexpr double inf = std::numeric_limits<double>::max();
    Comparison c{{inf, inf}, {inf, inf}};
    for (int i = 0; i < runs; ++i) {
        c.a = best(c.a, measure(a));
        c.b = best(c.b, measure(b));
    }
    return c;
}

// Rates use CPU time: 100000 rows in 50 ms are 2,000,000 rows/s. Ratios divide the layer by the
// bare API, so above 1 means the layer is slower.
void print(const char *what, int rows, const Comparison &c)
{
    std::printf("%s, best of each side over alternating runs\n", what);
    std::printf("bare client API: %8.1f ms wall %8.1f ms cpu (%.0f rows/s)\n", c.a.wallMs, c.a.cpuMs,
                rows / c.a.cpuMs * 1000);
    std::printf("fb layer:        %8.1f ms wall %8.1f ms cpu (%.0f rows/s)\n", c.b.wallMs, c.b.cpuMs,
                rows / c.b.cpuMs * 1000);
    std::printf("wall ratio: %.3f\n", c.b.wallMs / c.a.wallMs);
    std::printf("ratio: %.3f\n", c.b.cpuMs / c.a.cpuMs);
}

} // namespace bench
