#pragma once
// testsupport::waitUntil: waits for a condition that another thread or process brings
// about, handling this thread's events meanwhile (sockets, queued calls). The bound is
// generous on purpose: the wait ends as soon as the condition holds, and only a broken
// program reaches the bound, however busy the machine is. Returns whether it held.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>

namespace testsupport {

constexpr std::chrono::milliseconds waitLimit = std::chrono::minutes(1);

template <class Condition> bool waitUntil(Condition condition, std::chrono::milliseconds limit = waitLimit)
{
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

} // namespace testsupport
