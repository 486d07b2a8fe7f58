/*
 * Creates each in-memory list together with the data source bound to it. The two share a name
 * suffix, which Lista sets and Fonte uses to get from a dataset to its source.
 */
#include "core/shell/u_dm_listas.h"

#include "platform/web/session.h"

TdmLista::TdmLista()
{
    setName(QStringLiteral("dmLista"));
    cdsLisAcao = Lista(QStringLiteral("LisAcao"));
    cdsLisUnid = Lista(QStringLiteral("LisUnid"));
    cdsLisPerf = Lista(QStringLiteral("LisPerf"));
    cdsLisPlano = Lista(QStringLiteral("LisPlano"));
    cdsLisRaca = Lista(QStringLiteral("LisRaca"));
    cdsLisEscol = Lista(QStringLiteral("LisEscol"));
    cdsLisIdent = Lista(QStringLiteral("LisIdent"));
    cdsLisProntPac = Lista(QStringLiteral("LisProntPac"));
    cdsLisProntPacExc = Lista(QStringLiteral("LisProntPacExc"));
    cdsLisTipAnex = Lista(QStringLiteral("LisTipAnex"));
    cdsLisTipLogr = Lista(QStringLiteral("LisTipLogr"));
    cdsLisAbo = Lista(QStringLiteral("LisAbo"));
    cdsLisProd = Lista(QStringLiteral("LisProd"));
}

data::ClientDataSet *TdmLista::Lista(const QString &nome)
{
    auto *lista = create<data::ClientDataSet>(QStringLiteral("cds") + nome);
    create<web::DataSource>(QStringLiteral("ds") + nome, lista);
    return lista;
}

web::DataSource *TdmLista::Fonte(const data::ClientDataSet *lista) const
{
    // Dropping the three letters of "cds" turns cdsLisAbo into LisAbo, and so into dsLisAbo. The
    // prefixes here and in Lista must change together, and a renamed dataset no longer leads to
    // its source.
    return lista ? find<web::DataSource>(QStringLiteral("ds") + lista->name().mid(3)) : nullptr;
}

TdmLista *dmLista()
{
    web::Session *s = web::Session::current();
    return s ? s->module<TdmLista>() : nullptr;
}
