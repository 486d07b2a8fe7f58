#pragma once
// What the tests of the blood bank's registers share: the development run's administrator
// (who holds every right) with a register opened from the menu, the list's search, the
// message boxes as the page got them, and the list prints through the session's own
// report object, read back from the PDF the print viewer shows.

#include "cadastro_fixture.h"

namespace shelltest {

// The box on top: its title, its icon and its text.
struct TCaixa {
    QString titulo, icone, texto;
    bool operator==(const TCaixa &) const = default;
};
inline void PrintTo(const TCaixa &c, std::ostream *saida)
{
    *saida << '{' << c.titulo.toStdString() << " | " << c.icone.toStdString() << " | " << c.texto.toStdString() << '}';
}

class RegistrosBs : public CadastroTest {
protected:
    // The administrator's session and the register of the menu action, shown.
    void AbreDoMenu(const QString &Acao, const QString &Tela);
    // Types the text into the list's search ("edNome") and presses "Pesquisa".
    void PesquisaDescricao(const QString &Texto);
    TCaixa Caixa() const;
    // "Imprimir"; the text of the PDF the print viewer shows (lines simplified), after
    // leaving the viewer. Empty when no viewer showed.
    QString Imprime();
    // The rows of a table, "key|description", by key.
    QStringList Linhas(const QString &Tabela, const QString &Chave, const QString &Descricao);
};

} // namespace shelltest
