/*
 * Announces the port, then lets the event loop feed standard input to the callback line by line
 * until the input ends.
 */
#include "serve_until_closed.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace testsupport {

int ServeUntilInputCloses(QCoreApplication &app, quint16 port, const AnswerLine &answer)
{
    std::printf("port %u\n", unsigned(port));
    // Output to a pipe is buffered, so without the flush the reader could wait forever for the
    // port.
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, n);
        // One read may hold several lines or part of one: "ab\ncd" answers "ab" and keeps "cd" for
        // the next read.
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (!answer)
                continue;
            const QByteArray reply = answer(line);
            std::fwrite(reply.constData(), 1, size_t(reply.size()), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
    });
    return app.exec();
}

} // namespace testsupport
