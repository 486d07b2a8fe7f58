/*
 * Builds the session module whose dataset refills itself from the main data module through a
 * beforeOpen handler, and hands out the current session's instance, or null outside a session.
 */
#include "core/shell/u_dm_FuncUniDBGrid.h"

#include "core/data/u_dm_principal.h"
#include "platform/web/session.h"

Tdm_FuncUniDBGrid::Tdm_FuncUniDBGrid()
{
    setName(QStringLiteral("dm_FuncUniDBGrid"));
    cdsCliente = create<data::ClientDataSet>(QStringLiteral("cdsCliente"));
    cdsCliente->setProviderName(QStringLiteral("dspCliente"));
    // Opening takes the main data module's settings row as it is at that moment.
    cdsCliente->events().beforeOpen.connect([](data::DataSet &ds) {
        const data::ClientDataSet *origem = dm()->cdsCliente;
        // A closed source is skipped, so nothing is handed over.
        if (origem->isActive())
            static_cast<data::ClientDataSet &>(ds).setNextData(origem->data());
    });
}

Tdm_FuncUniDBGrid *dm_FuncUniDBGrid()
{
    web::Session *s = web::Session::current();
    return s ? s->module<Tdm_FuncUniDBGrid>() : nullptr;
}
