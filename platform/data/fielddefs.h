#pragma once
// Field definitions (the columns a dataset's rows hold) and index definitions.
//
// A dataset's field definitions describe its columns: they come from the query that fills
// it, from the data packet copied into it, or are written by hand before createDataSet().
// Fields (data::Field) are the typed accessors built on them; a definition without a field
// gets one automatically when the dataset opens without fields of its own (see DataSet).
#include "platform/data/types.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace data {

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;          // characters of text columns; 0 otherwise
    int precision = 0;     // digits of Numeric columns
    int scale = 0;         // decimals of Numeric columns
    bool required = false; // NOT NULL in the source
    // Text columns: the character set the source stores them in (a Firebird set name);
    // empty when unknown, and then any text is taken.
    QString charset;
};

// Whether two field names are the same, without regard to case. Looked up all the time in
// wide rows: names of another length are passed over before any case is folded.
inline bool sameName(const QString &a, const QString &b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Ordered list of definitions; names compare without regard to case.
class FieldDefs {
public:
    int count() const { return int(m_defs.size()); }
    bool isEmpty() const { return m_defs.isEmpty(); }
    const FieldDef &at(int i) const { return m_defs.at(i); }
    FieldDef &operator[](int i) { return m_defs[i]; }
    int indexOf(const QString &name) const; // -1 when absent
    const FieldDef *find(const QString &name) const;
    void add(const FieldDef &def); // replaces a definition of the same name
    void add(const QString &name, FieldType type, int size = 0, bool required = false);
    void clear() { m_defs.clear(); }
    QStringList names() const;
    auto begin() const { return m_defs.begin(); }
    auto end() const { return m_defs.end(); }
    bool operator==(const FieldDefs &o) const;

private:
    QList<FieldDef> m_defs;
};

// A named sort order: fields separated by ';', each ascending unless named in descFields
// or unless options has Descending (then all are descending).
struct IndexDef {
    QString name;
    QString fields;
    QString descFields;
    IndexOptions options;
};

class IndexDefs {
public:
    int count() const { return int(m_defs.size()); }
    bool isEmpty() const { return m_defs.isEmpty(); }
    const IndexDef &at(int i) const { return m_defs.at(i); }
    const IndexDef *find(const QString &name) const; // case-insensitive
    void add(const IndexDef &def);                   // replaces one of the same name
    void clear() { m_defs.clear(); }

private:
    QList<IndexDef> m_defs;
};

} // namespace data
