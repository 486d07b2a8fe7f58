#pragma once
// TdmBS: the session's blood-bank data module (form object "dmBS", reached through
// dmBS()). For each blood-bank table and for the staff table CADFUNC it holds a query
// `sqlX` and a provider `dspX` on the main data module's main connection, and a client
// dataset `cdsX` for every table but the requisition's component and bag lines, whose
// client datasets belong to the requisition screen and save through dspReqC and dspReqB.
//
// Screens load the client datasets through the load path (a table class's text on
// Tdm::cdsGet_Data, then OpenSetDataTo), which leaves them without provider name, and save
// them with AplicaAtualizacoes, which finds dspX again by name. The client datasets get
// no column rules of the table classes: their fields come from each load, the screens give
// them their labels; so the code lookups are attached again after every open.
//
// Saving: before each row the provider puts the table class's update flags on it and gives
// an inserted row its key (u_dm_banco_sangue_chaves.cpp); after it, one audit row with the
// session's login (Tdm::Log). New rows take their defaults in the new-record handlers, and
// a donor's NOME_FONETICO is written from NOME on every post.
//
// The session makes this module before Tdm (it is fourth of the registrations, Tdm
// last), and asking the session for Tdm would make one out of turn: the queries are tied
// to Tdm's main connection by the first dmBS() or the first save of one of the module's
// client datasets, which come once the session has started; until then they have no
// connection.
// Everything lives on the session's thread.

#include "platform/data/clientdataset.h"
#include "platform/web/module.h"
#include "tables/u_dataset_classe.h"

class TdmBS : public web::Module {
public:
    TdmBS();

    // The query and provider of each table (and its client dataset where there is one).
    TDataSetClasse Aborh, Bolsa, Doacao, Doador, Motivo, Origem, Req, ReqC, ReqB, TpAte, TpCiru, TpCompo, TpExc, TpReq,
        Func;

    data::ClientDataSet *cdsAborh, *cdsBolsa, *cdsDoacao, *cdsDoador, *cdsMotivo, *cdsOrigem, *cdsReq, *cdsTpAte,
        *cdsTpCiru, *cdsTpCompo, *cdsTpExc, *cdsTpReq, *cdsFunc;
    data::Provider *dspReqC, *dspReqB;

    // Ties the queries to Tdm's main connection (made by the session when it does not
    // exist yet): call it only once the session has made its modules.
    void LigaConexao();

private:
    void CriaConjuntos();
    void CriaRegrasDeChave(); // u_dm_banco_sangue_chaves.cpp
    void CriaPadroes();
    void CriaConsultas();

    bool m_ligado = false;
};

TdmBS *dmBS();
