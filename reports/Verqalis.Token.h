#pragma once
// TVerqalisToken: the token pair of a sign-in reply, values as the service sent them
// (without "Bearer "). Secrets: never put into a text.

#include <QJsonObject>
#include <QString>

struct TVerqalisToken {
    QString Access;  // "access"
    QString Refresh; // "refresh"

    static TVerqalisToken FromJson(const QJsonObject &json)
    {
        return {json.value(QLatin1String("access")).toString(), json.value(QLatin1String("refresh")).toString()};
    }
};
