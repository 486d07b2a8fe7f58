#pragma once
// What the tests of the profiles register share: the development run's administrator (who
// may open every screen) with the register open, a few more profiles in the demo's
// database, and readers of what the page shows and the database holds.

#include "shell_fixture.h"

namespace shelltest {

class Perfis : public SessaoTest {
protected:
    void SetUp() override;

    // A session of the administrator, in the first unit.
    void IniciaAdministrador();
    // The register as the menu opens it (module "BS").
    void AbrePeloMenu();
    // The register with another module code or Tag, as other openers set them.
    void Abre(const QString &Modulo, int Tag);

    // Whether the screen's page control shows this page.
    bool NaPagina(const QString &Folha) const;
    // Types the search text and presses "Pesquisa".
    void Pesquisa(const QString &Texto);
    // The rows the list shows, "CODIGO|NOME".
    QStringList Lista() const;
    // A cell style of the list's page (background "b", font "c", icon "i").
    QString Estilo(const QString &Grade, int Linha, int Coluna, const char *Chave) const;
    // Result rows of a query on the health database, columns joined by "|" (NULL "<null>").
    QStringList Consulta(const QString &Sql);
    // The profile's rights rows in module BS, "OPCAO|INC|ALT|EXC", by option.
    QStringList DireitosNoBanco(int Perfil);
    // Answers the box on top and checks its text.
    void Responde(const QString &Texto, const QString &Botao = QStringLiteral("OK"));
};

} // namespace shelltest
