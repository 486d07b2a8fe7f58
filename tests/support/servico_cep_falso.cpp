/*
 * Runs the fake service as a child process and learns about it from lines on its standard output.
 * Construction makes the certificates, starts the process and waits for its port; afterwards the
 * request list grows only when pedidos() or esperaPedido() drains that output through leSaida().
 */
#include "servico_cep_falso.h"

#include "wait_until.h"

#include <stdexcept>

namespace testsupport {

void ServicoCepFalso::criaAutoridade(const QString &pasta)
{
    QProcess ca;
    ca.start(QStringLiteral("bash"), {QStringLiteral(BS_CA_TESTE), pasta});
    if (!ca.waitForFinished(60000) || ca.exitCode() != 0)
        throw std::runtime_error("ca_teste.sh falhou: " + ca.readAllStandardError().toStdString());
}

ServicoCepFalso::ServicoCepFalso()
{
    const QString pasta = m_pasta.filePath(QStringLiteral("ca"));
    criaAutoridade(pasta);
    m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo.start(QStringLiteral(BS_FAKE_CEP),
                     {QStringLiteral("--certificado"), pasta + QStringLiteral("/servidor.pem"), QStringLiteral("--chave"),
                      pasta + QStringLiteral("/servidor.key")});
    if (!m_processo.waitForStarted(30000))
        throw std::runtime_error("fake_cep não iniciou");
    // The wait also ends when the process dies, so an early exit fails at once instead of using up
    // the limit; the port still being 0 tells that case apart.
    if (!waitUntil([this] {
            leSaida();
            return m_porta > 0 || m_processo.state() == QProcess::NotRunning;
        }) ||
        m_porta == 0)
        throw std::runtime_error("fake_cep não informou a porta");
}

ServicoCepFalso::~ServicoCepFalso()
{
    m_processo.kill();
    m_processo.waitForFinished(30000);
}

void ServicoCepFalso::leSaida()
{
    // A zero timeout polls the pipe without blocking, even where no event loop runs.
    m_processo.waitForReadyRead(0);
    m_saida += m_processo.readAllStandardOutput();
    qsizetype fim;
    // Only whole lines are taken: "porta 4321\nped" sets the port to 4321 and keeps "ped" for the
    // next call.
    while ((fim = m_saida.indexOf('\n')) >= 0) {
        const QString linha = QString::fromUtf8(m_saida.left(fim));
        m_saida.remove(0, fim + 1);
        if (linha.startsWith(QLatin1String("porta ")))
            m_porta = linha.mid(6).toInt();
        else if (linha.startsWith(QLatin1String("pedido ")))
            m_pedidos << linha.mid(7);
    }
}

QString ServicoCepFalso::endereco() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_porta);
}

QString ServicoCepFalso::arquivoCA() const
{
    return m_pasta.filePath(QStringLiteral("ca/ca.pem"));
}

QStringList ServicoCepFalso::pedidos()
{
    leSaida();
    return m_pedidos;
}

bool ServicoCepFalso::esperaPedido(const QString &caminho)
{
    // A path that arrived before the call counts too, as the list is never cleared.
    return waitUntil([&] { return pedidos().contains(caminho); });
}

} // namespace testsupport
