/*
 * Builds the configured local databases that have no file yet, one after the other, and clears
 * what interrupted builds left. Each missing file goes through the same steps: make its folder,
 * tell the callback, build it as administrator from its scripts, then grant the sessions' login.
 * The first failure ends the loop, but databases finished before it stay, and the next run skips
 * them because their files exist.
 */
#include "app/u_bancos_locais.h"

#include "app/u_config_servidor.h"
#include "platform/firebird/database_file.h"
#include "platform/firebird/error.h"
#include "platform/firebird/grants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The login the sessions use on a new database gets what their work needs (the
// database's owner, the administrator, has it already).
void ConcedeAcesso(const TConfigServidor &config, const QString &local, const QString &usuario)
{
    if (usuario.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0)
        return;
    fb::Connection conexao(config.ConexaoAdministrador(local));
    try {
        fb::grantWorkingRights(conexao, usuario);
    } catch (const fb::Error &e) {
        if (e.kind() == fb::Error::Kind::Usage)
            throw fb::Error::usage(QStringLiteral("Usuário de banco inválido nas configurações: \"%1\"").arg(usuario));
        throw;
    }
}

bool Local(const QString &local)
{
    // An empty location is a database the settings do not name; it is ruled out before the text is
    // parsed.
    return !local.isEmpty() && !fb::Location::parse(local).isRemote();
}

} // namespace

void CriaBancosLocais(const TConfigServidor &config, const TAvisoCriacao &aoCriar)
{
    const QDir scripts(config.PastaScripts);
    const auto pasta = [&](const char *nome) { return fb::scriptFilesIn(scripts.filePath(QLatin1String(nome))); };
    const struct {
        QString local;
        QStringList scripts;
        QString usuario;
    } bancos[] = {
        {config.BancoSaude, pasta("health") + pasta("demo"), config.Usuario},
        {config.BancoLog, pasta("log"), config.LoginLog.Usuario},
        {config.BancoFotos, pasta("photos") + pasta("demo-photos"), config.LoginFotos.Usuario},
        {config.BancoRelatorios, pasta("reports"), config.LoginRelatorios.Usuario},
    };
    for (const auto &banco : bancos) {
        // A file that exists is skipped without being opened, so its schema is not checked or
        // updated here.
        if (!Local(banco.local) || QFileInfo::exists(banco.local))
            continue;
        if (banco.scripts.isEmpty())
            throw fb::Error::usage(
                QStringLiteral("Nenhum script para criar %1 em %2").arg(banco.local, config.PastaScripts));
        // mkpath also succeeds when the folder is already there.
        if (!QDir().mkpath(QFileInfo(banco.local).absolutePath()))
            throw fb::Error::usage(QStringLiteral("Não foi possível criar a pasta de %1").arg(banco.local));
        if (aoCriar)
            aoCriar(banco.local, banco.scripts.size());
        fb::buildDatabaseFile(banco.local, config.ConexaoAdministrador(banco.local), banco.scripts);
        // The grant opens its own connection to the finished file. When it throws, that connection
        // is destroyed before the handler removes the file.
        try {
            ConcedeAcesso(config, banco.local, banco.usuario);
        } catch (...) {
            QFile::remove(banco.local); // a database the sessions could not use is no database
            throw;
        }
    }
}

QStringList RemoveConstrucoesAbandonadas(const TConfigServidor &config)
{
    QStringList removidos;
    // Server locations are passed over, since the leftovers looked for are files on this machine.
    for (const QString &local : {config.BancoSaude, config.BancoLog, config.BancoFotos, config.BancoRelatorios})
        if (Local(local))
            removidos += fb::removeAbandonedBuilds(local);
    return removidos;
}
