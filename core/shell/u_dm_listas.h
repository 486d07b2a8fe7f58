#pragma once
// TdmLista: the session's in-memory lists (no provider), each with its data source, that
// the screens fill with OpenSetDataTo and show in lookups and grids: the rights grid of
// the users and profiles registers, a user's units, profiles, plans, races, schooling,
// identity kinds, a patient's charts, attachment kinds, street kinds, blood types and
// prescribable products.

#include "platform/data/clientdataset.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/module.h"

class TdmLista : public web::Module {
public:
    TdmLista();

    data::ClientDataSet *cdsLisAcao;
    data::ClientDataSet *cdsLisUnid;
    data::ClientDataSet *cdsLisPerf;
    data::ClientDataSet *cdsLisPlano;
    data::ClientDataSet *cdsLisRaca;
    data::ClientDataSet *cdsLisEscol;
    data::ClientDataSet *cdsLisIdent;
    data::ClientDataSet *cdsLisProntPac;
    data::ClientDataSet *cdsLisProntPacExc;
    data::ClientDataSet *cdsLisTipAnex;
    data::ClientDataSet *cdsLisTipLogr;
    data::ClientDataSet *cdsLisAbo;
    data::ClientDataSet *cdsLisProd;

    // The data source of a list ("dsLisRaca" for "cdsLisRaca").
    web::DataSource *Fonte(const data::ClientDataSet *lista) const;

private:
    data::ClientDataSet *Lista(const QString &nome);
};

TdmLista *dmLista();
