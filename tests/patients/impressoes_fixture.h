#pragma once
// What the tests of the patient prints share: the patient screen's demo rows with patients
// of the tests' own (numbers 7, 12 and 30 to 35, far from the demo's), their photos, the
// print screens opened from the patient screen's print menu, the PDFs read back with
// poppler and the bar codes read back with zbar.

#include "tela_paciente_fixture.h"

#include "tests/report/pdf_probe.h"

#include <QVariantMap>

namespace shelltest {

class ImpressoesPaciente : public TelaPaciente {
protected:
    void SetUp() override;

    // A patient of the tests: its number, name and more columns by name.
    void Paciente(int Numero, const QString &Nome, const QVariantMap &Colunas = {});
    // The photo row of a patient (an empty value leaves the column null).
    void Foto(int Numero, const QByteArray &Foto1, const QByteArray &Foto2 = {});
    // The administrator's patient screen with patient `Numero` chosen in the list, and the
    // print menu's entry `Item` shown; it is then the top form, named Tela.
    void AbreDoMenu(int Numero, const QString &Item, const QString &Tela);
    // "Imprimir" on the screen on top: the PDF the viewer showed (empty when none showed).
    QString ImprimeTela() { return Imprime(); }
    // The texts of every bar code on the PDF's pages, sorted.
    static QStringList CodigosDeBarras(const QString &Pdf);
};

// The position (1-based, across the rows, 10 to a sheet) of a word on the label sheet.
int PosicaoEtiqueta(const report_test::Word &Palavra);

} // namespace shelltest
