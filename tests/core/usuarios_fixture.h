#pragma once
// What the tests of the users register share: users, a profile, rights, units and
// radiology professionals added to the demo data (also by the Chromium walk's server), the
// register open in a session of the development run's administrator, and readers of what
// its lists mark.
//
// Added to the demo (admin 1, profile RECEPCAO 2, recepcao 3 who does not enter the module):
//   10 FARMACIA  profile, its own colour; acModulo_BS, Bs_Requisicao S/N/N
//   20 joao      active ("segredo1"), service id 7001, a forced password change pending;
//                acModulo_BS, BS_DOACAO S/N/S (stored in another case), Bs_Requisicao S/S/N;
//                unit 2; works 07:00-13:00 on Mondays
//   21 inativo   no password, service id 7002; acModulo_BS
//   22 maria     profile RECEPCAO, active ("outra22"), no service id; acModulo_BS and
//                Bs_Cad_Doador S/S/S of her own; unit 1
//   24 lucas     active, but without the module option: never listed
// Radiology professionals 1 ANA RADIOLOGISTA, 2 BRUNO TECNICO RX.

#include "cadastro_fixture.h"

#include <functional>

namespace shelltest {

// The stored form of a password under the installation's password key.
QString SenhaGuardada(const TConfigModulo &config, const QString &senha);
// Writes the rows above through `executa` (statement, named parameters).
void GravaUsuariosDeTeste(const TConfigModulo &config,
                          const std::function<void(const QString &, const QVariantMap &)> &executa);

class Usuarios : public CadastroTest {
protected:
    void SetUp() override;

    // The register as the menu opens it (module "BS"); it lists at once.
    void AbrePeloMenu();
    // Shows the list page and clicks its row of this login; false when it shows none.
    bool VaiPara(const QString &Login);
    // The logins the list shows, in its order.
    QStringList Logins() const;
    // The rows of a session list of TdmLista ("cdsLisAcao", "cdsLisUnid") marked "S" in
    // PERMISSAO, with these columns joined by "|".
    QStringList Marcados(const QString &Lista, const QStringList &Colunas);
    // The rights grid's marks: "ACTION|INCLUIR|ALTERAR|EXCLUIR" of every granted row.
    QStringList DireitosMarcados()
    {
        return Marcados(QStringLiteral("cdsLisAcao"), {"ACTION", "INCLUIR", "ALTERAR", "EXCLUIR"});
    }
    // Runs `leitura` on the open users register in the session.
    template <class Leitura> auto NaTela(Leitura leitura);
};

} // namespace shelltest

#include "core/users/f_usuarios.h"

namespace shelltest {

template <class Leitura> auto Usuarios::NaTela(Leitura leitura)
{
    decltype(leitura(*frmUsuarios())) valor{};
    NaSessao([&] { valor = leitura(*frmUsuarios()); });
    return valor;
}

} // namespace shelltest
