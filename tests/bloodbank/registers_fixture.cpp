/*
 * Drives the list's search as a user would, reads the box on top into one comparable value, and
 * turns table rows into strings, so a test can check page and database alike.
 */
#include "registers_fixture.h"

namespace shelltest {

void RegistrosBs::PesquisaDescricao(const QString &Texto)
{
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edNome"), Texto));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
}

TCaixa RegistrosBs::Caixa() const
{
    return {user->text(QStringLiteral("MessageBox")),
            user->properties(QStringLiteral("MessageBox.icon")).value("icon").toString(),
            user->text(QStringLiteral("MessageBox.text"))};
}

QStringList RegistrosBs::Linhas(const QString &Tabela, const QString &Chave, const QString &Descricao)
{
    // Identifiers cannot be bound as parameters, so they go into the statement's text.
    return Consulta(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY 1").arg(Chave, Descricao, Tabela));
}

} // namespace shelltest
