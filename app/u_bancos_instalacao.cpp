/*
 * Turns the settings into a list of databases, each with its location, the script files that build
 * it and the login its sessions use, and grants such a login its rights. Making the list opens and
 * creates no database; that is left to the caller. The grant connects as administrator, so the
 * database must exist by then.
 */
#include "app/u_bancos_instalacao.h"

#include "app/u_config_servidor.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/database_file.h"
#include "platform/firebird/error.h"
#include "platform/firebird/grants.h"

#include <QDir>

QList<TBancoInstalacao> BancosDaInstalacao(const TConfigServidor &config, TConteudoBancos conteudo)
{
    const QDir scripts(config.PastaScripts);
    const auto pasta = [&](const char *nome) { return fb::scriptFilesIn(scripts.filePath(QLatin1String(nome))); };
    const bool demo = conteudo == TConteudoBancos::Demonstracao;
    const auto login = [](const QString &local, const TLoginBanco &l) {
        fb::ConnectionParams p;
        p.location = local;
        p.user = l.Usuario;
        p.password = l.Senha;
        return p;
    };
    // Scripts are joined in the order they are meant to run: Vazio gives the health files and then
    // the reference files, and Demonstracao puts the demo files after those.
    return {
        {config.BancoSaude, pasta("health") + pasta("reference") + (demo ? pasta("demo") : QStringList()),
         config.ConexaoSistema(config.BancoSaude)},
        {config.BancoLog, pasta("log"), login(config.BancoLog, config.LoginLog)},
        {config.BancoFotos, pasta("photos") + (demo ? pasta("demo-photos") : QStringList()),
         login(config.BancoFotos, config.LoginFotos)},
        {config.BancoRelatorios, pasta("reports"), login(config.BancoRelatorios, config.LoginRelatorios)},
    };
}

void ConcedeAcesso(const TConfigServidor &config, const QString &local, const QString &usuario)
{
    if (usuario.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0)
        return;
    fb::Connection conexao(config.ConexaoAdministrador(local));
    try {
        fb::grantWorkingRights(conexao, usuario);
    } catch (const fb::Error &e) {
        // A Usage error is replaced by one that quotes the name from the settings; other kinds
        // pass through unchanged.
        if (e.kind() == fb::Error::Kind::Usage)
            throw fb::Error::usage(QStringLiteral("Usuário de banco inválido nas configurações: \"%1\"").arg(usuario));
        throw;
    }
}
