/*
 * Configures the reference-register base for BS_TIPO_COMPONENTE and extends it with one more
 * field, the component's type. ReferenciaTipoComponente() adds that field to the columns, while
 * the constructor adds a combo box for it to the record panel the base provides. Mensagem() shows
 * a notice in the current session.
 */
#include "bloodbank/f_cad_tipo_componente.h"

#include "bloodbank/u_dm_banco_sangue.h"
#include "platform/web/dialogs.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_tipo_componente.h"

namespace {

TReferencia ReferenciaTipoComponente()
{
    // FLG_TIPO_COMPONENTE is named here for the extra column and again in the constructor for the
    // combo box, so a change of the field has to reach both.
    return {.Cadastro = {.Nome = QStringLiteral("frmTipo_Componente"),
                         .Legenda = QStringLiteral(".: Cadastro de Tipos de Componentes"),
                         .TituloEdicao = QStringLiteral("Detalhes do Tipo de Componente"),
                         .Classe = &TBs_tipo_componente::Class(),
                         .Edicao = dmBS()->cdsTpCompo,
                         .Chave = QStringLiteral("CD_TIPO_COMPONENTE"),
                         .ColunaPesquisa = QStringLiteral("DE_TIPO_COMPONENTE"),
                         .Opcao = QStringLiteral("Bs_Cad_Tp_Componente"),
                         .ChaveObrigatoria = QStringLiteral("O código do tipo de componente é obrigatório!"),
                         .DescricaoObrigatoria = QStringLiteral("A descrição do tipo de componente é obrigatória!"),
                         .PerguntaExclusao = QStringLiteral("Deseja excluir o tipo de componente "),
                         .NomeImpressao = QStringLiteral("tipos_componentes")},
            .TituloImpressao = QStringLiteral("Relação de Tipos de Componentes (Procedimentos)"),
            .LarguraDescricao = 120,
            .ColunasExtras = {{QStringLiteral("Tipo"), QStringLiteral("FLG_TIPO_COMPONENTE"), 40}}};
}

} // namespace

TfrmTipo_Componente::TfrmTipo_Componente() : TfrmCadastroReferencia(ReferenciaTipoComponente())
{
    dbeCD_TIPO_COMPONENTE = dbeChave;
    dbeDE_TIPO_COMPONENTE = dbeDescricao;
    // Needs the base constructor's work: the panel goes into the inherited pnCadastro and the
    // combo box is bound to the inherited dsCadastro.
    auto *pnTipo = pnCadastro->add<web::Panel>(QStringLiteral("pnTipo"));
    pnTipo->setLayout(web::Layout::Row);
    auto *lblTipo = pnTipo->add<web::Label>(QStringLiteral("lblFLG_TIPO_COMPONENTE"), QStringLiteral("Tipo"));
    dbcFLG_TIPO_COMPONENTE = pnTipo->add<TUniVelantriDBComboBox>(QStringLiteral("dbcFLG_TIPO_COMPONENTE"), dsCadastro,
                                                                 QStringLiteral("FLG_TIPO_COMPONENTE"));
    lblTipo->setFocusControl(dbcFLG_TIPO_COMPONENTE);
    // Each text is passed for both arguments of AddItems, so what the user picks and what the item
    // stands for are the same, such as "POR AFERESE" for both.
    for (const QString &tipo : {QStringLiteral("TRANSFUSIONAL"), QStringLiteral("POR AFERESE")})
        dbcFLG_TIPO_COMPONENTE->AddItems(tipo, tipo);
    // The drop-down list style takes no typed text, which keeps the choice to the two items above.
    dbcFLG_TIPO_COMPONENTE->setStyle(TComboBoxStyle::csDropDownList);
}

void TfrmTipo_Componente::Mensagem(const QString &Texto, TipoMensagem Tipo)
{
    web::Session *s = web::Session::current();
    // With no session, or one that is ending, there is nobody to show the box to, so the message
    // is dropped silently.
    if (!s || s->isEnding())
        return;
    // Alerta gives the title "Aviso" and the alert kind; every other TipoMensagem value falls to
    // "Informação".
    const bool alerta = Tipo == TipoMensagem::Alerta;
    // Like every message box it does not wait: the handler goes on and the user closes it.
    s->createForm<web::MessageBox>(alerta ? QStringLiteral("Aviso") : QStringLiteral("Informação"), Texto,
                                   alerta ? web::MessageKind::Alert : web::MessageKind::Information,
                                   QList<web::DialogButton>{{QStringLiteral("OK"), web::ModalResult::Ok}})
        ->open();
}

TfrmTipo_Componente *frmTipo_Componente()
{
    // Null when no session is current, so the result needs a test before use.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmTipo_Componente>() : nullptr;
}
