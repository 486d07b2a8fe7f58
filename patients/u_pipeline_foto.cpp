/*
 * Feeds a print from a dataset that holds one patient's photo row at a time. Reads of the fields,
 * of eof and of values go through Acompanha first, which compares the current number with m_lido
 * and calls m_le when they differ. beginPrint clears m_lido, so a new print reads afresh even for
 * the same patient.
 */
#include "patients/u_pipeline_foto.h"

#include "platform/data/field.h"

TPipelineFotoPaciente::TPipelineFotoPaciente(data::DataSet &Fotos, std::function<QVariant()> Numero,
                                             std::function<void(const QVariant &)> Le)
    : m_fotos(Fotos), m_numero(std::move(Numero)), m_le(std::move(Le))
{
}

int TPipelineFotoPaciente::fieldCount() const
{
    Acompanha();
    return m_fotos.isActive() ? m_fotos.fieldCount() : 0;
}

QString TPipelineFotoPaciente::fieldName(int index) const
{
    Acompanha();
    const data::Field *f =
        m_fotos.isActive() && index >= 0 && index < m_fotos.fieldCount() ? m_fotos.field(index) : nullptr;
    return f ? f->fieldName() : QString();
}

void TPipelineFotoPaciente::Acompanha() const
{
    const QVariant numero = m_numero();
    // A closed photo dataset (a print before this one ended) is read again.
    if (m_fotos.isActive() && m_lido.isValid() && m_lido == numero)
        return;
    // m_lido is set only after the reading, so one that throws is tried again at the next access.
    m_le(numero);
    m_lido = numero;
}

bool TPipelineFotoPaciente::eof() const
{
    Acompanha();
    return !m_fotos.isActive() || m_fotos.isEmpty();
}

QVariant TPipelineFotoPaciente::value(int index) const
{
    Acompanha();
    if (!m_fotos.isActive() || m_fotos.isEmpty())
        return {};
    const data::Field *f = index >= 0 && index < m_fotos.fieldCount() ? m_fotos.field(index) : nullptr;
    return f && !f->isNull() ? f->value() : QVariant();
}
