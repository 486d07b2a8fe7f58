/*
 * Adds two profiles to the base fixture's data and opens the profiles register, either through its
 * menu item or directly with a chosen module and Tag. SetUp runs the base setup before its own
 * inserts, and both ways of opening start the administrator's session first.
 */
#include "perfis_fixture.h"

#include "core/shell/Main.h"
#include "core/users/f_perfis.h"

namespace shelltest {

void Perfis::SetUp()
{
    CadastroTest::SetUp();
    // FARMACIA enters the module; LABORATORIO holds rights but not the module option.
    Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, FLG_PERFIL, COR_GRID) "
                           "VALUES (10, 'FARMACIA', 'PERFIL DA FARMACIA', 'S', '$0080FF00')"));
    Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, FLG_PERFIL) "
                           "VALUES (11, 'LABORATORIO', 'PERFIL DO LABORATORIO', 'S')"));
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                           "VALUES (10, 'acModulo_BS', 'BS', 'S', 'S', 'S')"));
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                           "VALUES (11, 'Bs_Doacao', 'BS', 'S', 'S', 'S')"));
}

void Perfis::AbrePeloMenu()
{
    // A fatal failure inside a helper returns from that helper alone; this wrapper stops here too.
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Perfil")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPerfis"));
}

void Perfis::Abre(const QString &Modulo, int Tag)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    user->run([=] {
        TfrmPerfis *tela = frmPerfis();
        // Menu, module and Tag are set before showModal because the register acts on them as it
        // opens.
        tela->vMenuPrincipal = MainForm()->pmnTopo;
        tela->vModulo = Modulo;
        tela->setTag(Tag);
        tela->showModal();
    });
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPerfis"));
}

} // namespace shelltest
