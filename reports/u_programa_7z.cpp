/*
 * Runs the configured 7-Zip program and tells the outcome in a TExecucao7z. One deadline, set just
 * before the start, covers starting, reading and waiting. The loop gathers output until the
 * program ends, the time runs out or the output passes the cap; in the last two cases the program
 * is killed.
 */
#include "reports/u_programa_7z.h"

#include "reports/u_config_layout.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <climits>

namespace {

// QProcess takes its waits as int milliseconds and reads -1 as no limit, so the 64-bit rest is
// held between 0 and INT_MAX.
int Restante(const QDeadlineTimer &prazo)
{
    return int(std::clamp<qint64>(prazo.remainingTime(), 0, INT_MAX));
}

} // namespace

TExecucao7z Executa7z(const TConfigLayout &config, const QStringList &argumentos, const QString &senha,
                      qint64 limiteSaida)
{
    TExecucao7z r;
    QProcess processo;
    processo.setProgram(config.Programa7z);
    // Switches first: messages to standard output, no progress, names in UTF-8.
    processo.setArguments(QStringList{QStringLiteral("-bse1"), QStringLiteral("-bsp0"), QStringLiteral("-sccUTF-8")} +
                          argumentos);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    processo.setProcessEnvironment(ambiente);
    processo.setStandardErrorFile(QProcess::nullDevice());

    QDeadlineTimer prazo(config.TempoLimite);
    processo.start();
    if (!processo.waitForStarted(Restante(prazo))) {
        r.Erro =
            QStringLiteral("o programa %1 não pôde ser iniciado: %2").arg(config.Programa7z, processo.errorString());
        return r;
    }
    r.Iniciada = true;
    if (!senha.isEmpty())
        processo.write((senha + u'\n').toUtf8());
    // The program now sees the end of its input, so a prompt without a password to read does not
    // wait for more.
    processo.closeWriteChannel();

    while (processo.state() != QProcess::NotRunning) {
        if (prazo.hasExpired()) {
            r.TempoEsgotado = true;
            break;
        }
        if (!processo.waitForReadyRead(Restante(prazo)))
            processo.waitForFinished(Restante(prazo)); // output closed: wait for the end
        // The size is tested after the append, so Saida can be longer than limiteSaida when the
        // loop stops.
        r.Saida += processo.readAllStandardOutput();
        if (r.Saida.size() > limiteSaida) {
            r.SaidaExcedida = true;
            break;
        }
    }
    if (processo.state() != QProcess::NotRunning) {
        processo.kill();
        processo.waitForFinished();
    }
    // Picks up what was still buffered when the program ended or was killed.
    r.Saida += processo.readAllStandardOutput();

    // The two forced stops are tested first: a killed program also ends abnormally, and the exit
    // code would hide the real reason.
    if (r.TempoEsgotado)
        r.Erro = QStringLiteral("o programa %1 passou do tempo limite e foi interrompido").arg(config.Programa7z);
    else if (r.SaidaExcedida)
        r.Erro = QStringLiteral("o programa %1 escreveu mais que %2 bytes e foi interrompido")
                     .arg(config.Programa7z)
                     .arg(limiteSaida);
    else if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        r.Erro = QStringLiteral("o programa %1 terminou com o código %2: %3")
                     .arg(config.Programa7z)
                     .arg(processo.exitCode())
                     .arg(QString::fromUtf8(r.Saida.right(400)).simplified());
    else
        r.Concluida = true;
    return r;
}
