/*
 * Wires a table class to the data layer: a query on the database feeds a provider, which feeds a
 * client dataset. The class supplies the SQL when Abre runs, the field rules before each opening,
 * and the update flags before a record is written.
 */
#include "tables/u_dataset_classe.h"

#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/data/deltadataset.h"
#include "platform/data/provider.h"
#include "platform/data/querydataset.h"

// Leaves cds unassigned, so Abre needs a result from CriaDataSetClasse. Classe is held by address
// and must outlive the objects created here.
TDataSetClasse CriaProvedorClasse(base::Component &Dono, const QString &Nome, const TClasse_Base &Classe,
                                  const QString &Tabela, data::Database &Banco)
{
    TDataSetClasse ds;
    ds.Classe = &Classe;
    ds.Tabela = Tabela;
    ds.sql = Dono.create<data::QueryDataSet>("sql" + Nome, &Banco);
    ds.dsp = Dono.create<data::Provider>("dsp" + Nome, ds.sql);
    // Abre sends its SQL through the client dataset, which needs the provider to accept command
    // text.
    ds.dsp->setAllowCommandText(true);
    // Tabela is captured by value because the handler runs after this function has returned.
    ds.dsp->events().onGetTableName = [Tabela](data::Provider &, data::DataSet &, QString &nome) { nome = Tabela; };
    ds.dsp->events().beforeUpdateRecord.connect([&Classe](data::Provider &, data::DataSet &, data::DeltaDataSet &delta,
                                                          data::UpdateKind,
                                                          bool &) { Classe.SetProviderFlags(delta); });
    return ds;
}

TDataSetClasse CriaDataSetClasse(base::Component &Dono, const QString &Nome, const TClasse_Base &Classe,
                                 const QString &Tabela, data::Database &Banco)
{
    TDataSetClasse ds = CriaProvedorClasse(Dono, Nome, Classe, Tabela, Banco);
    ds.cds = Dono.create<data::ClientDataSet>("cds" + Nome);
    // The link is by name, so Nome should be distinct within the same owner.
    ds.cds->setProviderName(ds.dsp->name());
    ds.cds->events().beforeOpen.connect([&Classe](data::DataSet &cds) {
        TClasse_Base::AddFields(cds);
        Classe.SetFieldsProperties(cds);
    });
    return ds;
}

void TDataSetClasse::Abre(int Tipo, const QVariantMap &Parametros) const
{
    // Fetched before anything is closed: an unknown kind throws and leaves the current data open.
    const QString texto = Classe->Get_SQL(Tipo);
    if (texto.isEmpty())
        throw data::Error(
            QStringLiteral("A tabela %1 não tem a consulta de tipo %2.").arg(Classe->ClassName()).arg(Tipo));
    cds->close();
    cds->setCommandText(texto);
    // Values go in after the new text is set and before the opening that uses them.
    for (auto it = Parametros.begin(); it != Parametros.end(); ++it)
        cds->params().paramByName(it.key()).setValue(it.value());
    cds->open();
}
