/*
 * Creates the process-wide Qt application on the first call and leaves it alive until the process
 * ends.
 */
#include "tests/reports/aplicacao_teste.h"

#include <QCoreApplication>

namespace testsupport {

void GaranteAplicacao()
{
    if (QCoreApplication::instance())
        return;
    // Static because QCoreApplication keeps using argc and argv after this function returns.
    static int argc = 1;
    static char nome[] = "reports_tests";
    static char *argv[] = {nome, nullptr};
    new QCoreApplication(argc, argv);
}

} // namespace testsupport
