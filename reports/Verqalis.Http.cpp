/*
 * Carries one exchange through the core and retells its failures as EVerqalis, so callers handle a
 * single exception type for them. HTTP statuses pass through untouched.
 */
#include "reports/Verqalis.Http.h"

#include "reports/Verqalis.Config.h"
#include "reports/Verqalis.Erro.h"

TRespostaHttp TrocaVerqalis(const TPedidoHttp &pedido)
{
    // Checked before anything is sent, and without the query, so parameters play no part in the
    // verdict.
    const QString problema = ProblemaEnderecoVerqalis(pedido.Endereco.toString(QUrl::RemoveQuery));
    if (!problema.isEmpty())
        throw EVerqalis(problema);
    try {
        return TrocaHttp(pedido);
    } catch (const ETrocaHttp &e) {
        // Kinds without a case of their own fall back on the core's own message.
        switch (e.tipo()) {
        case ETrocaHttp::Tipo::TempoEsgotado: throw EVerqalis(QStringLiteral("O Verqalis não respondeu a tempo."));
        case ETrocaHttp::Tipo::CabecalhoRecusado:
            throw EVerqalis(QStringLiteral("Cabeçalho inválido na requisição ao Verqalis: %1.").arg(e.detalhe()));
        case ETrocaHttp::Tipo::SemResposta:
            throw EVerqalis(QStringLiteral("Não foi possível comunicar com o Verqalis: %1").arg(e.detalhe()));
        default: throw EVerqalis(QStringLiteral("Não foi possível comunicar com o Verqalis: %1").arg(e.mensagem()));
        }
    }
}
