#pragma once
// What the tests of the profiles register share: the register open in a session of the
// development run's administrator, and a few more profiles in the demo's database.

#include "cadastro_fixture.h"

namespace shelltest {

class Perfis : public CadastroTest {
protected:
    void SetUp() override;

    // The register as the menu opens it (module "BS").
    void AbrePeloMenu();
    // The register with another module code or Tag, as other openers set them.
    void Abre(const QString &Modulo, int Tag);
};

} // namespace shelltest
