/*
 * Builds the register of exclusion types by filling a TReferencia with names, texts, the table
 * class and the edit dataset, and handing it to TfrmCadastroReferencia, whose constructor makes
 * the record page and the list print. The constructor here then only gives the base's two edits
 * their own names. The labels and the print width are left at the defaults of TReferencia.
 */
#include "bloodbank/f_cad_tipo_exclusao.h"

#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_tipo_exclusao.h"

namespace {

TReferencia ReferenciaTipoExclusao()
{
    return {.Cadastro = {.Nome = QStringLiteral("frmTipo_Exclusao"),
                         .Legenda = QStringLiteral(".: Cadastro de Tipos de Exclusão de Bolsas"),
                         .TituloEdicao = QStringLiteral("Detalhes do Tipo de Exclusão de Bolsas"),
                         .Classe = &TBs_tipo_exclusao::Class(),
                         .Edicao = dmBS()->cdsTpExc,
                         .Chave = QStringLiteral("CD_TIPO_EXCLUSAO"),
                         .ColunaPesquisa = QStringLiteral("DE_TIPO_EXCLUSAO"),
                         .Opcao = QStringLiteral("Bs_Cad_Tp_Exclusao"),
                         .ChaveObrigatoria = QStringLiteral("O código do Tipo de Exclusão é obrigatório!"),
                         .DescricaoObrigatoria = QStringLiteral("A descrição do Tipo de Exclusão é obrigatória!"),
                         .PerguntaExclusao = QStringLiteral("Deseja excluir o tipo de exclusão "),
                         .NomeImpressao = QStringLiteral("tipos_exclusao")},
            .TituloImpressao = QStringLiteral("Relação de Tipos de Exclusão de Bolsas (Hemocomponentes)")};
}

} // namespace

TfrmTipo_Exclusao::TfrmTipo_Exclusao() : TfrmCadastroReferencia(ReferenciaTipoExclusao())
{
    // The base has already created both edits, so these are second pointers to the same controls,
    // not new ones.
    dbeCD_TIPO_EXCLUSAO = dbeChave;
    dbeDE_TIPO_EXCLUSAO = dbeDescricao;
}

TfrmTipo_Exclusao *frmTipo_Exclusao()
{
    // Without a current session the result is null, so a caller must check it.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmTipo_Exclusao>() : nullptr;
}
