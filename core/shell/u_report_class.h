#pragma once
// TReportClass: the session's report object as the core sees it. The reports subsystem
// gives the class that prints (stored layouts, PDF in the session's cache folder, the
// print viewer, the layout manager); the core only creates one per session through the
// factory the server registered (RegistroTelas) and lends it the calling screen's report
// for the three print routines of the main module (TuMM).

#include "platform/report/pipeline.h"

#include <QString>

namespace report {
class Report;
}
namespace web {
class Form;
}

class TReportClass {
public:
    virtual ~TReportClass() = default;

    // Loads the origin's stored default layout into the report (keeping its pipelines);
    // false when the origin has none or on any error.
    virtual bool Rel_CarregarLayoutPadrao(report::Report &Report, const QString &Origem) = 0;
    // Shows the layout manager of the origin modally; returns when the user closes it.
    virtual void Rel_AbrirGerenciadorLayout(web::Form *Owner, const QString &Origem, report::Report &Relatorio,
                                            report::Report &Original, const QString &Descricao) = 0;
    // Prints the report to a PDF named after Nome in the session's cache folder and shows
    // it; throws when it cannot. `Pipelines` are the screen's own; the report object adds
    // the session's shared ones.
    virtual void Rel_GerarRelatorioImpressao(const QString &Nome, report::Report &Report, const QString &Parametros,
                                             const QString &Titulo, const report::PipelineRegistry &Pipelines) = 0;
};
