#include "core/u_escrita_condicionada.h"

#include "platform/data/deltadataset.h"
#include "platform/data/error.h"
#include "platform/data/field.h"
#include "platform/firebird/error.h"

namespace {

// A write that met a row another session changed: it was not found under the value
// loaded, or that session still holds it (it waited for the lock, then lost).
bool AlteradaPorOutraSessao(const std::exception &erro)
{
    if (dynamic_cast<const data::ConflictError *>(&erro))
        return true;
    const auto *banco = dynamic_cast<const fb::Error *>(&erro);
    return banco && (banco->isUpdateConflict() || banco->isLockTimeout() || banco->isDeadlock());
}

} // namespace

TEscritaCondicionada::TEscritaCondicionada(data::Provider &Provedor, const QString &Condicao, const QString &Nome)
    : m_provedor(Provedor)
{
    // Connected last, so it runs after the table class has put its update flags on the row.
    m_ligacao = Provedor.events().beforeUpdateRecord.connect(
        [Condicao](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind tipo, bool &) {
            if (tipo == data::UpdateKind::Insert)
                return;
            data::Field *condicao = delta.fieldByName(Condicao);
            condicao->setProviderFlags(condicao->providerFlags() | data::ProviderFlag::InWhere |
                                       data::ProviderFlag::InKey);
        });
    m_anterior = Provedor.events().onUpdateError;
    Provedor.events().onUpdateError = [this, Nome](data::Provider &p, data::DeltaDataSet &delta,
                                                   const std::exception &erro, data::UpdateKind tipo,
                                                   data::UpdateErrorResponse &resposta) {
        if (AlteradaPorOutraSessao(erro)) {
            // The name as loaded: a corrected code names no row yet.
            const data::Field *nome = delta.fieldByName(Nome);
            m_alterada = nome->oldValue().isNull() ? nome->asString() : nome->oldValue().toString();
        } else if (m_anterior) {
            m_anterior(p, delta, erro, tipo, resposta);
        }
    };
}

TEscritaCondicionada::~TEscritaCondicionada()
{
    m_provedor.events().beforeUpdateRecord.disconnect(m_ligacao);
    m_provedor.events().onUpdateError = m_anterior;
}
