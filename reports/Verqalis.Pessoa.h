#pragma once
// TVerqalisPessoa: a person of the document service, with the user that person has
// (FindPersonByDocument); IdUsuario 0 and an empty Login when there is none.

#include "reports/Verqalis.Json.h"

#include <QJsonObject>
#include <QString>

struct TVerqalisPessoa {
    qint64 Id = 0;
    qint16 Tipo = 0;
    QString Documento;
    QString Nome;
    qint16 Status = 0;
    qint64 IdUsuario = 0; // not serialised
    QString Login;        // not serialised

    static TVerqalisPessoa FromJson(const QJsonObject &json)
    {
        TVerqalisPessoa p;
        p.Id = Inteiro64Opcional(json, QStringLiteral("id_pes"));
        p.Tipo = qint16(json.value(QLatin1String("tipo_pes")).toInt());
        p.Documento = json.value(QLatin1String("documento_pes")).toString();
        p.Nome = json.value(QLatin1String("nome_pes")).toString();
        p.Status = qint16(json.value(QLatin1String("status_pes")).toInt());
        return p;
    }
};
