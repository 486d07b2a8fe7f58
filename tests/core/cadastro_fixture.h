#pragma once
// What the tests of the registers share: a session of the development run's administrator
// (who may open every screen) with a screen opened from the menu, its print read back from
// the PDF the print viewer shows, and readers of what the page shows and the health database
// holds.

#include "shell_fixture.h"

#include "platform/firebird/connection.h"

namespace shelltest {

class CadastroTest : public SessaoTest {
protected:
    // A session of the administrator, in the first unit.
    void IniciaAdministrador();
    // The administrator's session and the screen of the menu action, shown.
    void AbreDoMenu(const QString &Acao, const QString &Tela);
    // "Imprimir" on the screen on top; when the viewer shows, the PDF it shows (full name),
    // after leaving the viewer. Empty when no viewer showed.
    QString Imprime();
    // A PDF's text as pdftotext lays it out, lines simplified and blank lines left out.
    static QString Texto(const QString &Pdf);

    // Whether the screen's page control shows this page.
    bool NaPagina(const QString &Folha, const QString &Paginas = QStringLiteral("pgcPrincipal")) const;
    // Types the search text and presses "Pesquisa".
    void Pesquisa(const QString &Texto);
    // The rows the list shows, cells joined by "|".
    QStringList Lista() const;
    // A cell style of the list's page (background "b", font "c", icon "i").
    QString Estilo(const QString &Grade, int Linha, int Coluna, const char *Chave) const;
    // Result rows of a query on the health database, columns joined by "|" (NULL "<null>").
    QStringList Consulta(const QString &Sql);
    // The same on any database's connection.
    static QStringList ConsultaEm(fb::Connection &Conexao, const QString &Sql);
    // The holder's rights rows in module BS, "OPCAO|INC|ALT|EXC", by option.
    QStringList DireitosNoBanco(int Titular);
    // Types into a field of the screen on top and leaves it, as the page does.
    void DigitaESai(const QString &Campo, const QString &Texto);
    // Answers the box on top and checks its text.
    void Responde(const QString &Texto, const QString &Botao = QStringLiteral("OK"));
};

} // namespace shelltest
