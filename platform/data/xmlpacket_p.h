#pragma once
// How XML data packets spell columns and values. Not public API: see xmlpacket.h.
#include "platform/data/field.h"
#include "platform/data/fielddefs.h"
#include "platform/data/xmlpacket.h"
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace data::xmlpacket {

// The FIELD attributes of a column type.
struct TypeName {
    QString fieldType;
    QString subType; // empty: no SUBTYPE attribute
};

// How a column's value texts are encoded in the packet.
enum class Encoding {
    Plain,    // the value's own text
    WideText, // base64 of the text in UTF-16LE
    AnsiText, // base64 of the text in WIN1252
    Binary,   // base64 of the bytes
};

// fieldtype/SUBTYPE of a column type; throws CannotWrite for FieldType::Unknown.
TypeName typeNameOf(FieldType type);

// The text of a stored value (never null); throws CannotWrite for a value a packet cannot
// carry (a text with characters XML refuses, a float that is not finite).
QString textOf(FieldType type, const QVariant &value);

// One column being read: its definition, how its texts are encoded, and a field that
// checks its values the way a dataset's field would (length, range, precision).
struct Column {
    FieldDef def;
    Encoding encoding = Encoding::Plain;
    std::unique_ptr<Field> checker;
};

// The column of a FIELD element's attributes (WIDTH and DECIMALS as given, 0 when absent);
// nullopt when the fieldtype/SUBTYPE pair is not one the layer has a column for.
std::optional<Column> columnOf(const QString &name, const QString &fieldType, const QString &subType, int width,
                               int decimals, bool required);

// The stored value of a text of that column (null for an empty text); throws data::Error
// with the reason when the text is not a value of the column.
QVariant valueOf(const Column &column, const QString &text);

// A name that can be a packet's attribute name: XML name characters, not the row state's.
bool isWritableName(const QString &name);

} // namespace data::xmlpacket
