#pragma once
// What the tests of the blood bank's registers share beside the register tests' own: the
// list's search, the message boxes as the page got them, and the rows of a table.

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
    // Types the text into the list's search ("edNome") and presses "Pesquisa".
    void PesquisaDescricao(const QString &Texto);
    TCaixa Caixa() const;
    // The rows of a table, "key|description", by key.
    QStringList Linhas(const QString &Tabela, const QString &Chave, const QString &Descricao);
};

} // namespace shelltest
