#pragma once
// A client dataset of one table class as the main data module builds it: its fields are
// made and the class's rules applied before every open, and its provider applies the
// class's update flags before every row it writes.
#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/data/deltadataset.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"
#include "tables/u_classe_base.h"

struct TableDataSet {
    TableDataSet(fb::Connection& connection, const TClasse_Base& classe, const QString& tabela)
        : database(connection), query(&database), provider(&query)
    {
        provider.setAllowCommandText(true);
        provider.events().onGetTableName = [tabela](data::Provider&, data::DataSet&, QString& nome) {
            nome = tabela;
        };
        provider.events().beforeUpdateRecord = [&classe](data::Provider&, data::DataSet&,
                                                         data::DeltaDataSet& delta,
                                                         data::UpdateKind, bool&) {
            classe.SetProviderFlags(delta);
        };
        cds.setName("cds" + tabela);
        cds.setProvider(&provider);
        cds.events().beforeOpen = [&classe](data::DataSet& ds) {
            TClasse_Base::AddFields(ds);
            classe.SetFieldsProperties(ds);
        };
    }

    // Opens the dataset with the text of a kind and its parameters.
    void Abre(const TClasse_Base& classe, int tipo, const QVariantMap& parametros = {})
    {
        cds.close();
        cds.setCommandText(classe.Get_SQL(tipo));
        for (auto it = parametros.begin(); it != parametros.end(); ++it)
            cds.params().paramByName(it.key()).setValue(it.value());
        cds.open();
    }

    data::Database database;
    data::QueryDataSet query;
    data::Provider provider;
    data::ClientDataSet cds;
};
