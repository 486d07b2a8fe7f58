#pragma once
// The files of a layout package and how its header and pipeline list are read back. A
// package holds "CABREL.XML" (one row: FORMNAME, REPORTNAME, REPORTTITLE), the pipeline list
// REPORTNAME + "PIPE.XML" (NAMEPIPELINE, USERPIPELINE, DATASET, NAMEFORM, TYPEFORM), one data
// file DATASET + ".XML" per dataset and the template REPORTNAME + ".RTM", all XML data
// packets but the template. Packets come from outside: they are read with the bounded
// reader, and a name that becomes part of a file name must be a plain component name.

#include <QList>
#include <QString>

#include <optional>

namespace data {
class ClientDataSet;
}

inline const QString ArquivoCabecalhoPacote = QStringLiteral("CABREL.XML");

struct TCabecalhoPacote {
    QString FormName;
    QString ReportName;
    QString ReportTitle;
};

struct TLinhaPipelinePacote {
    QString NamePipeline;
    QString UserPipeline;
    QString DataSet;
    QString NameForm;
    QString TypeForm;
};

// Letters, digits and "_", a letter or "_" first, at most 50 characters: a component name
// that can name a file of the package.
bool NomeDeComponenteValido(const QString &nome);

// The header of the package extracted into `pasta`; nullopt when the file is missing, is no
// readable packet, lacks a column or holds other than one row, or its REPORTNAME is not a
// component name.
std::optional<TCabecalhoPacote> LeCabecalhoPacote(const QString &pasta);
// The pipeline list of that header's report; throws data::XmlPacketError when unreadable or
// a row names a pipeline or dataset that is not a component name.
QList<TLinhaPipelinePacote> LeListaPipelinesPacote(const QString &pasta, const TCabecalhoPacote &cabecalho);

// The template file of the package in `pasta` (REPORTNAME in upper case + ".RTM").
QString ArquivoModeloPacote(const QString &pasta, const TCabecalhoPacote &cabecalho);
