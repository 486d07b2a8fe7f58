/*
 * Describes the register of BS_TIPO_ATENDIMENTO as data and leaves the screen's work to
 * TfrmCadastroReferencia. The description is built while the form is constructed, and the session
 * accessor at the end is how callers reach the form.
 */
#include "bloodbank/f_cad_tipo_atendimento.h"

#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_tipo_atendimento.h"

namespace {

// Calls dmBS() when the form is constructed, not at program start, so the data module has to be
// available by then.
TReferencia ReferenciaTipoAtendimento()
{
    return {.Cadastro = {.Nome = QStringLiteral("frmTipo_Atendimento"),
                         .Legenda = QStringLiteral(".: Cadastro de Tipos de Atendimento"),
                         .TituloEdicao = QStringLiteral("Detalhes do Tipo de Atendimento"),
                         .Classe = &TBs_tipo_atendimento::Class(),
                         .Edicao = dmBS()->cdsTpAte,
                         .Chave = QStringLiteral("CD_TIPO_ATENDIMENTO"),
                         .ColunaPesquisa = QStringLiteral("DE_TIPO_ATENDIMENTO"),
                         .Opcao = QStringLiteral("Bs_Cad_Tp_Atendimento"),
                         .ChaveObrigatoria = QStringLiteral("O código do Tipo de Atendimento é obrigatório!"),
                         .DescricaoObrigatoria = QStringLiteral("A descrição do Tipo de Atendimento é obrigatória!"),
                         .PerguntaExclusao = QStringLiteral("Deseja excluir o tipo de atendimento "),
                         .NomeImpressao = QStringLiteral("tipos_atendimentos")},
            .TituloImpressao = QStringLiteral("Relação de Tipos de Atendimento")};
}

} // namespace

TfrmTipo_Atendimento::TfrmTipo_Atendimento() : TfrmCadastroReferencia(ReferenciaTipoAtendimento())
{
    dbeCD_TIPO_ATENDIMENTO = dbeChave;
    dbeDE_TIPO_ATENDIMENTO = dbeDescricao;
}

TfrmTipo_Atendimento *frmTipo_Atendimento()
{
    // The form belongs to a session, so with no current one the result is null and a caller has to
    // test it before use.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmTipo_Atendimento>() : nullptr;
}
