/*
 * Turns the shared reference-register screen into the register of BS_ORIGEM by configuration
 * alone. frmOrigem_Bolsa() asks the session for the form; constructing it calls
 * ReferenciaOrigem(), hands the result to the base constructor and then gives two inherited
 * controls their names of this screen.
 */
#include "bloodbank/f_cad_origem.h"

#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_origem.h"

namespace {

TReferencia ReferenciaOrigem()
{
    // Designated initializers have to follow the order in which the members are declared; a member
    // left out takes its default.
    return {.Cadastro = {.Nome = QStringLiteral("frmOrigem_Bolsa"),
                         .Legenda = QStringLiteral(".: Cadastro de Locais de Origem das Bolsas"),
                         .TituloEdicao = QStringLiteral("Detalhes do Local de Origem da Bolsa"),
                         .Classe = &TBs_origem::Class(),
                         .Edicao = dmBS()->cdsOrigem,
                         .Chave = QStringLiteral("CD_ORIGEM"),
                         .ColunaPesquisa = QStringLiteral("DE_ORIGEM"),
                         .Opcao = QStringLiteral("Bs_Cad_Origem"),
                         .ChaveObrigatoria = QStringLiteral("O código do Local de Origem é obrigatório!"),
                         .DescricaoObrigatoria = QStringLiteral("A descrição do Local de Origem é obrigatória!"),
                         .PerguntaExclusao = QStringLiteral("Deseja excluir o local de origem "),
                         .NomeImpressao = QStringLiteral("locais_origem_bolsas")},
            .TituloImpressao = QStringLiteral("Relação de Locais de Origem de Bolsas")};
}

} // namespace

TfrmOrigem_Bolsa::TfrmOrigem_Bolsa() : TfrmCadastroReferencia(ReferenciaOrigem())
{
    // The base constructor has run by now, so these are second names for its two controls, not
    // further controls.
    dbeCD_ORIGEM = dbeChave;
    dbeDE_ORIGEM = dbeDescricao;
}

TfrmOrigem_Bolsa *frmOrigem_Bolsa()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmOrigem_Bolsa>() : nullptr;
}
