/*
 * Reads the settings file once and hands each group of settings to the part of the process that
 * uses it. Each group is put into use before the next is read, so when a later one throws, the
 * earlier ones stay set.
 */
#include "app/u_integracoes.h"

#include "app/u_config_servidor.h"
#include "core/routines/u_ini.h"
#include "core/routines/u_trata_erros.h"
#include "patients/u_servico_cep.h"
#include "reports/Verqalis.Config.h"
#include "reports/u_config_layout.h"
#include "reports/u_config_programas.h"
#include "reports/u_config_relatorios.h"

#include <QFileInfo>

void ConfiguraIntegracoes(const TConfigServidor &config)
{
    const TArquivoIni ini = TArquivoIni::Le(config.Arquivo);
    try {
        const TConfigProgramas programas = TConfigProgramas::LeIni(ini, QFileInfo(config.Arquivo).absolutePath());
        // Registered before the settings are put into use, so the keys are known as secrets from
        // then on.
        RegistraSegredos(programas.Segredos());
        DefineConfigProgramas(programas);
        TVerqalisConfig::GetInstance().Define(TConfigVerqalis::LeIni(ini));
        DefineConfigRelatorios(TConfigRelatorios::LeIni(ini));
        DefineConfigLayout(config.Layout);
        DefineConfigCep(TConfigCep::LeIni(ini, QFileInfo(config.Arquivo).absolutePath()));
    } catch (const EConfigProgramas &e) {
        // The three error types become EConfigServidor with their text kept, so the caller handles
        // one type.
        throw EConfigServidor(QString::fromStdString(e.what()));
    } catch (const EConfigCep &e) {
        throw EConfigServidor(QString::fromStdString(e.what()));
    } catch (const EConfigVerqalis &e) {
        throw EConfigServidor(QString::fromStdString(e.what()));
    }
}
