/*
 * Describes a new folder by the local date and time of its construction.
 */
#include "reports/Verqalis.Files.Pasta.h"

#include "core/shell/u_ambiente.h"

TVerqalisFilesPasta::TVerqalisFilesPasta(qint64 cadastro) : Cadastro(cadastro)
{
    // Read once, so date and time belong to the same instant even around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    Descricao = DataParaTexto(agora.date()) + QStringLiteral(" - ") + HoraParaTexto(agora.time(), true);
}
