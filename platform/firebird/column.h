#pragma once
// fb::Column: description of one result column or parameter.
#include <QString>

namespace fb {

enum class SqlType {
    SmallInt,
    Integer,
    BigInt, // integers; with decimals > 0 or numeric subtypes see isNumeric()
    Float,
    Double,
    Char,
    VarChar,
    Date,
    Time,
    Timestamp,
    Blob,
    Boolean,
    Array,
    Null, // untyped NULL (e.g. "SELECT NULL FROM ...")
};

struct Column {
    QString name;     // field name in its relation (empty for expressions)
    QString alias;    // the name the query gives the column (what value(name) matches)
    QString relation; // table or view name (empty for expressions)
    SqlType type = SqlType::Null;
    int subType = 0;    // BLOB: 0 binary, 1 text; integers: 1 NUMERIC, 2 DECIMAL
    int length = 0;     // CHAR/VARCHAR: characters; other types: bytes in the message
    int byteLength = 0; // bytes in the message buffer
    int decimals = 0;   // digits after the point (Firebird's scale, negated)
    int charsetId = 0;  // Firebird character set id of text and text BLOBs
    bool nullable = true;

    // NUMERIC/DECIMAL: read as fb::Numeric.
    bool isNumeric() const
    {
        return (type == SqlType::SmallInt || type == SqlType::Integer || type == SqlType::BigInt) &&
            (decimals > 0 || subType == 1 || subType == 2);
    }
    bool isTextBlob() const { return type == SqlType::Blob && subType == 1; }
};

} // namespace fb
