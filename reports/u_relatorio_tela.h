#pragma once
// TRelatorioTela: a screen's report, as the screen lends it to the print routines of the
// main module: the engine's report (the current template, the main pipeline its code set
// and the screen's hooks), the screen's own pipelines, and the copy of the built-in
// template the screen took when it was shown. The report's name is the component's name
// ("repRel"), its device type the template's.
//
// A print loads the origin's stored default layout into the report or, when the origin
// has none, puts the built-in copy back, so a layout stored, printed and then removed
// never lingers in the screen. Hooks and the main pipeline survive every load, so a
// user's layout prints the screen's data with the screen's handlers.
//
// Owned by its screen (create<TRelatorioTela>("repRel")); the pipelines made over the
// screen's datasets live as long as it does. Lives on the session's thread.

#include "platform/base/component.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"

#include <memory>
#include <optional>
#include <vector>

class TRelatorioTela : public base::Component {
public:
    report::Report Relatorio;
    // The screen's own pipelines by name; the session's shared ones are added by the print.
    report::PipelineRegistry Pipelines;

    // A pipeline of the screen over one of its datasets, kept here under `nome`.
    report::Pipeline &AdicionaPipeline(const QString &nome, data::DataSet &conjunto);

    struct TPipelineDaTela {
        QString Nome;
        report::DataSetPipeline *Pipeline;
    };
    // The screen's own pipelines in the order they were added (what a layout package carries).
    std::vector<TPipelineDaTela> PipelinesDaTela() const;

    // Loads the built-in template (a resource ":/..." or a file of the engine's format) into
    // the report and keeps it as the built-in copy. Throws report::TemplateError.
    void CarregaModelo(const QString &arquivo);
    // Keeps the current template as the built-in copy (after the screen set its texts).
    void GuardaModelo();
    // Puts the built-in copy back into the report (none kept yet: the report stays as it is).
    void RestauraModelo();

    // The print of every screen: the stored default layout of `Origem` (none asked when
    // empty) or the built-in template, printed under `Nome` and shown in the viewer.
    // Failures are shown to the user by the main module; the screen goes on.
    void Imprime(const QString &Nome, const QString &Origem = QString());

private:
    std::optional<report::Template> m_modelo;
    std::vector<std::pair<QString, std::unique_ptr<report::DataSetPipeline>>> m_pipelines;
};
