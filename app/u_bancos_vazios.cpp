/*
 * Creates the databases of the settings that do not exist yet, without demo rows, and reports each
 * one as created or found. The list comes from BancosDaInstalacao; a server location is built over
 * a connection, a local one as a file. Both ways end with ConcedeAcesso and undo the new database
 * if a later step fails, because a half-made one would count as existing on the next run and be
 * skipped.
 */
#include "app/u_bancos_vazios.h"

#include "app/u_bancos_instalacao.h"
#include "app/u_config_servidor.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/database_file.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// An unreadable script becomes an fb::Error, so ConstroiNoServidor treats it like a failed
// statement and drops the database.
QString LeScript(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw fb::Error::usage(QStringLiteral("Não foi possível ler %1").arg(arquivo));
    return QString::fromUtf8(f.readAll());
}

// Whether the database answers the administrator; a missing file says no, anything else
// (a server that does not answer, a wrong password) is an error to show, not a database to
// make.
bool Existe(const TConfigServidor &config, const QString &local)
{
    if (!fb::Location::parse(local).isRemote())
        return QFileInfo::exists(local);
    try {
        // Connecting is the whole test; the connection ends with this block.
        fb::Connection conexao(config.ConexaoAdministrador(local));
        return true;
    } catch (const fb::Error &e) {
        if (e.isMissingDatabase())
            return false;
        throw;
    }
}

// The sessions' login in the server's users, made when missing. Its name is checked as an
// SQL identifier and its password written as a literal with its quotes doubled: neither can
// change the statement.
void CriaLogin(fb::Connection &administrador, const fb::ConnectionParams &login)
{
    if (login.user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0)
        return;
    // A letter and up to 30 more characters: BS_APP1 passes, while 1APP and a name of 32 letters
    // are refused.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!identificador.match(login.user).hasMatch())
        throw fb::Error::usage(QStringLiteral("Usuário de banco inválido nas configurações: \"%1\"").arg(login.user));
    if (login.password.isEmpty())
        throw fb::Error::usage(QStringLiteral("Falta a senha do usuário de banco %1 nas configurações.").arg(login.user));
    // CREATE USER below gets the name without quotes, which Firebird stores in upper case, so
    // bs_app has to be looked up as BS_APP.
    fb::Statement existe(administrador, QStringLiteral("SELECT 1 FROM SEC$USERS WHERE SEC$USER_NAME = UPPER(:U)"));
    existe.setParam(QStringLiteral("U"), login.user);
    existe.execute();
    const bool ha = existe.next();
    existe.close();
    // A user that exists keeps its present password; the one in the settings is not applied to it.
    if (ha)
        return;
    // The password it's is written as 'it''s'. Both values go into a single arg call, so a %1
    // inside the password stays as it is instead of being replaced by the name.
    fb::Statement cria(administrador, QStringLiteral("CREATE USER %1 PASSWORD '%2'")
                                          .arg(login.user, QString(login.password).replace(u'\'', QStringLiteral("''"))));
    cria.execute();
}

// Creates the database on its server and runs the scripts; a failure drops what was made.
void ConstroiNoServidor(const TConfigServidor &config, const TBancoInstalacao &banco)
{
    // Outside the try block, so a failed creation does not lead to dropDatabase.
    fb::Connection::createDatabase(config.ConexaoAdministrador(banco.local));
    fb::Connection conexao(config.ConexaoAdministrador(banco.local));
    try {
        for (const QString &script : banco.scripts) {
            try {
                fb::executeScript(conexao, LeScript(script));
            } catch (const fb::Error &e) {
                // The error is rebuilt with the same kind and codes, so callers can still test
                // them, and the script's path is added to the message.
                throw fb::Error(e.kind(), e.gdsCodes(), e.sqlCode(), e.sqlState(),
                                e.message() + QStringLiteral("\nem %1").arg(script));
            }
        }
        // The login must exist before ConcedeAcesso can grant it rights.
        CriaLogin(conexao, banco.login);
        conexao.close();
        ConcedeAcesso(config, banco.local, banco.login.user);
    } catch (...) {
        // Dropping needs an open connection, and this one is already closed when it was
        // ConcedeAcesso that failed.
        if (!conexao.isOpen())
            conexao.open(config.ConexaoAdministrador(banco.local));
        conexao.dropDatabase();
        throw;
    }
}

// No user is created for a local file; the login is just granted its rights.
void ConstroiLocal(const TConfigServidor &config, const TBancoInstalacao &banco)
{
    if (!QDir().mkpath(QFileInfo(banco.local).absolutePath()))
        throw fb::Error::usage(QStringLiteral("Não foi possível criar a pasta de %1").arg(banco.local));
    fb::buildDatabaseFile(banco.local, config.ConexaoAdministrador(banco.local), banco.scripts);
    try {
        ConcedeAcesso(config, banco.local, banco.login.user);
    } catch (...) {
        QFile::remove(banco.local);
        throw;
    }
}

} // namespace

void CriaBancosVazios(const TConfigServidor &config, const TAvisoCriacao &aoCriar, const TAvisoExistente &aoEncontrar)
{
    for (const TBancoInstalacao &banco : BancosDaInstalacao(config, TConteudoBancos::Vazio)) {
        // A database the settings leave empty is not part of this installation and is reported to
        // neither callback.
        if (banco.local.isEmpty())
            continue;
        if (Existe(config, banco.local)) {
            if (aoEncontrar)
                aoEncontrar(banco.local);
            continue;
        }
        if (banco.scripts.isEmpty())
            throw fb::Error::usage(
                QStringLiteral("Nenhum script para criar %1 em %2").arg(banco.local, config.PastaScripts));
        if (aoCriar)
            aoCriar(banco.local, banco.scripts.size());
        if (fb::Location::parse(banco.local).isRemote())
            ConstroiNoServidor(config, banco);
        else
            ConstroiLocal(config, banco);
    }
}
