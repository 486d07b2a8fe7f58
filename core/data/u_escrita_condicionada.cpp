/*
 * Ties a provider's updates and deletes to a column's loaded value while the object lives, then
 * finds the conflicting row among the failures.
 */
#include "core/data/u_escrita_condicionada.h"

#include "platform/data/deltadataset.h"
#include "platform/data/field.h"

TEscritaCondicionada::TEscritaCondicionada(data::Provider &Provedor, const QString &Condicao) : m_provedor(Provedor)
{
    // Connected last, so it runs after the table class has put its update flags on the row.
    m_ligacao = Provedor.events().beforeUpdateRecord.connect(
        [Condicao](data::Provider &, data::DataSet &, data::DeltaDataSet &delta, data::UpdateKind tipo, bool &) {
            // A new row has no loaded value to compare.
            if (tipo == data::UpdateKind::Insert)
                return;
            data::Field *condicao = delta.fieldByName(Condicao);
            // Added to the flags already set, so the column's other settings stay.
            condicao->setProviderFlags(condicao->providerFlags() | data::ProviderFlag::InWhere |
                                       data::ProviderFlag::InKey);
        });
}

TEscritaCondicionada::~TEscritaCondicionada()
{
    // The provider outlives this object; left connected, the handler would go on conditioning
    // later saves.
    m_provedor.events().beforeUpdateRecord.disconnect(m_ligacao);
}

QString TEscritaCondicionada::Alterada(const TFalhasGravacao &Falhas, const QString &Nome)
{
    for (const TFalhaGravacao &f : Falhas)
        if (f.AlteradaPorOutraSessao)
            return f.Valores.value(Nome).toString();
    return {};
}
