#include "patients/u_servico_cep.h"

#include "core/routines/u_ini.h"
#include "core/routines/u_troca_http.h"

#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString secao = QStringLiteral("CEP");

QMutex trava;
TConfigCep configuracao;

} // namespace

TConfigCep TConfigCep::LeIni(const TArquivoIni &ini, const QString &pastaBase)
{
    TConfigCep c;
    QString erro;
    c.EnderecoBase =
        EnderecoServico(ini.Valor(secao, QStringLiteral("EnderecoBase")), QStringLiteral("do serviço de CEP"), erro);
    c.ArquivoCA = CaminhoIni(ini, secao, QStringLiteral("ArquivoCA"), pastaBase);
    c.TempoLimiteMs =
        int(InteiroPositivoIni(ini, secao, QStringLiteral("TempoLimiteMs"), c.TempoLimiteMs, 600000, erro));
    c.TamanhoMaximoResposta = InteiroPositivoIni(ini, secao, QStringLiteral("TamanhoMaximoResposta"),
                                                 c.TamanhoMaximoResposta, 1024 * 1024, erro);
    if (!erro.isEmpty())
        throw EConfigCep(erro);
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
    return configuracao;
}

QString ConsultaServicoCep(const QString &Digitos)
{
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
        if (resposta.Status != 200)
            throw EServicoCep(QStringLiteral("O serviço de CEP respondeu com o status %1.").arg(resposta.Status));
        return QString::fromUtf8(resposta.Corpo).trimmed();
    } catch (const ETrocaHttp &e) {
        throw EServicoCep(e.mensagem());
    }
}
