#pragma once
// web::FieldBinding: what every data-aware control holds to follow one field of
// its data source's current row. The control gives it a function that redraws
// the control; the binding calls it on every notice that may change what the
// control shows (record moves, field changes, state changes, a new dataset).
// Writes go through `writeText`/`writeValue`, which put the dataset into edit
// (auto edit) and refuse, with a Portuguese message, a value the field cannot
// hold, leaving the field as it was.

#include "platform/web/dbcontrols/datasource.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace web {

class Control;

class FieldBinding : private DataSource::Client {
public:
    explicit FieldBinding(std::function<void()> redraw);
    ~FieldBinding() override;

    FieldBinding(const FieldBinding &) = delete;
    FieldBinding &operator=(const FieldBinding &) = delete;

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);

    // The field of the open dataset; nullptr when closed, unbound or absent.
    data::Field *field() const;
    // A field that exists and may be written now (or after auto edit).
    bool canWrite() const;
    // True while the binding itself writes the field (controls then keep their text).
    bool isWriting() const { return m_writing; }

    // Each returns the error shown to the user, empty when written.
    QString writeText(const QString &text);
    QString writeValue(const QVariant &value);

    // The message box and error mark of a refused value, on `control`.
    static void refuse(Control &control, const QString &message);

private:
    void dataSourceNotice(DataSource &, DataSource::Notice notice, data::Field *field) override;
    void dataSourceDestroyed(DataSource &) override;
    template <class Write>
    QString write(Write &&write);

    std::function<void()> m_redraw;
    DataSource *m_source = nullptr;
    QString m_fieldName;
    bool m_writing = false;
};

} // namespace web
