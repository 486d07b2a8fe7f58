#pragma once
// A session of the demo's receptionist for the tests of the search dialogs, with:
// - patients of the tests (Insere) beside the demo's, every stored phonetic key written by
//   Fonetica as the save path writes it (pacientes_teste.h);
// - the fake registers of cadastros_falsos.h under the class names the dialogs open;
// - a screen "frmTeste" under the dialogs: a row (cdsTeste) whose fields CD_MUNICIPIO and
//   CD_BAIRRO a picker fills, and an edit "edCodigo".

#include "cadastros_falsos.h"
#include "pacientes_teste.h"
#include "shell_fixture.h"

#include <QDate>

namespace searchtest {

class SearchTest : public shelltest::SessaoTest {
protected:
    void SetUp() override;

    void Insere(const Paciente &p);

    // The texts of one column of the rows a grid shows.
    QStringList Coluna(const QString &grade, int coluna) const;
    // A cell's property ("b" background, "c" font colour, "i" icon) by row and column.
    QString Celula(const QString &grade, int linha, int coluna, const char *propriedade) const;
    // The field's value on the test screen's row ("<null>" for null).
    QString CampoTeste(const QString &campo);
    // Gives the receptionist's profile a right on an option of the module.
    void Permite(const QString &opcao, const QString &inc = QStringLiteral("S"),
                 const QString &alt = QStringLiteral("S"));

};

} // namespace searchtest
