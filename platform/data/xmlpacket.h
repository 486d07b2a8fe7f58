#pragma once
// XML data packets: a dataset's field definitions and rows as the XML file that desktop
// dataset tools save and load (root DATAPACKET Version="2.0", METADATA/FIELDS/FIELD with
// attrname, fieldtype, WIDTH, DECIMALS, SUBTYPE, required; ROWDATA/ROW with one attribute per
// non-null value).
//
//   QByteArray xml = data::writeXmlPacket(cdsPessoas);         // rows as the dataset shows them
//   cds.setData(data::readXmlPacket(xml));                     // the same columns and rows back
//
// Types and value texts:
//   String     string  WIDTH=characters         FixedChar  string SUBTYPE="FixedChar"
//   Memo       bin.hex SUBTYPE="WideText", the text in UTF-16LE, base64
//   Blob       bin.hex SUBTYPE="Binary", base64
//   SmallInt   i2      Integer i4      BigInt i8      Float r8 ("1.5", shortest exact form)
//   Numeric    fixed   WIDTH=digits DECIMALS=scale ("-12.30", exact)
//   Date       date    "20240131"       Time  time "14:05:09123" (milliseconds last)
//   DateTime   dateTime "20240131T14:05:09123"      Boolean  boolean "TRUE"/"FALSE"
// A null value has no attribute. The reader also takes what other writers use for the same
// columns: string.uni (WIDTH in bytes), SQLdateTime, fixedFMT, ui1/ui2/ui4, r4, bin.hex with
// SUBTYPE "Text" (WIN1252 bytes) or any binary subtype.
//
// The reader is bounded, because packets come from outside (uploaded layout packages): it
// refuses a DTD and every entity reference other than the five XML ones and character
// references, text above a size limit, elements nested deeper than a limit, any root but
// DATAPACKET, anything but fields and rows in their places, unknown row attributes, and values
// the column cannot hold (a text longer than its width, a number out of range, a date that
// is not one). Each refusal raises data::XmlPacketError, which says what was wrong and where.
// A packet with a change log (rows with a RowState other than inserted) is refused too: data
// files are written with their changes merged.
#include "platform/data/datapacket.h"
#include "platform/data/error.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace data {

class DataSet;

// What a writer puts in the packet.
struct XmlPacketOptions {
    int maxRows = -1;             // at most this many rows (the first ones); -1 for all
    bool definitionsOnly = false; // field definitions and no rows
    QStringList omittedFields;    // fields never written (compared without regard to case)
};

// How much a reader accepts.
struct XmlPacketLimits {
    qint64 maxBytes = 16 * 1024 * 1024;
    int maxDepth = 8; // DATAPACKET is depth 1, a ROW depth 3
};

class XmlPacketError : public Error {
public:
    enum class Problem {
        TooBig,        // more bytes than the limit
        Dtd,           // a document type declaration
        Entity,        // an entity reference that is not one of XML's own
        TooDeep,       // elements nested deeper than the limit
        NotXml,        // not well-formed XML
        WrongRoot,     // the root is not DATAPACKET
        BadStructure,  // an element out of its place, a field without name or type
        UnknownType,   // a fieldtype the layer has no column for
        UnknownColumn, // a row attribute that names no field
        BadValue,      // a value the column cannot hold
        ChangeLog,     // rows of a pending change log
        CannotWrite,   // a field or value that a packet cannot carry, a file not written
        CannotRead,    // a file not read
    };
    XmlPacketError(Problem problem, const QString &detail, qint64 line = 0);
    Problem problem() const { return m_problem; }
    qint64 line() const { return m_line; } // of the document; 0 when it does not apply

private:
    Problem m_problem;
    qint64 m_line;
};

// The dataset's data fields (in field order) and the rows it shows (filter and order as they
// are), values as stored. Refuses (CannotWrite) a field of unknown type, a field name that
// cannot be an XML attribute name, and a text holding characters XML cannot carry.
QByteArray writeXmlPacket(const DataSet &dataSet, const XmlPacketOptions &options = {});
// The same, written to a file (replaced).
void saveXmlPacket(const DataSet &dataSet, const QString &fileName, const XmlPacketOptions &options = {});

// The columns and rows of a packet, for ClientDataSet::setData.
DataPacket readXmlPacket(const QByteArray &xml, const XmlPacketLimits &limits = {});
// The same from a file; a file above the size limit is refused before it is read.
DataPacket loadXmlPacket(const QString &fileName, const XmlPacketLimits &limits = {});

} // namespace data
