/*
 * Feeds the reference-register base with the table class, dataset, column names and Portuguese
 * texts for BS_TIPO_CIRURGIA. The constructor passes them on and keeps only two aliases of its
 * own; frmTipo_Cirurgia() hands out the session's form.
 */
#include "bloodbank/f_cad_tipo_cirurgia.h"

#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_tipo_cirurgia.h"

namespace {

TReferencia ReferenciaTipoCirurgia()
{
    // The column names are plain text that the compiler can't match against the table: a renamed
    // column has to be changed here too, or the mismatch shows only at run time.
    return {.Cadastro = {.Nome = QStringLiteral("frmTipo_Cirurgia"),
                         .Legenda = QStringLiteral(".: Cadastro de Tipos de Cirurgias"),
                         .TituloEdicao = QStringLiteral("Detalhes do Tipo de Cirurgia"),
                         .Classe = &TBs_tipo_cirurgia::Class(),
                         .Edicao = dmBS()->cdsTpCiru,
                         .Chave = QStringLiteral("CD_TIPO_CIRURGIA"),
                         .ColunaPesquisa = QStringLiteral("DE_TIPO_CIRURGIA"),
                         .Opcao = QStringLiteral("Bs_Cad_Tp_Cirurgia"),
                         .ChaveObrigatoria = QStringLiteral("O código do Tipo de Cirurgia é obrigatório!"),
                         .DescricaoObrigatoria = QStringLiteral("A descrição do Tipo de Cirurgia é obrigatória!"),
                         .PerguntaExclusao = QStringLiteral("Deseja excluir o tipo de cirurgia "),
                         .NomeImpressao = QStringLiteral("tipos_cirurgia")},
            .TituloImpressao = QStringLiteral("Relação de Tipos de Cirurgia")};
}

} // namespace

TfrmTipo_Cirurgia::TfrmTipo_Cirurgia() : TfrmCadastroReferencia(ReferenciaTipoCirurgia())
{
    // Assigned in the body because dbeChave and dbeDescricao belong to the base, which is
    // constructed first.
    dbeCD_TIPO_CIRURGIA = dbeChave;
    dbeDE_TIPO_CIRURGIA = dbeDescricao;
}

TfrmTipo_Cirurgia *frmTipo_Cirurgia()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmTipo_Cirurgia>() : nullptr;
}
