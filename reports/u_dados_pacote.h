#pragma once
// TDadosPacote: the pipelines of a layout package read back. Holds one client dataset per
// data file (loaded with the bounded reader) and one pipeline per row of the package's
// pipeline list, under the pipeline's name, so a template of the package prints with the
// package's rows. Made by the report object under the screen that read the package and
// freed with it (or by the next package read there). Session thread only.

#include "platform/base/component.h"
#include "platform/report/dataset_pipeline.h"

#include <QHash>

#include <memory>
#include <vector>

struct TLinhaPipelinePacote;

class TDadosPacote : public base::Component {
public:
    inline static const QString Nome = QStringLiteral("PacoteLayout");

    report::PipelineRegistry Pipelines;

    // The dataset of a data file (by DATASET, letter case ignored); nullptr when none.
    data::DataSet *Dados(const QString &dataset) const;
    // The name the designer shows for a pipeline (USERPIPELINE); empty when none.
    QString NomeUsuario(const QString &pipeline) const;

    // Adds the list row's pipeline over the dataset of its data file in `pasta` (read once
    // for every row that names it). Throws data::XmlPacketError for a file not read.
    void Adiciona(const TLinhaPipelinePacote &linha, const QString &pasta);

private:
    std::vector<std::unique_ptr<report::DataSetPipeline>> m_pipelines;
    QHash<QString, QString> m_nomesUsuario; // by upper-case pipeline name
};
