#pragma once
// TEscritaCondicionada: one write through a provider that counts on a column keeping the
// value each row was loaded with (a bag's status, a donation's situation). While it lives,
// that column joins the key of every UPDATE and DELETE: a row another session changed
// since it was loaded is not found, and the write fails instead of landing on it. A blank
// value is matched as it was read (NULL as NULL, empty as empty).
//
// Such a failure (the row not found, an update conflict, a deadlock, or a lock timeout
// while the other session still holds the row) is remembered by the row's name as loaded,
// instead of being shown as a database error; the caller tells the user and shows the row
// again. Any other failure goes to the provider's own error handler as before.
//
// Made around the save; the provider must outlive it. Session thread only.

#include "platform/base/signal.h"
#include "platform/data/provider.h"

#include <QString>

class TEscritaCondicionada {
public:
    // `Condicao`: the column that must still hold its loaded value; `Nome`: the column that
    // names a row found changed.
    TEscritaCondicionada(data::Provider &Provedor, const QString &Condicao, const QString &Nome);
    ~TEscritaCondicionada();
    TEscritaCondicionada(const TEscritaCondicionada &) = delete;
    TEscritaCondicionada &operator=(const TEscritaCondicionada &) = delete;

    // The name (as loaded) of the row found changed by another session; empty when none was.
    const QString &Alterada() const { return m_alterada; }

private:
    data::Provider &m_provedor;
    base::Signal<data::Provider &, data::DataSet &, data::DeltaDataSet &, data::UpdateKind, bool &>::Connection
        m_ligacao;
    decltype(data::Provider::Events::onUpdateError) m_anterior;
    QString m_alterada;
};
