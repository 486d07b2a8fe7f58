/*
 * Describes the bag exclusion reasons to the shared reference register, which builds the whole
 * screen from that description, and then gives the two edits it made names of their own.
 */
#include "bloodbank/f_motivos_exclusao.h"

#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/web/session.h"
#include "tables/u_classe_bs_motivo_exclusao.h"

namespace {

// Evaluated before the base class is built, so it cannot use members of the form. The inner braces
// fill the general register description, and the print title stands outside them.
TReferencia ReferenciaMotivosExclusao()
{
    return {.Cadastro = {.Nome = QStringLiteral("frmMotivo_Exclusao"),
                         .Legenda = QStringLiteral(".: Cadastro de Motivos para Exclusão de Bolsas"),
                         .TituloEdicao = QStringLiteral("Detalhes do Motivo para Exclusão de Bolsas"),
                         .Classe = &TBs_motivo_exclusao::Class(),
                         .Edicao = dmBS()->cdsMotivo,
                         .Chave = QStringLiteral("CD_MOTIVO_EXCLUSAO"),
                         .ColunaPesquisa = QStringLiteral("DE_MOTIVO_EXCLUSAO"),
                         .Opcao = QStringLiteral("Bs_Cad_Motivo_Exclusao"),
                         .ChaveObrigatoria = QStringLiteral("O código do motivo é obrigatório!"),
                         .DescricaoObrigatoria = QStringLiteral("A descrição do motivo é obrigatória!"),
                         .PerguntaExclusao = QStringLiteral("Deseja excluir o motivo "),
                         .NomeImpressao = QStringLiteral("motivos_exclusao")},
            .TituloImpressao = QStringLiteral("Relação de Motivos de Exclusão de Bolsas (Hemocomponentes)")};
}

} // namespace

TfrmMotivo_Exclusao::TfrmMotivo_Exclusao() : TfrmCadastroReferencia(ReferenciaMotivosExclusao())
{
    // No control is created here: both names point to the edits the base constructor has already
    // made, so a change through either name shows in the other.
    dbeCD_MOTIVO_EXCLUSAO = dbeChave;
    dbeDE_MOTIVO_EXCLUSAO = dbeDescricao;
}

TfrmMotivo_Exclusao *frmMotivo_Exclusao()
{
    // Gives null when no web session is current.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmMotivo_Exclusao>() : nullptr;
}
