#include "reports/u_config_relatorios.h"

#include "core/routines/u_ini.h"

#include <QMutex>

namespace {

QMutex travaRelatorios;
TConfigRelatorios configuracaoRelatorios;

} // namespace

TConfigRelatorios TConfigRelatorios::LeIni(const TArquivoIni &ini)
{
    TConfigRelatorios c;
    const QString autor = ini.Valor(QStringLiteral("Relatorios"), QStringLiteral("AutorPdf")).trimmed();
    if (!autor.isEmpty())
        c.AutorPdf = autor;
    return c;
}

TConfigRelatorios ConfigRelatorios()
{
    QMutexLocker bloqueio(&travaRelatorios);
    return configuracaoRelatorios;
}

void DefineConfigRelatorios(const TConfigRelatorios &config)
{
    QMutexLocker bloqueio(&travaRelatorios);
    configuracaoRelatorios = config;
}
