#pragma once
// What the tests of the patient register's general registers share: the demo's rows with
// the address and medicine rows of the default run (db/demo/25-enderecos-medicamentos.sql),
// a register opened as a lookup's "Novo" opens it, and readers of the page and the boxes.

#include "cadastro_fixture.h"

namespace shelltest {

class CadastrosPaciente : public CadastroTest {
protected:
    QStringList Demonstracao() const override
    {
        return {QStringLiteral("db/demo/10-demo.sql"), QStringLiteral("db/demo/25-enderecos-medicamentos.sql")};
    }
    // Shows the session's register of class Classe with its Tag (10: a lookup's "Novo"), as
    // the search dialogs do; it is then the top form, named Tela.
    void Abre(const QString &Classe, qint64 Tag, const QString &Tela);
    // Types the list's search text (edNome) and presses "Pesquisa".
    void PesquisaDescricao(const QString &Texto);
    // The text of the box on top (empty when none).
    QString Caixa() const;
    // A value of the edit dataset's current row, read in the session.
    QString Campo(const QString &Coluna);
    // The caption review of the screen on top (column names shown as captions, inputs
    // nothing names, labels that name nothing): empty when it reads right.
    QStringList Legendas();
    // An exception for the test's own triggers, made as the owner and usable by the
    // sessions' ordinary login, as the default run grants every exception of its schema.
    void CriaExcecao(const QString &Nome, const QString &Texto);
};

} // namespace shelltest
