/*
 * Looks up a postal code with one HTTP GET and returns the raw answer line, leaving its fields to
 * the caller. LeIni checks the settings, DefineConfigCep stores them for the process, and
 * ConsultaServicoCep takes a copy for each request. Both refused input and failed requests surface
 * as EServicoCep.
 */
#include "patients/u_servico_cep.h"

#include "core/routines/u_ini.h"
#include "core/routines/u_troca_http.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString secao = QStringLiteral("CEP");

// Guards configuracao, which every session reads.
QMutex trava;
TConfigCep configuracao;

qint64 Positivo(const TArquivoIni &ini, const QString &chave, qint64 padrao, qint64 maximo)
{
    // Blank means the default. "0", "-5", "10s" or a number above maximo throws, quoting the text
    // found.
    const QString texto = ini.Valor(secao, chave).trimmed();
    if (texto.isEmpty())
        return padrao;
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    if (!ok || valor <= 0 || valor > maximo)
        throw EConfigCep(QStringLiteral("%1 da seção [%2] deve ser um número inteiro positivo até %3; está \"%4\".")
                             .arg(chave, secao)
                             .arg(maximo)
                             .arg(texto));
    return valor;
}

} // namespace

TConfigCep TConfigCep::LeIni(const TArquivoIni &ini, const QString &pastaBase)
{
    TConfigCep c;
    c.EnderecoBase = ini.Valor(secao, QStringLiteral("EnderecoBase")).trimmed();
    // Removes every trailing slash, so that appending "/ws/" leaves exactly one between base and
    // path.
    while (c.EnderecoBase.endsWith(u'/'))
        c.EnderecoBase.chop(1);
    // An empty base is accepted here; it surfaces only when a lookup is attempted.
    if (!c.EnderecoBase.isEmpty()) {
        const QString problema = ProblemaEnderecoServico(c.EnderecoBase, QStringLiteral("do serviço de CEP"));
        if (!problema.isEmpty())
            throw EConfigCep(problema);
    }
    const QString ca = ini.Valor(secao, QStringLiteral("ArquivoCA")).trimmed();
    // A relative path is resolved against pastaBase, not the working directory; an absolute one is
    // kept.
    if (!ca.isEmpty())
        c.ArquivoCA = QDir::cleanPath(QDir(pastaBase).absoluteFilePath(ca));
    // The maximum of 600000 keeps the cast to int lossless.
    c.TempoLimiteMs = int(Positivo(ini, QStringLiteral("TempoLimiteMs"), c.TempoLimiteMs, 600000));
    c.TamanhoMaximoResposta =
        Positivo(ini, QStringLiteral("TamanhoMaximoResposta"), c.TamanhoMaximoResposta, 1024 * 1024);
    return c;
}

void DefineConfigCep(const TConfigCep &config)
{
    QMutexLocker bloqueio(&trava);
    configuracao = config;
}

TConfigCep ConfigCep()
{
    QMutexLocker bloqueio(&trava);
    // Returns a copy, so the lock is not held while a lookup waits for the service.
    return configuracao;
}

QString ConsultaServicoCep(const QString &Digitos)
{
    // The pattern is anchored at both ends: "12345-678" and nine digits are both refused. Only
    // digits therefore reach the address, and they need no escaping.
    static const QRegularExpression oito(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{8}")));
    if (!oito.match(Digitos).hasMatch())
        throw EServicoCep(QStringLiteral("O CEP deve ter oito dígitos."));
    const TConfigCep config = ConfigCep();
    if (config.EnderecoBase.isEmpty())
        throw EServicoCep(QStringLiteral("O serviço de CEP não está configurado."));
    TPedidoHttp pedido;
    pedido.Endereco = QUrl(config.EnderecoBase + QStringLiteral("/ws/") + Digitos + QStringLiteral("/piped/"));
    pedido.TempoLimiteMs = config.TempoLimiteMs;
    pedido.ArquivoCA = config.ArquivoCA;
    pedido.TamanhoMaximo = config.TamanhoMaximoResposta;
    try {
        const TRespostaHttp resposta = TrocaHttp(pedido);
        // This exception is not an ETrocaHttp, so it leaves the try unchanged.
        if (resposta.Status != 200)
            throw EServicoCep(QStringLiteral("O serviço de CEP respondeu com o status %1.").arg(resposta.Status));
        return QString::fromUtf8(resposta.Corpo).trimmed();
    } catch (const ETrocaHttp &e) {
        throw EServicoCep(e.mensagem());
    }
}
