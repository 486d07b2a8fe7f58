/*
 * Ties a control to one field of a data source's current row, redrawing it on notices and carrying
 * its writes back. Reads go through field(), which looks the field up afresh on each call, so no
 * field pointer outlives a change of dataset. Writes raise m_writing, which lets a control ignore
 * the notices its own write causes; endWrite then reports the result and redraws once the flag is
 * down.
 */
#include "platform/web/dbcontrols/field_binding.h"

#include "platform/data/dataset.h"
#include "platform/data/error.h"
#include "platform/web/control.h"
#include "platform/web/dbcontrols/field_text.h"
#include "platform/web/dialogs.h"

namespace web {

FieldBinding::FieldBinding(std::function<void()> redraw) : m_redraw(std::move(redraw))
{
}

void FieldBinding::setDataSource(DataSource *source)
{
    if (m_link.setSource(source))
        m_redraw();
}

void FieldBinding::setFieldName(const QString &name)
{
    m_fieldName = name;
    m_redraw();
}

data::Field *FieldBinding::field() const
{
    if (!dataSource() || !dataSource()->dataSet() || !dataSource()->dataSet()->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return dataSource()->dataSet()->findField(m_fieldName);
}

bool FieldBinding::canWrite() const
{
    const data::Field *f = field();
    return f && !f->readOnly() && f->fieldKind() != data::FieldKind::Calculated && dataSource()->isEditable();
}

template <class Write> QString FieldBinding::write(Write &&write)
{
    data::Field *f = field();
    if (!f)
        return QStringLiteral("O campo \"%1\" não está disponível.").arg(m_fieldName);
    if (!canWrite())
        return QStringLiteral("O campo \"%1\" não pode ser alterado agora.").arg(f->displayLabel());
    m_writing = true;
    QString error;
    try {
        // edit() can change the dataset's state, so the field is looked up again before the value
        // goes in. An exception from either step becomes the error text if it is an Abort or a
        // data::Error.
        if (!dataSource()->edit())
            error = QStringLiteral("O campo \"%1\" não pode ser alterado agora.").arg(f->displayLabel());
        else if (data::Field *current = field())
            error = write(*current);
    } catch (const data::Abort &) {
        error = QStringLiteral("Operação cancelada.");
    } catch (const data::Error &e) {
        error = e.message();
    } catch (...) {
        // The flag must drop before the exception leaves, or a control that tests isWriting()
        // would ignore later redraws.
        m_writing = false;
        throw;
    }
    m_writing = false;
    return error;
}

QString FieldBinding::writeText(const QString &text, const QString &label)
{
    return write([&](data::Field &f) { return writeFieldText(f, text, label); });
}

QString FieldBinding::writeValue(const QVariant &value, const QString &label)
{
    return write([&](data::Field &f) { return writeFieldValue(f, value, label); });
}

void FieldBinding::refuse(Control &control, const QString &message)
{
    control.setErrorText(message);
    showMessage(message, MessageKind::Alert);
}

void DataBound::bind(DataSource *source, const QString &field)
{
    if (!source && field.isEmpty())
        return;
    // The name goes first, so the redraw that follows the new source already finds the right
    // field.
    m_binding.setFieldName(field);
    m_binding.setDataSource(source);
}

void DataBound::writeReadOnly(QJsonObject &out, bool readOnly) const
{
    // Unbound, the key is left as the caller had it. Bound to a field that is absent or closed,
    // the control is read-only, since canWrite() is then false.
    if (dataSource())
        out["readOnly"] = readOnly || !m_binding.canWrite();
}

bool DataBound::endWrite(Control &control, base::Signal<> &changedByUser, const QString &error)
{
    if (error.isEmpty())
        control.setErrorText({});
    else
        FieldBinding::refuse(control, error);
    // Redrawn before the signal, so listeners find the control already showing what the field
    // holds; after a refusal this also replaces the rejected text.
    m_binding.redraw();
    if (error.isEmpty())
        changedByUser.fire();
    return true;
}

void FieldBinding::dataSourceNotice(DataSource &, DataSource::Notice notice, data::Field *changed)
{
    // A change of another field of the row leaves this control as it is.
    if (notice == DataSource::Notice::Record && changed &&
        changed->fieldName().compare(m_fieldName, Qt::CaseInsensitive) != 0)
        return;
    // A record notice that names no field may concern the whole row, so it redraws too.
    m_redraw();
}

void FieldBinding::dataSourceDestroyed(DataSource &)
{
    // The link is dropped first, so the redraw finds no source instead of reaching into one being
    // destroyed.
    m_link.forget();
    m_redraw();
}

} // namespace web
