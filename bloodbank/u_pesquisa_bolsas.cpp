#include "bloodbank/u_pesquisa_bolsas.h"

#include "core/data/u_dm_principal.h"
#include "platform/data/clientdataset.h"
#include "platform/web/inputs.h"

void PreencheComboCodigos(web::ComboBox &Combo, const QString &Sql)
{
    QStringList itens{QStringLiteral("Todos")};
    // The reader belongs to the data module, so it is closed before its command changes and again
    // once the rows are copied.
    data::ClientDataSet &leitor = *dm()->cdsGet_Values;
    leitor.close();
    leitor.setCommandText(Sql);
    leitor.open();
    for (; !leitor.eof(); leitor.next())
        itens << leitor.fields().at(0)->asString();
    leitor.close();
    Combo.setItems(itens);
    Combo.setItemIndex(0);
}

QString CodigoEscolhido(const web::ComboBox &Combo)
{
    return Combo.itemIndex() > 0 ? Combo.currentItem() : QString();
}

QString FiltroBolsas(const QString &Componente, const QString &Codigo, const QString &Aborh, data::Params &Parametros)
{
    Tdm *d = dm();
    const QString texto = QStringLiteral("S");
    QString filtro;
    filtro = d->MontaFiltro(QStringLiteral("B.CD_TIPO_COMPONENTE"), texto, filtro, Componente, Parametros);
    filtro = d->MontaFiltro(QStringLiteral("B.CD_BOLSA"), texto, filtro, Codigo, Parametros);
    return d->MontaFiltro(QStringLiteral("B.CD_ABORH"), texto, filtro, Aborh, Parametros);
}

QString CondicaoSituacao(const QString &Letras)
{
    QStringList letras;
    for (const QChar letra : Letras)
        letras << u'\'' + QString(letra) + u'\'';
    // IN never matches NULL in SQL, so the blank bags need their own test: "R" gives IN ('R')
    // alone, while "ER" also gets OR B.FLG_STATUS IS NULL.
    if (!Letras.contains(u'E'))
        return QStringLiteral("(B.FLG_STATUS IN (%1))").arg(letras.join(QStringLiteral(", ")));
    letras << QStringLiteral("''");
    return QStringLiteral("(B.FLG_STATUS IN (%1) OR B.FLG_STATUS IS NULL)").arg(letras.join(QStringLiteral(", ")));
}

QVariantMap ValoresDosParametros(const data::Params &Parametros)
{
    QVariantMap valores;
    for (const data::Param &p : Parametros)
        valores.insert(p.name(), p.value());
    return valores;
}
