#pragma once
// TUniClientDataSet: the client dataset of the shared readers (cdsGet_Data, cdsGet_Foto),
// with the one load path every screen uses: set the reader's command text and parameters,
// then OpenSetDataTo(destination) copies the whole result into the destination, which is
// left open with those rows and no pending changes. The copy detaches the destination from
// its provider (its change log then belongs to the screen until the save attaches the
// provider again by name), unless the provider is one of the shared readers'.

#include "platform/data/clientdataset.h"

#include <QStringList>

class TUniClientDataSet : public data::ClientDataSet {
public:
    // The shared readers' providers; compared exactly, letter case included.
    static const QStringList &ProvedoresIsentos();

    // Reopens this reader, copies its rows into Destino (whose before- and after-open
    // handlers run) and closes the reader again. When a step fails, the copy is tried once
    // more, leaving the destination's provider as it is; a second failure reaches the caller.
    void OpenSetDataTo(data::ClientDataSet &Destino);

private:
    void Copia(data::ClientDataSet &Destino, bool desligaProvedor);
};
