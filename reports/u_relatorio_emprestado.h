#pragma once
// TRelatorioEmprestado: what the layout manager and the package writer know of the report a
// screen lent them. A screen lends the engine's report (report::Report); when that report is
// a screen's report component (TRelatorioTela) somewhere under the owner handed over, the
// component gives its name, its owner (screen, frame or data module) and its own pipelines.
// A report that is no such component (the users listing keeps a plain report in its report
// data module) takes its template's name, has the owner handed over as its owner and no
// pipelines of its own: its packages carry the session's pipelines the template reads.
//
// Holds plain pointers into the lending screen, valid while the screen's call lasts.

#include "reports/u_relatorio_tela.h"

#include <QString>

namespace report {
class Report;
}

struct TRelatorioEmprestado {
    report::Report *Relatorio = nullptr;
    QString Nome;                    // the report component's name ("repLista")
    base::Component *Dono = nullptr; // the report's owner
    TRelatorioTela *Tela = nullptr;  // the component, when the report is one
    std::vector<TRelatorioTela::TPipelineDaTela> Pipelines;

    static TRelatorioEmprestado Localiza(base::Component *Formulario, report::Report &Relatorio);
};

// "TUNIFORM", "TUNIFRAME" or "TDATAMODULE" for a screen, a frame or a data module (what the
// pipeline list names as the kind of a pipeline's owner); empty for anything else.
QString TipoDoDono(const base::Component *Dono);
