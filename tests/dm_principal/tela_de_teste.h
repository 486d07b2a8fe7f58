#pragma once
// A session of the demo's receptionist with one screen of its own on top, "frmTeste": a
// patient-like row (cdsTeste, one edit per field, named "dbe" + field) carrying the field
// handlers of TChange_principal, and a continuous-use medicine list (cdsUso, grid
// "dbgUso"). The tests type into the edits as the user would and read the row back.

#include "shell_fixture.h"

#include <QMap>

#include <vector>

namespace dmtest {

using Valores = QMap<QString, QString>;

// One thing the user types, and what the row and the boxes show after it.
struct Passo {
    const char *edit;
    const char *digitado;
    Valores esperado;      // field -> value ("<null>" for null); fields not named are not checked
    QStringList mensagens; // the boxes shown by this step, in order
};

class TelaDeTeste : public shelltest::SessaoTest {
protected:
    void SetUp() override;

    // The row's values by field; "<null>" for null.
    QMap<QString, QString> Linha(const QString &conjunto = QStringLiteral("cdsTeste"));
    // Message-box texts shown since the last call; each box is closed with its OK, as the
    // user would before typing on.
    QStringList NovasMensagens();
    // Types each step in order into its edit ("dbeCADPRO" is the medicine list's) and
    // checks the row and the boxes after it.
    void Digita(const std::vector<Passo> &passos);
    // Gives the focus to the edit of CEP, so that a test sees whether a lookup moved it.
    void FocaCep();

private:
    qsizetype m_mensagensVistas = 0;
};

} // namespace dmtest
