/*
 * Fills in a register record, taking its system code from the configuration at construction.
 */
#include "reports/Verqalis.Files.Cadastro.h"

#include "reports/Verqalis.Config.h"

TVerqalisFilesCadastro::TVerqalisFilesCadastro(const QString &tabela, const QString &origem)
    : Tabela(tabela), Sistema(TVerqalisConfig::GetInstance().Sistema()), Origem(origem)
{
}
