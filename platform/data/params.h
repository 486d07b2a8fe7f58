#pragma once
// data::Params: the named parameters (":NAME") of a command text, set by name before opening.
//
// setCommandText()/setSQL() rebuild the list from the text (names in order of first
// appearance, repeated names once); values of names that stay are kept. Names compare
// without regard to case. A parameter never set is unbound: opening a query with it is an
// error, so a forgotten value never turns into a silent NULL. clear() binds it to null.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace data {

class Param {
public:
    explicit Param(const QString &name = {}) : m_name(name) {}
    const QString &name() const { return m_name; }
    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &value)
    {
        m_value = value;
        m_bound = true;
    }
    bool isBound() const { return m_bound; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }
    void clear() { setValue(QVariant()); }
    QString asString() const { return m_value.toString(); }
    void setAsString(const QString &v) { setValue(v); }
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }

private:
    QString m_name;
    QVariant m_value;
    bool m_bound = false;
};

class Params {
public:
    int count() const { return int(m_params.size()); }
    bool isEmpty() const { return m_params.isEmpty(); }
    Param &operator[](int i) { return m_params[i]; }
    const Param &at(int i) const { return m_params.at(i); }
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // Throws data::Error "Parameter 'NAME' not found".
    Param &paramByName(const QString &name);
    // Adds the parameter when absent.
    void setValue(const QString &name, const QVariant &value);
    QVariant value(const QString &name) const; // null when absent or unbound
    void clear() { m_params.clear(); }
    QStringList names() const;
    // Rebuilds the list from the ":NAME" markers of an SQL text (string literals, quoted
    // identifiers, comments and "::" skipped), keeping the values of names that remain.
    void parse(const QString &sql);
    auto begin() const { return m_params.begin(); }
    auto end() const { return m_params.end(); }

private:
    QList<Param> m_params;
};

} // namespace data
