/*
 * Reads the small XML packets of an extracted layout package into plain structs and works out the
 * names of its files. The header comes first, since its report name forms the names of the
 * pipeline list and the template. LeCabecalhoPacote turns a packet error into nullopt, while
 * LeListaPipelinesPacote lets it reach the caller.
 */
#include "reports/u_pacote_layout.h"

#include "platform/data/clientdataset.h"
#include "platform/data/xmlpacket.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Header and list are small: a few kilobytes at most.
data::XmlPacketLimits LimitesPequenos()
{
    data::XmlPacketLimits l;
    l.maxBytes = 1024 * 1024;
    return l;
}

QString TextoDoPacote(const data::ClientDataSet &ds, const char *campo)
{
    const data::Field *f = ds.findField(QLatin1String(campo));
    // A missing column is an error, not an empty text, so a packet with other columns is not taken
    // for one with blank values.
    if (!f)
        throw data::XmlPacketError(data::XmlPacketError::Problem::BadStructure,
                                   QStringLiteral("falta a coluna %1").arg(QLatin1String(campo)));
    return f->asString().trimmed();
}

} // namespace

bool NomeDeComponenteValido(const QString &nome)
{
    // One first character and up to 49 more make the limit of 50. An empty name fails, and so does
    // one with a dot or a path separator.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,49}$"));
    return valido.match(nome).hasMatch();
}

std::optional<TCabecalhoPacote> LeCabecalhoPacote(const QString &pasta)
{
    const QString arquivo = QDir(pasta).filePath(ArquivoCabecalhoPacote);
    if (!QFileInfo(arquivo).isFile())
        return std::nullopt;
    try {
        data::ClientDataSet cds;
        cds.setData(data::loadXmlPacket(arquivo, LimitesPequenos()));
        if (cds.recordCount() != 1)
            return std::nullopt;
        cds.first();
        TCabecalhoPacote c{TextoDoPacote(cds, "FORMNAME"), TextoDoPacote(cds, "REPORTNAME"),
                           TextoDoPacote(cds, "REPORTTITLE")};
        // REPORTNAME alone is checked because it goes into file names; the form name and the title
        // pass as read.
        if (!NomeDeComponenteValido(c.ReportName))
            return std::nullopt;
        return c;
    } catch (const data::XmlPacketError &) {
        return std::nullopt;
    }
}

QList<TLinhaPipelinePacote> LeListaPipelinesPacote(const QString &pasta, const TCabecalhoPacote &cabecalho)
{
    data::ClientDataSet cds;
    // repLista gives REPLISTAPIPE.XML. The name is not checked again, so pass a header that
    // LeCabecalhoPacote returned.
    cds.setData(data::loadXmlPacket(QDir(pasta).filePath(cabecalho.ReportName.toUpper() + QStringLiteral("PIPE.XML")),
                                    LimitesPequenos()));
    QList<TLinhaPipelinePacote> linhas;
    for (cds.first(); !cds.eof(); cds.next()) {
        TLinhaPipelinePacote l{TextoDoPacote(cds, "NAMEPIPELINE"), TextoDoPacote(cds, "USERPIPELINE"),
                               TextoDoPacote(cds, "DATASET"), TextoDoPacote(cds, "NAMEFORM"),
                               TextoDoPacote(cds, "TYPEFORM")};
        // One bad row rejects the whole list, including the rows already read.
        if (!NomeDeComponenteValido(l.NamePipeline) || !NomeDeComponenteValido(l.DataSet))
            throw data::XmlPacketError(data::XmlPacketError::Problem::BadValue,
                                       QStringLiteral("nome de pipeline ou de dados inválido: %1 / %2")
                                           .arg(l.NamePipeline.left(60), l.DataSet.left(60)));
        linhas.append(l);
    }
    return linhas;
}

QString ArquivoModeloPacote(const QString &pasta, const TCabecalhoPacote &cabecalho)
{
    // Builds the path only; it does not look whether the file exists.
    return QDir(pasta).filePath(cabecalho.ReportName.toUpper() + QStringLiteral(".RTM"));
}
