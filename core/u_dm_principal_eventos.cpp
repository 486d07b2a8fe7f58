// The generic handlers Tdm gives the providers and client datasets of the session's data
// modules at the first connect of the main connection: a refused row and a failed post
// reach the user translated, a failed deletion comes back, and a dataset detached by the
// load path finds its provider again by the name rule when it saves.
#include "core/u_dm_principal.h"

#include "core/MainModule.h"
#include "core/u_gravacao.h"
#include "core/u_trata_erros.h"
#include "platform/data/field.h"

void Tdm::cdsBeforeApplyUpdates(data::ClientDataSet &DataSet)
{
    // Looked up at every save: the provider name stays empty.
    if (DataSet.providerName().isEmpty())
        DataSet.setProvider(ProvedorPeloNome(DataSet));
}

void Tdm::dspUpdateError(const std::exception &E)
{
    MostraErro(TrataErroAtualizacao(E));
}

// The message is shown here, so the failed post goes on silently.
void Tdm::cdsPostError(data::DataSet &, const std::exception &E, data::ErrorAction &Action)
{
    MostraErro(TrataErroGravacao(E));
    Action = data::ErrorAction::Abort;
}

void Tdm::cdsReconcileError(data::ClientDataSet &, const QString &, data::UpdateKind UpdateKind,
                            data::ReconcileAction &Action)
{
    Action = AcaoReconciliacao(UpdateKind);
}

void Tdm::AtribuiEventosProvider(base::Component &Objeto)
{
    for (base::Component *c : Objeto.components())
        if (auto *dsp = dynamic_cast<data::Provider *>(c); dsp && !dsp->events().onUpdateError)
            dsp->events().onUpdateError = [](data::Provider &, data::DeltaDataSet &, const std::exception &erro,
                                             data::UpdateKind, data::UpdateErrorResponse &) { dspUpdateError(erro); };
}

// A dataset that has its own handler keeps it. Only datasets that have a provider name now
// get the before-apply handler.
void Tdm::AtribuiEventosCDS(base::Component &Objeto)
{
    const bool modulo = dynamic_cast<web::Module *>(&Objeto) != nullptr;
    for (base::Component *c : Objeto.components()) {
        auto *cds = dynamic_cast<data::ClientDataSet *>(c);
        if (!cds || cds->providerName().isEmpty())
            continue;
        if (!cds->events().onPostError)
            cds->events().onPostError = cdsPostError;
        if (!cds->applyEvents().onReconcileError)
            cds->applyEvents().onReconcileError = cdsReconcileError;
        if (modulo)
            cds->applyEvents().beforeApplyUpdates.connect(
                [this](data::DataSet &ds) { cdsBeforeApplyUpdates(static_cast<data::ClientDataSet &>(ds)); });
    }
}

// The main data module and the blood-bank module's.
void Tdm::AtribuiEventosDspCds()
{
    AtribuiuEventos = true;
    const base::Component *sessao = owner();
    if (!sessao)
        return;
    for (base::Component *modulo : sessao->components()) {
        const QString nome = modulo->name().toUpper();
        if (nome != u"DM" && nome != u"DMBS")
            continue;
        AtribuiEventosProvider(*modulo);
        AtribuiEventosCDS(*modulo);
    }
}

QString Tdm::NewValueString(const data::Field &Campo)
{
    if (!Campo.isNull())
        return Campo.asString();
    const QVariant antigo = Campo.oldValue();
    return antigo.isNull() ? QString() : antigo.toString();
}
