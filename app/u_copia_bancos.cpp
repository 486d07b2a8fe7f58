/*
 * Runs gbak once for each configured database, one after the other, and returns the files written.
 * CopiaBancos makes the folder and takes one time stamp for the whole run, then hands each
 * location to Copia. An error from Copia leaves the loop at once: the later databases are not
 * tried and the caller gets no list.
 */
#include "app/u_copia_bancos.h"

#include "app/u_config_servidor.h"
#include "platform/firebird/error.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

namespace {

// A copy of a busy database takes its time; an hour is far beyond a municipality's.
constexpr int limiteMs = 60 * 60 * 1000;

void Copia(const TConfigServidor &config, const QString &local, const QString &arquivo)
{
    const QString parcial = arquivo + QStringLiteral(".parcial");
    QFile::remove(parcial);
    QProcess gbak;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), config.SenhaSYSDBA);
    // A local database file shares the server's lock folder (see fb::useLockFolder).
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), QDir(config.PastaDados).filePath(QStringLiteral("firebird-lock")));
    gbak.setProcessEnvironment(ambiente);
    // gbak's error text joins its normal output, so the message thrown below can quote it.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    // -g: no garbage collection on the way, so the copy does not slow the sessions.
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-g"), local, parcial});
    const bool terminou = gbak.waitForStarted(limiteMs) && gbak.waitForFinished(limiteMs);
    const QString saida = QString::fromLocal8Bit(gbak.readAll()).trimmed();
    if (!terminou || gbak.exitStatus() != QProcess::NormalExit || gbak.exitCode() != 0) {
        // After a timeout gbak is still running: it must end before its partial file is removed.
        gbak.kill();
        gbak.waitForFinished();
        QFile::remove(parcial);
        throw fb::Error::usage(QStringLiteral("A cópia de %1 falhou: %2")
                                   .arg(local, saida.isEmpty() ? gbak.errorString() : saida));
    }
    // QFile::rename does not overwrite: when the final name exists already, that copy stays and
    // this one is dropped with an error.
    if (!QFile::rename(parcial, arquivo)) {
        QFile::remove(parcial);
        throw fb::Error::usage(QStringLiteral("Não foi possível gravar %1").arg(arquivo));
    }
}

} // namespace

QStringList CopiaBancos(const TConfigServidor &config, const QString &pasta, const QDateTime &momento,
                        const TAvisoCopia &aoCopiar)
{
    // The copies hold the patients' data: only their owner reads them.
    ::umask(077);
    // Made after the umask, so new folders are closed to others too; a folder that exists already
    // keeps its mode.
    if (!QDir().mkpath(pasta))
        throw fb::Error::usage(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    // 5 March 2026, 14:07:09 gives "20260305-140709", hence "saude-20260305-140709.fbk".
    const QString quando = momento.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const struct {
        const char *nome;
        QString local;
    } bancos[] = {
        {"saude", config.BancoSaude},
        {"log", config.BancoLog},
        {"fotos", config.BancoFotos},
        {"relatorios", config.BancoRelatorios},
    };
    QStringList feitos;
    for (const auto &banco : bancos) {
        // A database without a location is skipped, so the list may hold fewer than four files.
        if (banco.local.isEmpty())
            continue;
        const QString arquivo =
            QDir(pasta).filePath(QStringLiteral("%1-%2.fbk").arg(QLatin1String(banco.nome), quando));
        if (aoCopiar)
            aoCopiar(banco.local, arquivo);
        Copia(config, banco.local, arquivo);
        feitos.append(arquivo);
    }
    return feitos;
}
