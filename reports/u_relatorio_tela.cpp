/*
 * Lets a screen print with a stored layout or with its built-in template. The screen loads or
 * keeps a template first; each Imprime then chooses between the two.
 */
#include "reports/u_relatorio_tela.h"

#include "core/shell/MainModule.h"
#include "platform/report/template_xml.h"

report::Pipeline &TRelatorioTela::AdicionaPipeline(const QString &nome, data::DataSet &conjunto)
{
    // Held by unique_ptr, so the pipeline's address stays the same when the vector grows.
    m_pipelines.emplace_back(nome, std::make_unique<report::DataSetPipeline>(conjunto));
    Pipelines.add(nome, *m_pipelines.back().second);
    return *m_pipelines.back().second;
}

std::vector<TRelatorioTela::TPipelineDaTela> TRelatorioTela::PipelinesDaTela() const
{
    std::vector<TPipelineDaTela> lista;
    for (const auto &[nome, pipeline] : m_pipelines)
        lista.push_back({nome, pipeline.get()});
    return lista;
}

void TRelatorioTela::CarregaModelo(const QString &arquivo)
{
    // If loading throws, the copy kept earlier is left as it was.
    Relatorio.loadLayoutFile(arquivo);
    GuardaModelo();
}

void TRelatorioTela::GuardaModelo()
{
    m_modelo = report::cloneTemplate(Relatorio.layout());
}

void TRelatorioTela::RestauraModelo()
{
    // The report gets a clone, so the kept copy is still there for the next print.
    if (m_modelo)
        Relatorio.setLayout(report::cloneTemplate(*m_modelo));
}

void TRelatorioTela::Imprime(const QString &Nome, const QString &Origem)
{
    TuMM *mm = uMM();
    if (!mm)
        return;
    if (Origem.isEmpty() || !mm->CarregarLayoutPadrao(Relatorio, Origem))
        RestauraModelo();
    mm->GerarRelatorioImpressao(Nome, Relatorio, Pipelines);
}
