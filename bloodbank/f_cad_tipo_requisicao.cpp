/*
 * Builds the register of requisition types on the shared reference register, which makes the code
 * and description edits and the list print from the TReferencia given to it. This screen then adds
 * one edit of its own for the note, and the same column goes to the print through ColunasExtras.
 */
#include "bloodbank/f_cad_tipo_requisicao.h"

#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_tipo_requisicao.h"

namespace {

TReferencia ReferenciaTipoRequisicao()
{
    // The description is cut from the default 110 to 70 to make room for the note: 20 for the
    // code, 70 and 100 add up to 190, where the default would give 230.
    return {.Cadastro = {.Nome = QStringLiteral("frmTipo_Requisicao"),
                         .Legenda = QStringLiteral(".: Cadastro de Tipos de Requisição"),
                         .TituloEdicao = QStringLiteral("Detalhes do Tipo de Requisição"),
                         .Classe = &TBs_tipo_requisicao::Class(),
                         .Edicao = dmBS()->cdsTpReq,
                         .Chave = QStringLiteral("CD_TIPO_REQUISICAO"),
                         .ColunaPesquisa = QStringLiteral("DE_TIPO_REQUISICAO"),
                         .Opcao = QStringLiteral("Bs_Cad_Tp_Requisicao"),
                         .ChaveObrigatoria = QStringLiteral("O código do Tipo de Requisição é obrigatório!"),
                         .DescricaoObrigatoria = QStringLiteral("A descrição do Tipo de Requisição é obrigatória!"),
                         .PerguntaExclusao = QStringLiteral("Deseja excluir o tipo de requisição "),
                         .NomeImpressao = QStringLiteral("tipos_requisicoes")},
            .TituloImpressao = QStringLiteral("Relação de Tipos de Requisição"),
            .RotuloDescricao = QStringLiteral("Tipo de Requisição"),
            .LarguraDescricao = 70,
            // The note prints beside the type, under no caption of its own.
            .ColunasExtras = {{QString(), QStringLiteral("OBS_TIPO_REQUISICAO"), 100}}};
}

} // namespace

TfrmTipo_Requisicao::TfrmTipo_Requisicao() : TfrmCadastroReferencia(ReferenciaTipoRequisicao())
{
    dbeCD_TIPO_REQUISICAO = dbeChave;
    dbeDE_TIPO_REQUISICAO = dbeDescricao;
    // Added after the base's edits, so it comes third on the page. The caption "Descrição" is free
    // because the description edit is labelled "Tipo de Requisição" here.
    dbeOBS_TIPO_REQUISICAO = Pagina().Campo(*pnCadastro, QStringLiteral("OBS_TIPO_REQUISICAO"), QStringLiteral("Descrição"));
    dbeOBS_TIPO_REQUISICAO->setCharCase(web::CharCase::Normal);
}

TfrmTipo_Requisicao *frmTipo_Requisicao()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmTipo_Requisicao>() : nullptr;
}
