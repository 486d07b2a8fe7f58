/*
 * Supplies the second part of the table class list, with care, scheduling, professional,
 * prescription and messaging tables among its entries. TableClasses calls it and appends the
 * result to its own entries, so code that needs the full set should call that function and not
 * this one.
 */
#include "tables/table_classes_ii.h"

#include "tables/u_classe_Cadest.h"
#include "tables/u_classe_Internacao.h"
#include "tables/u_classe_Itens.h"
#include "tables/u_classe_agenda.h"
#include "tables/u_classe_arquivos_android.h"
#include "tables/u_classe_cadest_outros.h"
#include "tables/u_classe_cadmedico.h"
#include "tables/u_classe_cadproced.h"
#include "tables/u_classe_campo_customizado.h"
#include "tables/u_classe_chamadas.h"
#include "tables/u_classe_desenho_campo_customizado.h"
#include "tables/u_classe_desfor.h"
#include "tables/u_classe_encaminhamento.h"
#include "tables/u_classe_encaminhamento_pdf.h"
#include "tables/u_classe_fatura_bpa_tu.h"
#include "tables/u_classe_fichaatendimento.h"
#include "tables/u_classe_medico_convenio.h"
#include "tables/u_classe_medico_proced.h"
#include "tables/u_classe_medico_proced_convenio.h"
#include "tables/u_classe_notificacao.h"
#include "tables/u_classe_prescricao_modelo.h"
#include "tables/u_classe_prescricao_modelo_item.h"
#include "tables/u_classe_psf_historico.h"
#include "tables/u_classe_questionario.h"
#include "tables/u_classe_recado.h"
#include "tables/u_classe_senhas_totem.h"
#include "tables/u_classe_telefones_uteis.h"
#include "tables/u_classe_unidade_prof.h"
#include "tables/u_classe_unidade_prof_esp.h"

// Like the first part, the list is made anew on each call and holds addresses, not copies, of the
// descriptors. It has 29 entries, one for each table header included above, so a header added
// there without a line here has no effect on the list.
QList<TClasse> TableClassesII()
{
    // The order here is the order in which callers of TableClasses meet these tables, after all of
    // its own.
    return {
        &TFichaatendimento::Class(),
        &TItens::Class(),
        &TInternacao::Class(),
        &TCadest::Class(),
        &TCadest_outros::Class(),
        &TEncaminhamento::Class(),
        &TAgenda::Class(),
        &TPsf_historico::Class(),
        &TCadmedico::Class(),
        &TUnidade_prof::Class(),
        &TUnidade_prof_espec::Class(),
        &TMedico_convenio::Class(),
        &TMedico_proced::Class(),
        &TMedico_proced_convenio::Class(),
        &TRecado::Class(),
        &TNotificacao::Class(),
        &TChamadas::Class(),
        &TSenhas_totem::Class(),
        &TTelefones_uteis::Class(),
        &TQuestionario::Class(),
        &TCampo_customizado::Class(),
        &TDesenho_campo_customizado::Class(),
        &TCadproced::Class(),
        &TPrescricao_modelo::Class(),
        &TPrescricao_modelo_item::Class(),
        &TDesfor::Class(),
        &TArquivos_android::Class(),
        &TEncaminhamento_pdf::Class(),
        &TFatura_bpa_tu::Class(),
    };
}
