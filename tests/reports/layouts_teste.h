#pragma once
// Stored layouts for the print tests, the browser walk and the print benchmark: a layout of
// the engine's format for the list screen (tela_lista_teste.h), and its row in RELATORIO.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace fb {
class Connection;
}

// A user's layout of the list screen: a title of its own over the same rows.
struct LayoutArmazenado {
    QString titulo = QStringLiteral("LAYOUT ARMAZENADO");
    QString pipelinePrincipal = QStringLiteral("ppLista");
    QString papel = QStringLiteral("A4");
    QString dispositivo = QStringLiteral("Screen");
    QString semDados = QStringLiteral("blankReport");
    bool rotuloUsuario = true; // carries "lblUsuario", which the screen hooks
    // A field of the municipality's header ("CabMunicipio") printed under the title.
    QString campoMunicipio;
    // A pipeline of the detail that the session does not offer (a print that fails).
    QString pipelineDetalhe;

    QByteArray xml() const;
};

// Writes one row of RELATORIO (FLG_PADRAO: "S", "N" or an invalid QVariant for NULL).
void GravaLayout(fb::Connection &saude, const QString &nome, const QString &origem, const QVariant &padrao,
                 const QByteArray &layout);
