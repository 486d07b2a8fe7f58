/*
 * Gathers the class descriptors of the database tables into one list for code that has to visit
 * them in turn. The list comes in two parts: the entries written out here, among them the person,
 * address, unit, user and blood bank tables, and those that TableClassesII supplies. Both parts
 * hold addresses of what each table type's static Class() returns, so no table object is created
 * and no database is touched here.
 */
#include "tables/table_classes.h"

#include "tables/table_classes_ii.h"
#include "tables/u_classe_Bs_aborh.h"
#include "tables/u_classe_Bs_bolsa.h"
#include "tables/u_classe_Bs_origem.h"
#include "tables/u_classe_Bs_req_bolsa.h"
#include "tables/u_classe_Bs_req_componente.h"
#include "tables/u_classe_Bs_requisicao.h"
#include "tables/u_classe_Bs_tipo_atendimento.h"
#include "tables/u_classe_Bs_tipo_cirurgia.h"
#include "tables/u_classe_Bs_tipo_componente.h"
#include "tables/u_classe_Bs_tipo_exclusao.h"
#include "tables/u_classe_Bs_tipo_requisicao.h"
#include "tables/u_classe_anexos.h"
#include "tables/u_classe_bs_doacao.h"
#include "tables/u_classe_bs_doador.h"
#include "tables/u_classe_bs_motivo_exclusao.h"
#include "tables/u_classe_cadfunc.h"
#include "tables/u_classe_cadmun.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_cadsocial_caduni.h"
#include "tables/u_classe_cadsocial_continuo.h"
#include "tables/u_classe_cadsocial_historico.h"
#include "tables/u_classe_cadsocial_obrigatorios.h"
#include "tables/u_classe_caduni.h"
#include "tables/u_classe_caduni_habilitacao.h"
#include "tables/u_classe_caduni_ine.h"
#include "tables/u_classe_caduni_psf.h"
#include "tables/u_classe_caduni_serv_class.h"
#include "tables/u_classe_convenios.h"
#include "tables/u_classe_dadosmunicipios.h"
#include "tables/u_classe_documento_anexo.h"
#include "tables/u_classe_domicilio.h"
#include "tables/u_classe_fotos.h"
#include "tables/u_classe_nacionalidade.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_pk.h"
#include "tables/u_classe_planos.h"
#include "tables/u_classe_raca.h"
#include "tables/u_classe_rdbdatabase.h"
#include "tables/u_classe_regiao.h"
#include "tables/u_classe_relatorio.h"
#include "tables/u_classe_ruas.h"
#include "tables/u_classe_tipo_anexo.h"
#include "tables/u_classe_tipoescolaridade.h"
#include "tables/u_classe_tipoidentidade.h"
#include "tables/u_classe_tipologr.h"
#include "tables/u_classe_tu_cbo.h"
#include "tables/u_classe_usuario_certificado.h"
#include "tables/u_classe_usuario_preferencia.h"
#include "tables/u_classe_usuario_unidade.h"
#include "tables/u_classe_usuarios.h"

// Builds a new list on every call, so a caller may sort or filter its own copy without changing
// what others get. The descriptors themselves are shared, as only their addresses are listed.
QList<TClasse> TableClasses()
{
    // Classes do not register themselves. A new table needs its header included and its line added
    // here or in TableClassesII; if the line is forgotten the code still compiles, and the checks
    // that walk this list pass over that table. Nothing removes duplicates, so name a class in
    // just one of the two lists.
    QList<TClasse> classes = {
        &TPk::Class(),
        &TRdbdatabase::Class(),
        &TCadsocial::Class(),
        &TCadsocial_caduni::Class(),
        &TCadsocial_historico::Class(),
        &TCadsocial_continuo::Class(),
        &TCadsocial_obrigatorios::Class(),
        &TDocumento_anexo::Class(),
        &TAnexos::Class(),
        &TTipo_anexo::Class(),
        &TFotos::Class(),
        &TCadmun::Class(),
        &TRegiao::Class(),
        &TTipologr::Class(),
        &TRuas::Class(),
        &TDomicilio::Class(),
        &TNacionalidade::Class(),
        &TRaca::Class(),
        &TTipoidentidade::Class(),
        &TTipoescolaridade::Class(),
        &TTu_cbo::Class(),
        &TCaduni::Class(),
        &TCaduni_psf::Class(),
        &TConvenios::Class(),
        &TPlanos::Class(),
        &TDadosMunicipios::Class(),
        &TUsuarios::Class(),
        &TPermissao::Class(),
        &TUsuario_Unidade::Class(),
        &TUsuario_certificado::Class(),
        &TUsuario_preferencia::Class(),
        &TRelatorio::Class(),
        &TCadfunc::Class(),
        &TCaduni_serv_class::Class(),
        &TCaduni_habilitacao::Class(),
        &TCaduni_ine::Class(),
        &TBs_aborh::Class(),
        &TBs_bolsa::Class(),
        &TBs_doador::Class(),
        &TBs_doacao::Class(),
        &TBs_motivo_exclusao::Class(),
        &TBs_origem::Class(),
        &TBs_requisicao::Class(),
        &TBs_req_bolsa::Class(),
        &TBs_req_componente::Class(),
        &TBs_tipo_atendimento::Class(),
        &TBs_tipo_cirurgia::Class(),
        &TBs_tipo_componente::Class(),
        &TBs_tipo_exclusao::Class(),
        &TBs_tipo_requisicao::Class(),
    };
    // Appends the entries one by one, which keeps the result flat: 50 from above and 29 from
    // TableClassesII make 79, with the second part at indexes 50 to 78.
    classes << TableClassesII();
    return classes;
}
