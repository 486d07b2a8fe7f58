#include "platform/data/xmlpacket_p.h"
#include <QFile>
#include <QXmlStreamReader>
#include <vector>

namespace data {

using namespace xmlpacket;
using Problem = XmlPacketError::Problem;

namespace {

// Walks the document token by token, refusing on the way what a data packet never holds
// (a DTD, entities of its own, elements nested past the limit, text between elements), so
// the code above sees only elements.
class Tokens {
public:
    Tokens(const QByteArray &xml, const XmlPacketLimits &limits) : m_xml(xml), m_limits(limits) {}

    XmlPacketError error(Problem problem, const QString &detail) const
    {
        return XmlPacketError(problem, detail, m_xml.lineNumber());
    }

    // The next start or end element, or EndDocument.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
                throw error(Problem::Dtd, QStringLiteral("a document type declaration is not accepted"));
            case QXmlStreamReader::EntityReference:
                throw error(Problem::Entity, QStringLiteral("the entity '%1' is not accepted").arg(m_xml.name()));
            case QXmlStreamReader::Invalid: throw invalid();
            case QXmlStreamReader::StartElement:
                if (++m_depth > m_limits.maxDepth)
                    throw error(Problem::TooDeep,
                                QStringLiteral("elements nested deeper than %1").arg(m_limits.maxDepth));
                return QXmlStreamReader::StartElement;
            case QXmlStreamReader::EndElement: --m_depth; return QXmlStreamReader::EndElement;
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace())
                    throw error(Problem::BadStructure, QStringLiteral("text where elements were expected"));
                break;
            case QXmlStreamReader::EndDocument: return QXmlStreamReader::EndDocument;
            default: // the declaration, comments, processing instructions
                break;
            }
        }
    }

    // Reads the children of the current element; each start element goes to `child`, which
    // must consume it up to its end (with skip() or by reading its own children).
    template <typename F> void children(F &&child)
    {
        while (next() == QXmlStreamReader::StartElement)
            child(m_xml.name().toString());
    }

    // Passes over the current element and everything in it, with the same checks.
    void skip()
    {
        children([this](const QString &) { skip(); });
    }

    // An element that must hold nothing but blanks and comments.
    void expectEmpty(const QString &element)
    {
        children([&](const QString &name) {
            throw error(Problem::BadStructure, QStringLiteral("%1 inside %2").arg(name, element));
        });
    }

    QXmlStreamAttributes attributes() const { return m_xml.attributes(); }
    QString name() const { return m_xml.name().toString(); }

private:
    XmlPacketError invalid() const
    {
        // Without a DTD an unknown entity is an error of the parser; say what it was.
        if (m_xml.errorString().contains(QLatin1String("ntity"), Qt::CaseSensitive))
            return error(Problem::Entity, m_xml.errorString());
        return error(Problem::NotXml, m_xml.errorString());
    }

    QXmlStreamReader m_xml;
    const XmlPacketLimits &m_limits;
    int m_depth = 0;
};

class PacketReader {
public:
    PacketReader(const QByteArray &xml, const XmlPacketLimits &limits) : m_tokens(xml, limits) {}

    DataPacket read()
    {
        if (m_tokens.next() != QXmlStreamReader::StartElement)
            throw m_tokens.error(Problem::NotXml, QStringLiteral("no root element"));
        const QString root = m_tokens.name();
        if (root != u"DATAPACKET")
            throw m_tokens.error(Problem::WrongRoot, QStringLiteral("the root is %1, not DATAPACKET").arg(root));
        bool fieldsRead = false;
        m_tokens.children([&](const QString &name) {
            if (name == u"METADATA" && !fieldsRead) {
                readMetadata();
                fieldsRead = true;
            } else if (name == u"ROWDATA" && fieldsRead) {
                readRows();
            } else {
                throw m_tokens.error(Problem::BadStructure,
                                     QStringLiteral("%1 out of its place in DATAPACKET").arg(name));
            }
        });
        if (!fieldsRead)
            throw m_tokens.error(Problem::BadStructure, QStringLiteral("no METADATA"));
        m_tokens.next(); // the end of the document, or the parser's complaint about what follows
        FieldDefs defs;
        for (const Column &c : m_columns)
            defs.add(c.def);
        return DataPacket::fromRows(defs, std::move(m_rows));
    }

private:
    void readMetadata()
    {
        m_tokens.children([&](const QString &name) {
            if (name == u"FIELDS")
                m_tokens.children([&](const QString &field) {
                    if (field != u"FIELD")
                        throw m_tokens.error(Problem::BadStructure, QStringLiteral("%1 inside FIELDS").arg(field));
                    readField();
                });
            else // PARAMS and what other writers add about the dataset
                m_tokens.skip();
        });
    }

    static int number(const QXmlStreamAttributes &a, const char *name)
    {
        const QString text = a.value(QLatin1String(name)).toString();
        return text.isEmpty() ? 0 : text.toInt();
    }

    void readField()
    {
        const QXmlStreamAttributes a = m_tokens.attributes();
        const QString name = a.value(QLatin1String("attrname")).toString();
        const QString type = a.value(QLatin1String("fieldtype")).toString();
        if (name.isEmpty() || type.isEmpty())
            throw m_tokens.error(Problem::BadStructure, QStringLiteral("a FIELD without attrname or fieldtype"));
        for (const Column &c : m_columns)
            if (c.def.name.compare(name, Qt::CaseInsensitive) == 0)
                throw m_tokens.error(Problem::BadStructure, QStringLiteral("the field %1 twice").arg(name));
        auto column = columnOf(name, type, a.value(QLatin1String("SUBTYPE")).toString(), number(a, "WIDTH"),
                               number(a, "DECIMALS"),
                               a.value(QLatin1String("required")).compare(u"true", Qt::CaseInsensitive) == 0);
        if (!column)
            throw m_tokens.error(Problem::UnknownType,
                                 QStringLiteral("the field %1 has the type %2 %3")
                                     .arg(name, type, a.value(QLatin1String("SUBTYPE")).toString())
                                     .trimmed());
        m_columns.push_back(std::move(*column));
        // A FIELD may carry PARAM elements (field properties); a nested dataset's FIELDS is
        // refused by its type above, so what is inside is skipped.
        m_tokens.skip();
    }

    void readRows()
    {
        m_tokens.children([&](const QString &name) {
            if (name != u"ROW")
                throw m_tokens.error(Problem::BadStructure, QStringLiteral("%1 inside ROWDATA").arg(name));
            readRow();
            m_tokens.expectEmpty(QStringLiteral("ROW"));
        });
    }

    void readRow()
    {
        QVariantList values;
        values.resize(m_columns.size());
        std::vector<bool> given(m_columns.size(), false);
        for (const QXmlStreamAttribute &attribute : m_tokens.attributes()) {
            const QString name = attribute.name().toString();
            const QString text = attribute.value().toString();
            if (name == u"RowState") {
                // 4: a row inserted while the log was on; the others (original, deleted,
                // modified) only make sense with the log, which data files never carry.
                if (text != u"0" && text != u"4")
                    throw m_tokens.error(
                        Problem::ChangeLog,
                        QStringLiteral("row %1 has the row state %2").arg(m_rows.size() + 1).arg(text));
                continue;
            }
            const int col = columnIndex(name);
            if (col < 0)
                throw m_tokens.error(
                    Problem::UnknownColumn,
                    QStringLiteral("row %1 names the unknown field %2").arg(m_rows.size() + 1).arg(name));
            if (given[col])
                throw m_tokens.error(
                    Problem::BadStructure,
                    QStringLiteral("row %1 gives the field %2 twice").arg(m_rows.size() + 1).arg(name));
            given[col] = true;
            try {
                values[col] = valueOf(m_columns[col], text);
            } catch (const Error &e) {
                throw m_tokens.error(
                    Problem::BadValue,
                    QStringLiteral("row %1, field %2: %3").arg(m_rows.size() + 1).arg(name, e.message()));
            }
        }
        m_rows.push_back(std::move(values));
    }

    int columnIndex(const QString &name) const
    {
        for (int i = 0; i < int(m_columns.size()); ++i)
            if (m_columns[i].def.name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    Tokens m_tokens;
    std::vector<Column> m_columns;
    std::vector<QVariantList> m_rows;
};

} // namespace

DataPacket readXmlPacket(const QByteArray &xml, const XmlPacketLimits &limits)
{
    if (xml.size() > limits.maxBytes)
        throw XmlPacketError(
            Problem::TooBig,
            QStringLiteral("%1 bytes, more than the %2 accepted").arg(xml.size()).arg(limits.maxBytes));
    return PacketReader(xml, limits).read();
}

DataPacket loadXmlPacket(const QString &fileName, const XmlPacketLimits &limits)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw XmlPacketError(Problem::CannotRead,
                             QStringLiteral("%1 could not be read: %2").arg(fileName, file.errorString()));
    // One byte past the limit is enough to know it is too big, whatever the file's size.
    const QByteArray xml = file.read(limits.maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw XmlPacketError(Problem::CannotRead,
                             QStringLiteral("%1 could not be read: %2").arg(fileName, file.errorString()));
    return readXmlPacket(xml, limits);
}

} // namespace data
