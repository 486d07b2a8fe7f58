// The shared readers of Tdm: each a client dataset over a provider over a query on one of
// the session's connections; the providers take the command text from the client.
#include "core/data/u_dm_principal.h"
#include "core/data/u_provedores.h"

#include "tables/u_classe_relatorio.h"

// Chains a query, a provider and a client dataset, named "sql", "dsp" and "cds" plus nome. The
// query and provider are made only when no provider has the wanted name yet, so banco has no
// effect for a reader that joins an existing one.
template <class Leitor> Leitor *Tdm::CriaLeitor(const QString &nome, data::Database *banco, const QString &provedor)
{
    const QString nomeProvedor = provedor.isEmpty() ? QStringLiteral("dsp") + nome : provedor;
    if (!find<data::Provider>(nomeProvedor)) {
        auto *sql = create<data::QueryDataSet>(QStringLiteral("sql") + nome, banco);
        create<data::Provider>(nomeProvedor, sql);
    }
    auto *cds = create<Leitor>(QStringLiteral("cds") + nome);
    cds->setProviderName(nomeProvedor);
    LigaGravacao(*cds, *find<data::Provider>(nomeProvedor));
    return cds;
}

void Tdm::CriaLeitores()
{
    cdsGet_Data = CriaLeitor<TUniClientDataSet>(QStringLiteral("Get_Data"), Conexao);
    cdsGet_Values = CriaLeitor(QStringLiteral("Get_Values"), Conexao);
    cdsAux = CriaLeitor(QStringLiteral("Aux"), Conexao);
    cdsAux2 = CriaLeitor(QStringLiteral("Aux2"), Conexao);
    // Joins the dspAux made for cdsAux, so no sqlValidacao is created and both readers run their
    // statements through sqlAux.
    cdsValidacao = CriaLeitor(QStringLiteral("Validacao"), Conexao, QStringLiteral("dspAux"));
    cdsGet_Log = CriaLeitor(QStringLiteral("Get_Log"), CnxLog);
    cdsGet_Foto = CriaLeitor<TUniClientDataSet>(QStringLiteral("Get_Foto"), CnxFoto);
    find<data::Provider>(QStringLiteral("dspGet_Foto"))->setQuoteFieldNames(true);

    cdsLogo = CriaLeitor(QStringLiteral("Logo"), Conexao);
    auto *dspLogo = find<data::Provider>(QStringLiteral("dspLogo"));
    // The statement is fixed on the provider's own query, so this reader is opened without a
    // command text.
    dspLogo->setAllowCommandText(false);
    dspLogo->dataSet()->setSQL(QStringLiteral("select BRASAO from DADOSMUNICIPIOS"));

    // Each command text of the auxiliary readers opens with its own columns alone.
    for (data::ClientDataSet *leitor : {cdsAux, cdsAux2, cdsGet_Log})
        leitor->events().beforeOpen.connect([](data::DataSet &ds) {
            ds.fieldDefs().clear();
            ds.indexDefs().clear();
            // An index kept from the previous statement could name a column the new one does not
            // select.
            ds.setIndexFieldNames(QString());
        });

    cdsLayout = create<data::ClientDataSet>(QStringLiteral("cdsLayout"));
    cdsLayout->events().beforeOpen.connect([](data::DataSet &ds) {
        TClasse_Base::AddFields(ds);
        TRelatorio::Class().SetFieldsProperties(ds);
    });
}

void Tdm::Carrega(data::ClientDataSet &Destino, const QString &sql, const QVariantMap &parametros)
{
    // The reader is shared, so it is closed before its text changes; values are bound after the
    // text that names their parameters.
    cdsGet_Data->close();
    cdsGet_Data->setCommandText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        cdsGet_Data->params().paramByName(it.key()).setValue(it.value());
    cdsGet_Data->OpenSetDataTo(Destino);
}

// Returns the first row as column name to value. No row gives an empty map, while a null column
// still has its key; of two columns with the same name the later one stays.
QVariantMap Tdm::LeValores(const QString &sql, const QVariantMap &parametros)
{
    cdsGet_Values->close();
    cdsGet_Values->setCommandText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        cdsGet_Values->params().paramByName(it.key()).setValue(it.value());
    cdsGet_Values->open();
    QVariantMap valores;
    if (!cdsGet_Values->isEmpty())
        for (const data::Field *f : cdsGet_Values->fields())
            valores.insert(f->fieldName(), f->value());
    cdsGet_Values->close();
    return valores;
}
