#pragma once
// TVerqalisFluxo: a document flow created at the document service (CreateFlow): its
// subject, a description, the register it concerns and an optional deadline.

#include "reports/Verqalis.Json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

struct TVerqalisFluxo {
    QString Assunto;
    QString Descricao;
    qint64 Cadastro = 0;
    QDateTime Prazo; // left out when not set

    QJsonObject ToJson() const
    {
        QJsonObject json{{"assunto_fxo", Assunto}, {"descricao_fxo", Descricao}, {"cod_cad_fxo", Cadastro}};
        if (Prazo.isValid())
            json.insert(QLatin1String("prazo_fxo"), DataIsoUtc(Prazo));
        return json;
    }
};
