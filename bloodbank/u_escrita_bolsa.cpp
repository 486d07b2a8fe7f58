#include "bloodbank/u_escrita_bolsa.h"

#include "platform/data/deltadataset.h"
#include "platform/data/error.h"
#include "platform/data/field.h"
#include "platform/firebird/error.h"

namespace {

// A write that met a bag another session changed: its row was not found under the status
// loaded, or that session still holds it (it waited for the lock, then lost).
bool AlteradaPorOutraSessao(const std::exception &erro)
{
    if (dynamic_cast<const data::ConflictError *>(&erro))
        return true;
    const auto *banco = dynamic_cast<const fb::Error *>(&erro);
    return banco && (banco->isUpdateConflict() || banco->isLockTimeout() || banco->isDeadlock());
}

} // namespace

TEscritaDaBolsa::TEscritaDaBolsa(data::Provider &Provedor) : m_provedor(Provedor)
{
    // Connected last, so it runs after the table class has put its update flags on the row.
    m_ligacao = Provedor.events().beforeUpdateRecord.connect(
        [](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind tipo, bool &) {
            if (tipo == data::UpdateKind::Insert)
                return;
            data::Field *situacao = delta.fieldByName(QStringLiteral("FLG_STATUS"));
            situacao->setProviderFlags(situacao->providerFlags() | data::ProviderFlag::InWhere |
                                       data::ProviderFlag::InKey);
        });
    m_anterior = Provedor.events().onUpdateError;
    Provedor.events().onUpdateError = [this](data::Provider &p, data::DeltaDataSet &delta, const std::exception &erro,
                                             data::UpdateKind tipo, data::UpdateErrorResponse &resposta) {
        if (AlteradaPorOutraSessao(erro)) {
            // The code as loaded: a corrected code names no bag yet.
            const data::Field *codigo = delta.fieldByName(QStringLiteral("CD_BOLSA"));
            m_alterada = codigo->oldValue().isNull() ? codigo->asString() : codigo->oldValue().toString();
        } else if (m_anterior) {
            m_anterior(p, delta, erro, tipo, resposta);
        }
    };
}

TEscritaDaBolsa::~TEscritaDaBolsa()
{
    m_provedor.events().beforeUpdateRecord.disconnect(m_ligacao);
    m_provedor.events().onUpdateError = m_anterior;
}
