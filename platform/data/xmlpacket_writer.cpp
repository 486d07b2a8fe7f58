/*
 * Turns a DataSet into an XML packet in memory: a METADATA part that describes the fields, then a
 * ROWDATA part whose ROW elements hold the values as attributes. writeXmlPacket picks the fields
 * once and uses that one list for both parts, so a ROW carries no attribute that FIELDS did not
 * declare. saveXmlPacket builds the whole packet before it touches the disk. A field name that
 * cannot be written and a file that cannot be saved both reach the caller as XmlPacketError.
 */
#include "platform/data/dataset.h"
#include "platform/data/values.h"
#include "platform/data/xmlpacket_p.h"
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace data {

using namespace xmlpacket;

namespace {

// Keeps the data set's field order. Omitted fields are dropped before the name check, so leaving
// out a field with an unwritable name lets the others be written. The list holds bare pointers, so
// the fields must outlive it.
QList<const Field *> writtenFields(const DataSet &dataSet, const XmlPacketOptions &options)
{
    QList<const Field *> fields;
    for (const Field *f : dataSet.fields()) {
        if (f->fieldKind() != FieldKind::Data)
            continue; // calculated values belong to the screen that computes them
        if (options.omittedFields.contains(f->fieldName(), Qt::CaseInsensitive))
            continue;
        if (!isWritableName(f->fieldName()))
            throw XmlPacketError(
                XmlPacketError::Problem::CannotWrite,
                QStringLiteral("the field name '%1' cannot be a packet's attribute").arg(f->fieldName()));
        fields << f;
    }
    return fields;
}

void writeField(QXmlStreamWriter &xml, const Field &f)
{
    const TypeName name = typeNameOf(f.dataType());
    // Attributes can be added to an empty element until the next element begins, so these must
    // follow at once.
    xml.writeEmptyElement(QStringLiteral("FIELD"));
    xml.writeAttribute(QStringLiteral("attrname"), f.fieldName());
    xml.writeAttribute(QStringLiteral("fieldtype"), name.fieldType);
    if (f.required())
        xml.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    if (!name.subType.isEmpty())
        xml.writeAttribute(QStringLiteral("SUBTYPE"), name.subType);
    if (f.dataType() == FieldType::Numeric) {
        // Readers need a width; ours holds 18 digits.
        xml.writeAttribute(QStringLiteral("DECIMALS"), QString::number(f.scale()));
        // A precision of 9 is written as 9; a precision of 0 counts as not given and becomes 18.
        xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.precision() > 0 ? f.precision() : 18));
    } else if ((f.dataType() == FieldType::String || f.dataType() == FieldType::FixedChar) && f.size() > 0) {
        xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.size()));
    }
}

} // namespace

QByteArray writeXmlPacket(const DataSet &dataSet, const XmlPacketOptions &options)
{
    const QList<const Field *> fields = writtenFields(dataSet, options);
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const Field *f : fields)
        writeField(xml, *f);
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    // definitionsOnly wins over maxRows, and a negative maxRows sets no limit: of 50 rows, maxRows
    // 10 writes 10, 0 writes none and -1 writes 50.
    int rows = options.definitionsOnly ? 0 : dataSet.viewRowCount();
    if (options.maxRows >= 0)
        rows = std::min(rows, options.maxRows);
    for (int row = 0; row < rows; ++row) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (const Field *f : fields) {
            const QVariant value = dataSet.valueAt(row, *f);
            // A null is told by its missing attribute. A row of nothing but nulls still gets its
            // empty ROW, so the row count holds.
            if (!values::isNull(value))
                xml.writeAttribute(f->fieldName(), textOf(f->dataType(), value));
        }
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

void saveXmlPacket(const DataSet &dataSet, const QString &fileName, const XmlPacketOptions &options)
{
    const QByteArray xml = writeXmlPacket(dataSet, options);
    // Written aside and renamed, so a failure never leaves half a file under the name.
    QSaveFile file(fileName);
    // The steps stop at the first failure, and a short write counts as one. The file takes its
    // name in commit(), so until then an existing file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        throw XmlPacketError(XmlPacketError::Problem::CannotWrite,
                             QStringLiteral("%1 could not be written: %2").arg(fileName, file.errorString()));
}

} // namespace data
