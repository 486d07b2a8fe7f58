/*
 * Runs the fake register as a child process and talks to it through its standard streams. The
 * constructor prepares the certificates, starts the process and returns only when both ports are
 * known. From then on leSaida is the single reader of the child's output: it sorts each line into
 * ports, requests or acknowledged faults, and falha and pedidos call it before they look at those
 * members. The credential and certificate getters read files in the temporary folder instead.
 */
#include "servico_cadsus_falso.h"

#include "servico_cep_falso.h"
#include "wait_until.h"

#include <QFile>

#include <stdexcept>

namespace testsupport {

ServicoCadsusFalso::ServicoCadsusFalso()
{
    const QString pasta = m_pasta.filePath(QStringLiteral("ca"));
    ServicoCepFalso::criaAutoridade(pasta);
    QProcess certificados;
    certificados.start(QStringLiteral("bash"), {QStringLiteral(BS_CERTIFICADOS_CADSUS), pasta});
    if (!certificados.waitForFinished(120000) || certificados.exitCode() != 0)
        throw std::runtime_error("certificados_cadsus.sh falhou: " + certificados.readAllStandardError().toStdString());
    // Only standard output is parsed; the child's error messages go straight to the test's own
    // error stream.
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral(BS_FAKE_CADSUS),
                     {QStringLiteral("--certificado"), pasta + QStringLiteral("/servidor.pem"),
                      QStringLiteral("--chave"), pasta + QStringLiteral("/servidor.key"), QStringLiteral("--ca"),
                      pasta + QStringLiteral("/ca.pem"), QStringLiteral("--respostas"),
                      QStringLiteral(BS_SOURCE_DIR "/tests/patients/cadsus"), QStringLiteral("--credenciais"),
                      pasta + QStringLiteral("/credenciais.txt")});
    if (!m_processo.waitForStarted(30000))
        throw std::runtime_error("fake_cadsus não iniciou");
    // Polling also stops when the process exits, so a failed start is reported at once instead of
    // using up the time limit. The child prints the token port last, so a nonzero m_portaToken
    // means both have arrived.
    if (!waitUntil([this] {
            leSaida();
            return (m_porta > 0 && m_portaToken > 0) || m_processo.state() == QProcess::NotRunning;
        }) ||
        m_portaToken == 0)
        throw std::runtime_error("fake_cadsus não informou as portas");
}

ServicoCadsusFalso::~ServicoCadsusFalso()
{
    // Closing its input does not end the fake, so it is killed, then waited for so that the
    // process is gone before its QProcess is destroyed.
    m_processo.kill();
    m_processo.waitForFinished(30000);
}

void ServicoCadsusFalso::leSaida()
{
    // A zero timeout collects what has already arrived without blocking, and works with no event
    // loop running.
    m_processo.waitForReadyRead(0);
    m_saida += m_processo.readAllStandardOutput();
    qsizetype fim;
    // Only complete lines are taken; a partial last line stays in m_saida for the next call. The
    // child sends "pedido" before its "cabecalhos" and "corpo", so those two fill in the newest
    // request.
    while ((fim = m_saida.indexOf('\n')) >= 0) {
        const QByteArray linha = m_saida.left(fim);
        m_saida.remove(0, fim + 1);
        if (linha.startsWith("porta-token "))
            m_portaToken = linha.mid(12).toInt();
        else if (linha.startsWith("porta "))
            m_porta = linha.mid(6).toInt();
        else if (linha.startsWith("pedido "))
            m_pedidos.append({QString::fromUtf8(linha.mid(7)), {}, {}});
        else if (linha.startsWith("cabecalhos ") && !m_pedidos.isEmpty())
            m_pedidos.last().cabecalhos = QString::fromUtf8(QByteArray::fromBase64(linha.mid(11)));
        else if (linha.startsWith("corpo ") && !m_pedidos.isEmpty())
            m_pedidos.last().corpo = QByteArray::fromBase64(linha.mid(6));
        else if (linha.startsWith("falha "))
            m_confirmados << QString::fromUtf8(linha);
    }
}

QString ServicoCadsusFalso::endereco() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_porta);
}

QString ServicoCadsusFalso::enderecoToken() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_portaToken);
}

QString ServicoCadsusFalso::arquivo(const QString &nome) const
{
    return m_pasta.filePath(QStringLiteral("ca/") + nome);
}

QString ServicoCadsusFalso::arquivoCA() const
{
    return arquivo(QStringLiteral("ca.pem"));
}

QString ServicoCadsusFalso::usuario() const
{
    QFile f(arquivo(QStringLiteral("credenciais.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
}

QString ServicoCadsusFalso::senha() const
{
    QFile f(arquivo(QStringLiteral("credenciais.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The first line holds the user name; the password is the second.
    f.readLine();
    return QString::fromUtf8(f.readLine()).trimmed();
}

QByteArray ServicoCadsusFalso::pfx(const QString &nome) const
{
    QFile f(arquivo(nome + QStringLiteral(".pfx")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString ServicoCadsusFalso::senhaPfx() const
{
    // Unlike the other text getters, this one does not trim: the file's content is the password
    // exactly as stored.
    QFile f(arquivo(QStringLiteral("senha.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString ServicoCadsusFalso::impressao(const QString &nome) const
{
    QFile f(arquivo(nome + QStringLiteral(".id")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// The fake stores and echoes whatever follows "falha ", and a word it does not know behaves like
// "nenhuma", so a misspelled type still returns true.
bool ServicoCadsusFalso::falha(const QString &tipo)
{
    const QString comando = QStringLiteral("falha ") + tipo;
    m_processo.write((comando + u'\n').toUtf8());
    return waitUntil([&] {
        leSaida();
        return m_confirmados.contains(comando);
    });
}

QList<ServicoCadsusFalso::Pedido> ServicoCadsusFalso::pedidos()
{
    // The fake flushes a request's lines before it writes the reply, so they are already in the
    // pipe once a client has its answer.
    leSaida();
    return m_pedidos;
}

} // namespace testsupport
