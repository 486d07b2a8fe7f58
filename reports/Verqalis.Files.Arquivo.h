#pragma once
// TVerqalisFilesArquivo: a file sent into a folder of the document service (UploadFile).
// The local path travels in the upload's "file" part, never in the JSON.

#include <QJsonObject>
#include <QString>

struct TVerqalisFilesArquivo {
    QString Download = QStringLiteral("S");
    QString Alterar = QStringLiteral("S");
    QString Excluir = QStringLiteral("S");
    qint16 Status = 0;
    QString ContentType = QStringLiteral("application/pdf");
    qint64 Pasta = 0;
    QString Descricao;
    QString Ocerizar = QStringLiteral("S");
    QString Assinar = QStringLiteral("N");
    QString Arquivo; // local file; not serialised

    TVerqalisFilesArquivo(qint64 pasta, const QString &descricao, const QString &arquivo)
        : Pasta(pasta), Descricao(descricao), Arquivo(arquivo)
    {
    }

    QJsonObject ToJson() const
    {
        return {{"download_arq", Download},   {"alterar_arq", Alterar},          {"excluir_arq", Excluir},
                {"status_arq", Status},       {"content_type_arq", ContentType}, {"cod_pas_arq", Pasta},
                {"descricao_arq", Descricao}, {"ocerizar_arq", Ocerizar},        {"assinar_arq", Assinar}};
    }
};
