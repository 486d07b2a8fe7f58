#pragma once
// TVerqalisTramite: a step of a document flow (AddStep): the flow it belongs to comes
// first, then the user it goes to and the dispatch text.

#include <QJsonObject>
#include <QString>

struct TVerqalisTramite {
    qint64 Fluxo = 0;
    qint64 Destinatario = 0;
    QString Despacho;

    QJsonObject ToJson() const
    {
        return {{"id_fxo_tra", Fluxo}, {"id_usr_tra", Destinatario}, {"despacho_tra", Despacho}};
    }
};
