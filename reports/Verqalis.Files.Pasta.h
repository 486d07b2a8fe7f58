#pragma once
// TVerqalisFilesPasta: a folder created in a register of the document service
// (CreateFolder), under the register's root folder.

#include <QJsonObject>
#include <QString>

struct TVerqalisFilesPasta {
    QString Descricao; // the creation date and time, as the server writes them
    qint64 Cadastro = 0;
    QString Raiz = QStringLiteral("N");
    QString Alterar = QStringLiteral("S");
    QString Excluir = QStringLiteral("S");
    QString Abrir = QStringLiteral("S");
    QString Criar = QStringLiteral("S");
    QString Upload = QStringLiteral("S");

    // Described by the moment it is made: "09/04/2024 - 14:05:09".
    explicit TVerqalisFilesPasta(qint64 cadastro);

    QJsonObject ToJson() const
    {
        return {{"descr_pas", Descricao}, {"cod_cad_pas", Cadastro}, {"raiz_pas", Raiz},   {"alterar_pas", Alterar},
                {"excluir_pas", Excluir}, {"abrir_pas", Abrir},      {"criar_pas", Criar}, {"upload_pas", Upload}};
    }
};
