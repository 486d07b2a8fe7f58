/*
 * Reads the PDF author from the settings file and keeps the process's copy, which is read and
 * replaced under one mutex.
 */
#include "reports/u_config_relatorios.h"

#include "core/routines/u_ini.h"

#include <QMutex>

namespace {

QMutex trava;
TConfigRelatorios configuracao;

} // namespace

TConfigRelatorios TConfigRelatorios::LeIni(const TArquivoIni &ini)
{
    TConfigRelatorios c;
    const QString autor = ini.Valor(QStringLiteral("Relatorios"), QStringLiteral("AutorPdf")).trimmed();
    // A blank author counts as not set, so the default stays.
    if (!autor.isEmpty())
        c.AutorPdf = autor;
    return c;
}

TConfigRelatorios ConfigRelatorios()
{
    QMutexLocker bloqueio(&trava);
    return configuracao;
}

void DefineConfigRelatorios(const TConfigRelatorios &config)
{
    QMutexLocker bloqueio(&trava);
    configuracao = config;
}
