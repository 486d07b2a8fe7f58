#pragma once
// TVerqalisFilesCadastro: a register of the document service (CreateRegister,
// UpdateRegister): a kind of register, the system it belongs to and an origin key.

#include <QJsonObject>
#include <QString>

struct TVerqalisFilesCadastro {
    QString Tabela;
    QString Sistema; // the configured system code unless the caller changes it
    QString Origem;
    qint64 Id = 0; // for UpdateRegister; not serialised

    TVerqalisFilesCadastro(const QString &tabela, const QString &origem);

    QJsonObject ToJson() const { return {{"tabela_cad", Tabela}, {"sistema_cad", Sistema}, {"origem_cad", Origem}}; }
};
