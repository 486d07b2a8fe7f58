/*
 * Holds one savepoint that ends once: Devolve rolls it back, otherwise the destructor releases it.
 */
#include "core/data/u_dataset_guardado.h"

#include "platform/data/clientdataset.h"
#include "platform/data/savepoint.h"

TDataSetGuardado::TDataSetGuardado(data::ClientDataSet &DataSet)
    : m_marca(std::make_unique<data::Savepoint>(DataSet))
{
}

TDataSetGuardado::~TDataSetGuardado()
{
    if (m_marca)
        m_marca->release();
}

void TDataSetGuardado::Devolve()
{
    if (!m_marca)
        return;
    // Moving it out empties m_marca, so the destructor cannot release it again.
    const std::unique_ptr<data::Savepoint> marca = std::move(m_marca);
    marca->rollback();
}
