/*
 * Encodes a job into one command-line argument, runs the report program or the converter with it,
 * and hands back the outcome. getSrvReports and getTorvix both go through Executa, which picks the
 * file with ArquivoParaExecutar, runs it with runProgramWithPipe and logs a start that failed or a
 * run that was killed. On failure the first throws ESrvReports and the second leaves an empty
 * result. The version reader is the one piece of shared state, so DefineLeitorVersao has to be
 * called before a run that needs a versioned copy.
 */
#include "reports/clSrvReports.h"

#include "core/routines/ECripto.h"
#include "core/routines/u_texto.h"
#include "reports/u_config_programas.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QUuid>

#include <atomic>
#include <climits>

namespace {

Q_LOGGING_CATEGORY(logProgramas, "bancosangue.programas")

QString SemVersao(const QString &)
{
    return {};
}

// Atomic because one thread may replace the reader while another is running a program. It is never
// null, so it can be called unchecked.
std::atomic<TclRep::TLeitorVersao> leitorVersao{&SemVersao};

// Blanks and control characters off both ends, as the converter pads its answer.
QString AparaControles(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

void Acrescenta(QByteArray &saida, const QByteArray &lido, qint64 limite)
{
    // With a cap of 10, 8 bytes held and 5 read, 2 are kept and 3 dropped.
    const qint64 cabe = limite - saida.size();
    if (cabe > 0)
        saida.append(lido.left(cabe));
}

// Reads until the program ends or the deadline passes; what goes past the cap is read
// and dropped, so a talkative program never blocks on a full pipe.
TExecucaoPrograma Aguarda(QProcess &processo, const QDeadlineTimer &prazo, qint64 limite)
{
    QByteArray saida;
    while (processo.state() != QProcess::NotRunning) {
        if (prazo.hasExpired()) {
            processo.kill();
            // This wait has no limit: the process must be gone before its QProcess is destroyed.
            // What it wrote is discarded.
            processo.waitForFinished(-1);
            return {TSituacaoPrograma::TempoEsgotado, {}};
        }
        const int restante = int(qMin<qint64>(prazo.remainingTime(), INT_MAX));
        // A false answer with the program still running can mean that it closed its output;
        // waiting for its end then keeps the loop from spinning.
        if (processo.waitForReadyRead(restante))
            Acrescenta(saida, processo.readAll(), limite);
        else if (processo.state() != QProcess::NotRunning)
            processo.waitForFinished(int(qMin<qint64>(prazo.remainingTime(), INT_MAX)));
    }
    Acrescenta(saida, processo.readAll(), limite);
    // Decoded once at the end, so a character split between two reads stays whole. Concluido says
    // only that the program ended; its exit code is not looked at.
    return {TSituacaoPrograma::Concluido, QString::fromUtf8(saida)};
}

QString NomeVersionado(const QString &arquivo, const QString &digitos)
{
    // "a.b.exe" with the digits 12 gives "a.b12.exe", and "prog" gives "prog12".
    const QFileInfo info(arquivo);
    const QString sufixo = info.suffix();
    return info.completeBaseName() + digitos + (sufixo.isEmpty() ? QString() : u'.' + sufixo);
}

TExecucaoPrograma Executa(const TConfigProgramas &config, const QString &arquivo, const QString &argumento,
                          bool esperar)
{
    // The default result is NaoIniciado, so an unset folder or file name reads like a failed
    // start, but without a log line.
    if (config.Pasta.isEmpty() || arquivo.isEmpty())
        return {};
    const QString programa = TclRep::ArquivoParaExecutar(config.Pasta, arquivo);
    TExecucaoPrograma execucao = TclRep::runProgramWithPipe(programa, argumento, config.Pasta, esperar);
    if (execucao.Situacao == TSituacaoPrograma::NaoIniciado)
        qCWarning(logProgramas).noquote() << "Programa não iniciado:" << programa;
    else if (execucao.Situacao == TSituacaoPrograma::TempoEsgotado)
        qCWarning(logProgramas).noquote()
            << "Programa interrompido no tempo limite de" << config.TempoLimiteMs << "ms:" << programa;
    return execucao;
}

} // namespace

QString TclRep::getTipo(_torvix Tipo)
{
    switch (Tipo) {
    case _torvix::DOC: return QStringLiteral("DOC");
    case _torvix::XLS: return QStringLiteral("XLS");
    case _torvix::TXT: return QStringLiteral("TXT");
    case _torvix::HTML: return QStringLiteral("HTML");
    case _torvix::PDF: return QStringLiteral("PDF");
    case _torvix::MERGE: return QStringLiteral("MERGE");
    case _torvix::COMPRESS: return QStringLiteral("COMPRESS");
    }
    return {};
}

QString TclRep::ArgumentoRelatorio(const TJsonTrabalho &Parametros, const QString &Chave)
{
    return TEvCriptografa(Chave).TextToCriptoHex(Parametros.Texto());
}

QString TclRep::ArgumentoConversor(const TJsonTrabalho &Parametros, const QString &Chave)
{
    return scrambleParamsHex(Parametros.Texto(), Chave);
}

QString TclRep::getSrvReports(TJsonTrabalho Parametros, bool Esperar)
{
    const QString nome = QStringLiteral("ProtocoloImpressao");
    QString protocolo = Parametros.Valor(nome);
    // Results are told apart by protocol: without one, a session could be shown the
    // row of an earlier job, or another session's of the same login.
    if (protocolo.isEmpty()) {
        protocolo = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Parametros is a copy, so the caller learns a new protocol only from the return value. It
        // has to go in before the job is encoded below.
        Parametros.DefineTextoNoInicio(nome, protocolo);
    }
    const TConfigProgramas config = ConfigProgramas();
    const QString argumento = ArgumentoRelatorio(Parametros, config.ChaveRelatorio);
    switch (Executa(config, config.ArquivoRelatorios, argumento, Esperar).Situacao) {
    case TSituacaoPrograma::NaoIniciado:
        throw ESrvReports(QStringLiteral("Não foi possível iniciar o programa de relatórios."));
    case TSituacaoPrograma::TempoEsgotado:
        throw ESrvReports(QStringLiteral("O programa de relatórios não respondeu a tempo."));
    case TSituacaoPrograma::Concluido:
    // In the background the program may still be working when the protocol is returned, so its
    // result row may not exist yet.
    case TSituacaoPrograma::EmSegundoPlano: break;
    }
    return protocolo;
}

void TclRep::getTorvix(const TJsonTrabalho &Parametros, QString &Resultado, bool Esperar)
{
    Resultado.clear();
    const TConfigProgramas config = ConfigProgramas();
    if (!config.ConversorConfigurado())
        return;
    const TExecucaoPrograma execucao =
        Executa(config, config.ArquivoConversor, ArgumentoConversor(Parametros, config.ChaveConversor), Esperar);
    // Saida is filled only for Concluido; a run without waiting, a failed start and a time-out all
    // give an empty Resultado.
    const QString resposta = AparaControles(execucao.Saida);
    // "Ok: gerado" becomes "OK", while "Erro 5" is returned as it came.
    Resultado =
        resposta.left(2).compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0 ? QStringLiteral("OK") : resposta;
}

TExecucaoPrograma TclRep::runProgramWithPipe(const QString &Programa, const QString &Argumento, const QString &Pasta,
                                             bool Esperar)
{
    if (!Esperar) {
        QProcess processo;
        processo.setProgram(Programa);
        processo.setArguments({Argumento});
        processo.setWorkingDirectory(Pasta);
        // No one reads a detached program, so its three channels go to the null device; the time
        // limit does not apply to it either.
        processo.setStandardInputFile(QProcess::nullDevice());
        processo.setStandardOutputFile(QProcess::nullDevice());
        processo.setStandardErrorFile(QProcess::nullDevice());
        return {processo.startDetached() ? TSituacaoPrograma::EmSegundoPlano : TSituacaoPrograma::NaoIniciado, {}};
    }
    const TConfigProgramas config = ConfigProgramas();
    // The clock starts before the program does, so a slow start uses up the same limit as the run.
    const QDeadlineTimer prazo(config.TempoLimiteMs);
    QProcess processo;
    processo.setProgram(Programa);
    processo.setArguments({Argumento});
    processo.setWorkingDirectory(Pasta);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // A program that reads its input gets end of file at once instead of waiting until the time
    // limit.
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.start(QIODevice::ReadOnly);
    if (!processo.waitForStarted(int(qMin<qint64>(prazo.remainingTime(), INT_MAX)))) {
        if (processo.error() == QProcess::FailedToStart)
            return {};
        // Still starting when the time ran out: it counts against the same limit.
        processo.kill();
        processo.waitForFinished(-1);
        return {TSituacaoPrograma::TempoEsgotado, {}};
    }
    return Aguarda(processo, prazo, config.LimiteSaida);
}

QString TclRep::scrambleParamsHex(const QString &Texto, const QString &Chave)
{
    if (Chave.isEmpty())
        return {};
    QString hex;
    hex.reserve(Texto.size() * 2);
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        // 'A' (41) under the key character 'k' (6B) gives "2A"; two equal characters give "00".
        const uint codigo = Texto.at(i).unicode() ^ Chave.at(i % Chave.size()).unicode();
        hex += QStringLiteral("%1").arg(codigo, 2, 16, QLatin1Char('0')).toUpper();
    }
    return hex;
}

QString TclRep::ArquivoParaExecutar(const QString &Pasta, const QString &Arquivo)
{
    const QDir pasta(Pasta);
    const QString original = pasta.filePath(Arquivo);
    const QString digitos = ApenasDigitos(leitorVersao.load()(original));
    if (digitos.isEmpty())
        return original;
    const QString copia = pasta.filePath(NomeVersionado(Arquivo, digitos));
    if (QFileInfo::exists(copia))
        return copia;
    // The unique part keeps the copies of two sessions apart while both are being written.
    const QString temporario = copia + QStringLiteral(".copiando-") + QUuid::createUuid().toString(QUuid::Id128);
    // The rename does not replace an existing file: when another session finished its
    // copy first, that one is used and ours is dropped.
    if (!QFile::copy(original, temporario) || !QFile::rename(temporario, copia))
        QFile::remove(temporario);
    // Returned even when the copy failed; if no other session made the file either, the start then
    // reports NaoIniciado.
    return copia;
}

void TclRep::DefineLeitorVersao(TLeitorVersao leitor)
{
    // A null reader restores the default, which keeps leitorVersao callable.
    leitorVersao = leitor ? leitor : &SemVersao;
}
