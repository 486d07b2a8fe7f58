#pragma once
// The print tests' session: the demo's receptionist with the list screen (tela_lista_teste.h)
// shown over the main form, the application's own report object, and the files and log
// lines the prints leave.

#include "layouts_teste.h"
#include "shell_fixture.h"
#include "tela_lista_teste.h"

#include <QMap>

namespace impressaotest {

// The log lines of category "bs.relatorios" written since the last call.
QStringList LinhasDeRelatorio();

QString TextoPdf(const QString &arquivo);               // pdftotext, lines simplified
QMap<QString, QString> InfoPdf(const QString &arquivo); // pdfinfo

class ImpressaoTest : public shelltest::SessaoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The session's list screen (on the session's thread only).
    static TfrmListaTeste *Tela();
    void GravaLayout(const QString &nome, const QString &origem, const QVariant &padrao, const QByteArray &layout);
    void ApagaLayouts();
    // "Imprimir" on the list screen; when the viewer shows, the PDF it shows (full name),
    // after leaving it with "Sair". Empty when no viewer showed.
    QString Imprime();
    // The session's cache folder and the PDFs in it, by name.
    QString Pasta() const;
    QStringList Pdfs() const;
};

} // namespace impressaotest
