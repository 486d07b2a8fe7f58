/*
 * Fills two tables at start: the web registry, with what a session is built from, and
 * RegistroTelas(), with the screens and the report object that are made on demand. The first is
 * given types whose order counts, the second pairs a type with the text it is later asked for by.
 * The core can thus open screens by name, and this is where those names meet the concrete classes.
 */
#include "app/u_registro.h"

#include "bloodbank/f_cad_aborh.h"
#include "bloodbank/f_cad_bolsa.h"
#include "bloodbank/f_cad_doadores.h"
#include "bloodbank/f_cad_origem.h"
#include "bloodbank/f_cad_tipo_atendimento.h"
#include "bloodbank/f_cad_tipo_cirurgia.h"
#include "bloodbank/f_cad_tipo_componente.h"
#include "bloodbank/f_cad_tipo_exclusao.h"
#include "bloodbank/f_cad_tipo_requisicao.h"
#include "bloodbank/f_doacao.h"
#include "bloodbank/f_funcionarios.h"
#include "bloodbank/f_motivos_exclusao.h"
#include "bloodbank/f_pesquisa_bolsa.h"
#include "bloodbank/f_pesquisa_doador.h"
#include "bloodbank/f_rastreabilidade_bolsas.h"
#include "bloodbank/f_requisicao.h"
#include "bloodbank/f_rel_bolsas_estoque.h"
#include "bloodbank/f_rel_bolsas_excluidas.h"
#include "bloodbank/f_rel_bolsas_instaladas.h"
#include "bloodbank/f_rel_doacoes.h"
#include "bloodbank/f_rel_entrada_bolsas.h"
#include "bloodbank/f_rel_etiqueta_bolsa.h"
#include "bloodbank/u_dm_banco_sangue.h"
#include "core/shell/Main.h"
#include "core/shell/MainModule.h"
#include "core/shell/ServerModule.h"
#include "core/users/f_perfis.h"
#include "core/users/f_usuarios.h"
#include "core/shell/u_dm_FuncUniDBGrid.h"
#include "core/shell/u_dm_conexao.h"
#include "core/shell/u_dm_imagens.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "core/users/u_envio_senha.h"
#include "core/shell/u_registro_telas.h"
#include "patients/f_bairros.h"
#include "patients/f_domicilio.h"
#include "patients/f_logradouros.h"
#include "patients/f_municipios.h"
#include "patients/f_outro_medicamento.h"
#include "patients/f_paciente_flutuante.h"
#include "patients/f_pacientes.h"
#include "patients/f_pesquisa_produtos_receita.h"
#include "patients/f_unifica_pacientes.h"
#include "patients/f_webcam.h"
#include "platform/web/registry.h"
#include "reports/ReportClass.h"
#include "reports/UnitImpressao.h"
#include "reports/uSelSRVLayout.h"
#include "reports/u_senha_verqalis.h"

// Hands over only types, names and functions, no finished objects: modules, screens and reports
// are made later, for the session that needs them. A new screen opened by name needs its header
// above and a line here.
void RegistraAplicacao(web::ApplicationRegistry &registro)
{
    // Every session makes its data modules in this order, the blood-bank one fourth and Tdm
    // last, then the main form.
    registro.registerModule<TdmImg>();
    // While a module is being made, only the ones before it exist: TdmLista can count on TdmImg
    // and TdmConexao, but not yet on TdmBS. Keep this in mind before moving a line.
    registro.registerModule<TdmConexao>();
    registro.registerModule<TdmLista>();
    // The requisition screen works on this module's cdsReq through dmBS(), so the module has to be
    // there before that screen opens.
    registro.registerModule<TdmBS>();
    registro.setMainForm<TMainForm>();
    registro.registerModule<Tdm_FuncUniDBGrid>();
    registro.registerModule<Tdm>();
    registro.setMainModule<TuMM>();
    // Passed as a function's address; no TUniServerModule object is made here.
    registro.setExceptionHook(&TUniServerModule::UniGUIServerModuleException);

    // The screens the menus and search dialogs open by class name.
    RegistroTelas().Registra<TfrmPerfis>(QStringLiteral("TfrmPerfis"));
    // The text repeats the class name by hand, and the compiler checks only the template argument.
    // Renaming a class means changing both, along with every caller that passes the old text.
    RegistroTelas().Registra<TfrmUsuarios>(QStringLiteral("TfrmUsuarios"));
    RegistroTelas().Registra<TfrmFuncionarios>(QStringLiteral("TfrmFuncionarios"));
    RegistroTelas().Registra<TfrmABORH>(QStringLiteral("TfrmABORH"));
    RegistroTelas().Registra<TfrmOrigem_Bolsa>(QStringLiteral("TfrmOrigem_Bolsa"));
    RegistroTelas().Registra<TfrmTipo_Componente>(QStringLiteral("TfrmTipo_Componente"));
    RegistroTelas().Registra<TfrmTipo_Requisicao>(QStringLiteral("TfrmTipo_Requisicao"));
    RegistroTelas().Registra<TfrmTipo_Atendimento>(QStringLiteral("TfrmTipo_Atendimento"));
    RegistroTelas().Registra<TfrmTipo_Cirurgia>(QStringLiteral("TfrmTipo_Cirurgia"));
    RegistroTelas().Registra<TfrmTipo_Exclusao>(QStringLiteral("TfrmTipo_Exclusao"));
    RegistroTelas().Registra<TfrmMotivo_Exclusao>(QStringLiteral("TfrmMotivo_Exclusao"));
    RegistroTelas().Registra<TfrmBolsas>(QStringLiteral("TfrmBolsas"));
    RegistroTelas().Registra<TfrmPesq_Bolsa>(QStringLiteral("TfrmPesq_Bolsa"));
    // Callers may set fields on the screen before it shows: the bag_trace benchmark asks for this
    // name and casts the form to TfrmRastreabilidade& to set vBolsa. Another class under this name
    // would make that cast throw, unless it derives from this one.
    RegistroTelas().Registra<TfrmRastreabilidade>(QStringLiteral("TfrmRastreabilidade"));
    RegistroTelas().Registra<TfrmDoadores>(QStringLiteral("TfrmDoadores"));
    RegistroTelas().Registra<TfrmDoacoes>(QStringLiteral("TfrmDoacoes"));
    RegistroTelas().Registra<TfrmPesq_Doador>(QStringLiteral("TfrmPesq_Doador"));
    // Its menu item goes by another name, "Bs_Requisicao", as the bs_reserve benchmark shows; the
    // text here is the class name all the same.
    RegistroTelas().Registra<TfrmRequisicoes>(QStringLiteral("TfrmRequisicoes"));
    RegistroTelas().Registra<TfrmRel_Etiquetas>(QStringLiteral("TfrmRel_Etiquetas"));
    RegistroTelas().Registra<TfrmRel_Bolsas_Estoque>(QStringLiteral("TfrmRel_Bolsas_Estoque"));
    RegistroTelas().Registra<TfrmRel_Entrada_Bolsas>(QStringLiteral("TfrmRel_Entrada_Bolsas"));
    RegistroTelas().Registra<TfrmRel_Bolsas_Instaladas>(QStringLiteral("TfrmRel_Bolsas_Instaladas"));
    RegistroTelas().Registra<TfrmRel_Bolsas_Excluidas>(QStringLiteral("TfrmRel_Bolsas_Excluidas"));
    RegistroTelas().Registra<TfrmRel_Doacoes_Periodo>(QStringLiteral("TfrmRel_Doacoes_Periodo"));
    RegistroTelas().Registra<TfrmMunicipios>(QStringLiteral("TfrmMunicipios"));
    RegistroTelas().Registra<TfrmBairros>(QStringLiteral("TfrmBairros"));
    RegistroTelas().Registra<TfrmLogradouros>(QStringLiteral("TfrmLogradouros"));
    RegistroTelas().Registra<TfrmOutros_Medicamentos>(QStringLiteral("TfrmOutros_Medicamentos"));
    RegistroTelas().Registra<TfrmPesq_Produto_Receita>(QStringLiteral("TfrmPesq_Produto_Receita"));
    RegistroTelas().Registra<TfrmPaciente>(QStringLiteral("TfrmPaciente"));
    RegistroTelas().Registra<TfrmWebCam>(QStringLiteral("TfrmWebCam"));
    // Opened by the health system's other modules; this module's own menus never do.
    RegistroTelas().Registra<TfrmDomicilio>(QStringLiteral("TfrmDomicilio"));
    RegistroTelas().Registra<TfrmUnifica_Pacientes>(QStringLiteral("TfrmUnifica_Pacientes"));
    RegistroTelas().Registra<TfrmPaciente_Flutuante>(QStringLiteral("TfrmPaciente_Flutuante"));
    // What the report program's results open.
    RegistroTelas().Registra<TUniFormImpressao>(TVisualizadorResultado::Classe());
    // The name comes from TEscolhaLayout, not from the screen's own class, as with the result
    // viewer above. A change to what Classe() returns therefore carries over here without an edit.
    RegistroTelas().Registra<TfSelSRVLayout>(TEscolhaLayout::Classe());

    // A saved user's password goes to the document service (nowhere while its address is
    // not set).
    RegistraEnvioSenha(&EnviaSenhaVerqalis);

    // Every session prints through its report object, working in the session's cache folder.
    RegistroTelas().RegistraRelatorio(
        [](const QString &Caminho) { return std::make_unique<TReportClassLocal>(Caminho); });
}
