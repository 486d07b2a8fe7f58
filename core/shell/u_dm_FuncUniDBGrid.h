#pragma once
// Tdm_FuncUniDBGrid: the grid tools of the session. It holds a copy of the municipality's
// settings row, taken from the main data module's cdsCliente each time it opens; no
// per-user column layout is read or stored (grids show their columns as designed).

#include "platform/data/clientdataset.h"
#include "platform/web/module.h"

class Tdm_FuncUniDBGrid : public web::Module {
public:
    Tdm_FuncUniDBGrid();

    data::ClientDataSet *cdsCliente;
};

Tdm_FuncUniDBGrid *dm_FuncUniDBGrid();
