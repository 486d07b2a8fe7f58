/*
 * Finds the screen component that holds a given report and gathers its name, owner and pipelines.
 * Localiza searches the tree under the form and falls back to the form and the template's name
 * when nothing is found; TipoDoDono separately names the kind of an owner.
 */
#include "reports/u_relatorio_emprestado.h"

#include "platform/web/containers.h"
#include "platform/web/form.h"
#include "platform/web/module.h"

namespace {

// Depth first: the screen's report may lie in a report data module the screen owns.
TRelatorioTela *ComponenteDoRelatorio(const base::Component &dono, const report::Report &relatorio)
{
    for (base::Component *c : dono.components()) {
        // Compared by address, so an equal copy of the report does not match. The starting
        // component itself is not tested.
        if (auto *tela = dynamic_cast<TRelatorioTela *>(c); tela && &tela->Relatorio == &relatorio)
            return tela;
        if (TRelatorioTela *achado = ComponenteDoRelatorio(*c, relatorio))
            return achado;
    }
    return nullptr;
}

} // namespace

TRelatorioEmprestado TRelatorioEmprestado::Localiza(base::Component *Formulario, report::Report &Relatorio)
{
    TRelatorioEmprestado r;
    r.Relatorio = &Relatorio;
    r.Dono = Formulario;
    r.Tela = Formulario ? ComponenteDoRelatorio(*Formulario, Relatorio) : nullptr;
    if (r.Tela) {
        r.Nome = r.Tela->name();
        if (r.Tela->owner())
            r.Dono = r.Tela->owner();
        r.Pipelines = r.Tela->PipelinesDaTela();
    } else {
        r.Nome = Relatorio.layout().name.trimmed();
    }
    // Serves both branches: a component without a name and a template with a blank one.
    if (r.Nome.isEmpty())
        r.Nome = QStringLiteral("repRelatorio");
    return r;
}

QString TipoDoDono(const base::Component *Dono)
{
    // A null owner fails each cast and gives the empty text.
    if (dynamic_cast<const web::Form *>(Dono))
        return QStringLiteral("TUNIFORM");
    if (dynamic_cast<const web::Frame *>(Dono))
        return QStringLiteral("TUNIFRAME");
    if (dynamic_cast<const web::Module *>(Dono))
        return QStringLiteral("TDATAMODULE");
    return {};
}
