#pragma once
// TEscritaCondicionada: one save through a provider that counts on a column keeping the
// value each row was loaded with (a bag's status, a donation's situation). While it lives,
// that column joins the key of every UPDATE and DELETE: a row another session changed
// since it was loaded is not found, and the write fails instead of landing on it. A blank
// value is matched as it was read (NULL as NULL, empty as empty).
//
// The caller saves asking for the failed rows (AplicaAtualizacoes with Falhas) and asks
// Alterada which row another session changed or holds (not found, an update conflict, a
// deadlock, or a lock timeout while the other session still holds it): it tells the user
// and shows the row again; any other failure it shows as a save would (MostraFalhas).
//
// Made around the save; the provider must outlive it. Session thread only.

#include "core/data/u_gravacao.h"
#include "platform/base/signal.h"
#include "platform/data/provider.h"

#include <QString>

class TEscritaCondicionada {
public:
    // `Condicao`: the column that must still hold its loaded value.
    TEscritaCondicionada(data::Provider &Provedor, const QString &Condicao);
    ~TEscritaCondicionada();
    TEscritaCondicionada(const TEscritaCondicionada &) = delete;
    TEscritaCondicionada &operator=(const TEscritaCondicionada &) = delete;

    // The value of `Nome` (as loaded) of the first failed row another session changed or
    // holds; empty when none did.
    static QString Alterada(const TFalhasGravacao &Falhas, const QString &Nome);

private:
    data::Provider &m_provedor;
    base::Signal<data::Provider &, data::DataSet &, data::DeltaDataSet &, data::UpdateKind, bool &>::Connection
        m_ligacao;
};
