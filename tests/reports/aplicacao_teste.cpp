#include "tests/reports/aplicacao_teste.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace testsupport {

void GaranteAplicacao()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char nome[] = "reports_tests";
    static char *argv[] = {nome, nullptr};
    new QCoreApplication(argc, argv);
}

bool Aguarda(const std::function<bool()> &condicao, int ms)
{
    const QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

} // namespace testsupport
