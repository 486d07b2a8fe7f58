#pragma once
// TEscritaDaBolsa: one write of bags through the blood-bank module's bag provider that
// counts on the status each bag was loaded with. While it lives, the bag's FLG_STATUS
// joins the key of every UPDATE (and DELETE): a bag that another session reserved,
// installed or discarded since it was loaded is not found, and the write fails instead of
// landing on it. A blank status is matched as it was read (NULL as NULL, empty as empty).
//
// Such a failure (the row not found, an update conflict, or a lock timeout while the other
// session still holds the bag) is remembered, by the bag's code as loaded, instead of
// being shown as a database error; the caller tells the user and shows the bag again. Any
// other failure goes to the provider's own error handler as before.
//
// Made on the stack around the save; the provider must outlive it. Session thread only.

#include "platform/base/signal.h"
#include "platform/data/provider.h"

#include <QString>

class TEscritaDaBolsa {
public:
    explicit TEscritaDaBolsa(data::Provider &Provedor);
    ~TEscritaDaBolsa();
    TEscritaDaBolsa(const TEscritaDaBolsa &) = delete;
    TEscritaDaBolsa &operator=(const TEscritaDaBolsa &) = delete;

    // The code of the bag found changed by another session; empty when none was.
    const QString &Alterada() const { return m_alterada; }

private:
    data::Provider &m_provedor;
    base::Signal<data::Provider &, data::DataSet &, data::DeltaDataSet &, data::UpdateKind, bool &>::Connection
        m_ligacao;
    decltype(data::Provider::Events::onUpdateError) m_anterior;
    QString m_alterada;
};
