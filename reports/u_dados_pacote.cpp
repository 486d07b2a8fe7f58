/*
 * Builds a package's pipelines row by row: Adiciona finds or loads the dataset, wraps it in a
 * pipeline and registers that by name. Dataset names are upper-cased both when stored and when
 * looked up, so the two must change together.
 */
#include "reports/u_dados_pacote.h"

#include "platform/data/clientdataset.h"
#include "platform/data/xmlpacket.h"
#include "reports/u_pacote_layout.h"

#include <QDir>

data::DataSet *TDadosPacote::Dados(const QString &dataset) const
{
    return find<data::ClientDataSet>(dataset.toUpper());
}

QString TDadosPacote::NomeUsuario(const QString &pipeline) const
{
    return m_nomesUsuario.value(pipeline.toUpper());
}

void TDadosPacote::Adiciona(const TLinhaPipelinePacote &linha, const QString &pasta)
{
    const QString nome = linha.DataSet.toUpper();
    auto *dados = find<data::ClientDataSet>(nome);
    if (!dados) {
        dados = create<data::ClientDataSet>(nome);
        dados->setData(data::loadXmlPacket(QDir(pasta).filePath(nome + QStringLiteral(".XML"))));
    }
    // Each pipeline is a separate heap object, so its address stays the same when the vector
    // grows.
    m_pipelines.push_back(std::make_unique<report::DataSetPipeline>(*dados));
    Pipelines.add(linha.NamePipeline, *m_pipelines.back());
    m_nomesUsuario.insert(linha.NamePipeline.toUpper(), linha.UserPipeline);
}
