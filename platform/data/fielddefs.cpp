/*
 * Looks up, adds and compares column and index definitions, each kept in a list that is scanned
 * from the front. Adding searches first, so a name that differs only in case overwrites the
 * earlier entry. The replacement keeps that entry's position, and a new name goes to the end.
 */
#include "platform/data/fielddefs.h"

namespace data {

int FieldDefs::indexOf(const QString &name) const
{
    for (int i = 0; i < m_defs.size(); ++i)
        if (sameName(m_defs[i].name, name))
            return i;
    return -1;
}

const FieldDef *FieldDefs::find(const QString &name) const
{
    const int i = indexOf(name);
    // The pointer leads into the list itself, so a later add or clear can leave it dangling.
    return i < 0 ? nullptr : &m_defs[i];
}

void FieldDefs::add(const FieldDef &def)
{
    const int i = indexOf(def.name);
    if (i < 0)
        m_defs.append(def);
    else
        m_defs[i] = def;
}

void FieldDefs::add(const QString &name, FieldType type, int size, bool required)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    add(def);
}

QStringList FieldDefs::names() const
{
    QStringList names;
    for (const auto &d : m_defs)
        names << d.name;
    return names;
}

bool FieldDefs::operator==(const FieldDefs &o) const
{
    if (m_defs.size() != o.m_defs.size())
        return false;
    for (int i = 0; i < m_defs.size(); ++i) {
        const auto &a = m_defs[i], &b = o.m_defs[i];
        // Names must match in case here, unlike in indexOf: ID and Id differ. Precision, required
        // and charset are not compared.
        if (a.name != b.name || a.type != b.type || a.size != b.size || a.scale != b.scale)
            return false;
    }
    return true;
}

const IndexDef *IndexDefs::find(const QString &name) const
{
    for (const auto &d : m_defs)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

void IndexDefs::add(const IndexDef &def)
{
    for (auto &d : m_defs)
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            d = def;
            return;
        }
    m_defs.append(def);
}

} // namespace data
