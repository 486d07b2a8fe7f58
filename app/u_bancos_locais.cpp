#include "app/u_bancos_locais.h"

#include "app/u_config_servidor.h"
#include "platform/firebird/database_file.h"
#include "platform/firebird/error.h"

#include <QDir>
#include <QFileInfo>

QStringList CriaBancosLocais(const TConfigServidor &config)
{
    const QDir scripts(config.PastaScripts);
    const auto pasta = [&](const char *nome) { return fb::scriptFilesIn(scripts.filePath(QLatin1String(nome))); };
    const struct {
        QString local;
        QStringList scripts;
    } bancos[] = {
        {config.BancoSaude, pasta("health") + pasta("demo")},
        {config.BancoLog, pasta("log")},
        {config.BancoFotos, pasta("photos")},
        {config.BancoRelatorios, pasta("reports")},
    };
    QStringList criados;
    for (const auto &banco : bancos) {
        if (banco.local.isEmpty() || fb::Location::parse(banco.local).isRemote() || QFileInfo::exists(banco.local))
            continue;
        if (banco.scripts.isEmpty())
            throw fb::Error::usage(QStringLiteral("Nenhum script para criar %1 em %2").arg(banco.local, config.PastaScripts));
        if (!QDir().mkpath(QFileInfo(banco.local).absolutePath()))
            throw fb::Error::usage(QStringLiteral("Não foi possível criar a pasta de %1").arg(banco.local));
        fb::buildDatabaseFile(banco.local, config.ConexaoAdministrador(banco.local), banco.scripts);
        criados.append(banco.local);
    }
    return criados;
}
