#include "app/u_bancos_locais.h"

#include "app/u_bancos_instalacao.h"
#include "app/u_config_servidor.h"
#include "platform/firebird/database_file.h"
#include "platform/firebird/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool EhLocal(const QString &local)
{
    return !local.isEmpty() && !fb::Location::parse(local).isRemote();
}

} // namespace

void CriaBancosLocais(const TConfigServidor &config, const TAvisoCriacao &aoCriar)
{
    for (const TBancoInstalacao &banco : BancosDaInstalacao(config, TConteudoBancos::Demonstracao)) {
        if (!EhLocal(banco.local) || QFileInfo::exists(banco.local))
            continue;
        if (banco.scripts.isEmpty())
            throw fb::Error::usage(
                QStringLiteral("Nenhum script para criar %1 em %2").arg(banco.local, config.PastaScripts));
        if (!QDir().mkpath(QFileInfo(banco.local).absolutePath()))
            throw fb::Error::usage(QStringLiteral("Não foi possível criar a pasta de %1").arg(banco.local));
        if (aoCriar)
            aoCriar(banco.local, banco.scripts.size());
        fb::buildDatabaseFile(banco.local, config.ConexaoAdministrador(banco.local), banco.scripts);
        try {
            ConcedeAcesso(config, banco.local, banco.login.user);
        } catch (...) {
            QFile::remove(banco.local); // a database the sessions could not use is no database
            throw;
        }
    }
}

QStringList RemoveConstrucoesAbandonadas(const TConfigServidor &config)
{
    QStringList removidos;
    for (const QString &local : {config.BancoSaude, config.BancoLog, config.BancoFotos, config.BancoRelatorios})
        if (EhLocal(local))
            removidos += fb::removeAbandonedBuilds(local);
    return removidos;
}
