#pragma once
// web::FieldBinding: what every data-aware control holds to follow one field of
// its data source's current row. The control gives it a function that redraws
// the control; the binding calls it on every notice that may change what the
// control shows (record moves, field changes, state changes, a new dataset).
// Writes go through `writeText`/`writeValue`, which put the dataset into edit
// (auto edit) and refuse, with a Portuguese message, a value the field cannot
// hold, leaving the field as it was.
//
// web::DataBound: the mix-in that makes a control kind data-aware. It holds the
// binding and gives the kind its `dataSource`/`dataField` properties, so every data
// control is bound in one line: `add<web::DBEdit>("dbeNome", dsDoador, "NOME")`.

#include "platform/base/signal.h"
#include "platform/web/dbcontrols/datasource.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace web {

class Control;

class FieldBinding : private DataSource::Client {
public:
    explicit FieldBinding(std::function<void()> redraw);

    FieldBinding(const FieldBinding &) = delete;
    FieldBinding &operator=(const FieldBinding &) = delete;

    DataSource *dataSource() const { return m_link.source(); }
    void setDataSource(DataSource *source);
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);

    // The field of the open dataset; nullptr when closed, unbound or absent.
    data::Field *field() const;
    // A field that exists and may be written now (or after auto edit).
    bool canWrite() const;
    // True while the binding itself writes the field (controls then keep their text).
    bool isWriting() const { return m_writing; }

    // Each returns the error shown to the user, empty when written; `label` names the
    // field in it as the screen shows it (the field's DisplayLabel when empty).
    QString writeText(const QString &text, const QString &label = {});
    QString writeValue(const QVariant &value, const QString &label = {});

    // The message box and error mark of a refused value, on `control`.
    static void refuse(Control &control, const QString &message);
    // Draws the control from the field as it stands.
    void redraw() const { m_redraw(); }

private:
    void dataSourceNotice(DataSource &, DataSource::Notice notice, data::Field *field) override;
    void dataSourceDestroyed(DataSource &) override;
    template <class Write> QString write(Write &&write);

    std::function<void()> m_redraw;
    DataSource::Link m_link{this};
    QString m_fieldName;
    bool m_writing = false;
};

class DataBound {
public:
    DataSource *dataSource() const { return m_binding.dataSource(); }
    void setDataSource(DataSource *source) { m_binding.setDataSource(source); }
    const QString &dataField() const { return m_binding.fieldName(); }
    void setDataField(const QString &name) { m_binding.setFieldName(name); }
    // The bound field of the open dataset; nullptr when closed, unbound or absent.
    data::Field *field() const { return m_binding.field(); }

protected:
    explicit DataBound(std::function<void()> redraw) : m_binding(std::move(redraw)) {}
    ~DataBound() = default;

    // Binds to `field` of `source` and draws the control. A kind calls it from the body
    // of its own constructor, once everything its redraw reads is in place.
    void bind(DataSource *source, const QString &field);
    // A bound control is read-only in the page while its field cannot be written.
    void writeReadOnly(QJsonObject &out, bool readOnly) const;
    // Ends a write the page asked for, with the error it got (empty when written): a refused
    // value is marked on `control` and told, a written one clears the mark and fires
    // `changedByUser`; either way the control shows the field as it now stands. True: the
    // event was handled.
    bool endWrite(Control &control, base::Signal<> &changedByUser, const QString &error);

    FieldBinding m_binding;
};

} // namespace web
