#pragma once
// The "fields" filter of the document service's lists: conditions "column,eq,value"
// joined by ";". Values are checked before any request is made: a document number has
// digits only, a system code letters only, an identifier is an integer; anything else
// raises EVerqalis, so a "," or ";" in a value can never add a condition of its own.

#include <QList>
#include <QString>

struct TCondicaoVerqalis {
    QString Coluna;
    QString Valor;
};

TCondicaoVerqalis CondicaoDocumento(const QString &coluna, const QString &documento);
TCondicaoVerqalis CondicaoSigla(const QString &coluna, const QString &sigla);
TCondicaoVerqalis CondicaoId(const QString &coluna, qint64 id);

QString FiltroCampos(const QList<TCondicaoVerqalis> &condicoes);
