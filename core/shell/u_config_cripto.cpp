/*
 * Reads the four cipher keys from one section of the settings file into a plain structure, and
 * lists those that are set for masking.
 */
#include "core/shell/u_config_cripto.h"

#include "core/routines/u_ini.h"

namespace {
const QString secao = QStringLiteral("Criptografia");
}

TConfigCripto TConfigCripto::LeIni(const TArquivoIni &ini)
{
    TConfigCripto config;
    config.ChaveGeral = ini.Valor(secao, QStringLiteral("ChaveGeral"));
    config.ChavePortal = ini.Valor(secao, QStringLiteral("ChavePortal"));
    config.ChaveSenha = ini.Valor(secao, QStringLiteral("ChaveSenha"));
    config.ChaveRelatorio = ini.Valor(secao, QStringLiteral("ChaveRelatorio"));
    return config;
}

TConfigCripto TConfigCripto::LeArquivo(const QString &caminho)
{
    return LeIni(TArquivoIni::Le(caminho));
}

QStringList TConfigCripto::Segredos() const
{
    QStringList segredos;
    // Goes through pointers to avoid copying the keys; unset ones are skipped, so the list never
    // holds an empty text.
    for (const QString *chave : {&ChaveGeral, &ChavePortal, &ChaveSenha, &ChaveRelatorio}) {
        if (!chave->isEmpty())
            segredos.append(*chave);
    }
    return segredos;
}
