// The requisition screen: its controls, the list's search, the header with its patient,
// the requested components and the save and delete of the whole requisition.
#include "bloodbank/f_requisicao.h"

#include "bloodbank/f_rel_etiqueta_bolsa.h"
#include "bloodbank/u_dm_banco_sangue.h"
#include "bloodbank/u_recusas_requisicao.h"
#include "core/shell/MainModule.h"
#include "core/search/f_pesquisa_paciente.h"
#include "core/routines/u_datas.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_buscas.h"
#include "core/registers/u_estados_tela.h"
#include "core/registers/u_lista_grid.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/data/u_provedores.h"
#include "platform/data/error.h"
#include "platform/data/params.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_aborh.h"
#include "tables/u_classe_Bs_req_bolsa.h"
#include "tables/u_classe_Bs_req_componente.h"
#include "tables/u_classe_Bs_requisicao.h"
#include "tables/u_classe_cadsocial.h"

#include <QDate>

namespace {

// CarregaLista reads the choice by position: 1 means status A, 2 means status F, anything else no
// status condition. An entry put before these two would shift their meaning.
const QStringList SituacoesRequisicao = {QStringLiteral("Todas"), QStringLiteral("[A] - Abertas"),
                                         QStringLiteral("[F] - Finalizadas")};
// AposMostrar looks this text up in SituacoesRequisicao, so both spellings must stay identical; a
// text not found gives -1 and no situation would be selected.
const QString Abertas = QStringLiteral("[A] - Abertas");

// Describes the screen to the base register class. The header is edited in cdsReq of the
// blood-bank module, not in a dataset of the screen, which is why UniFormClose and FechaEdicao
// have to close it explicitly. Designated initialisers must follow the order in which
// TDefinicaoCadastro declares its members.
TDefinicaoCadastro DefinicaoRequisicoes()
{
    return {.Nome = QStringLiteral("frmRequisicoes"),
            .Legenda = QStringLiteral(".: Requisição de Procedimento Hemoterápico"),
            .TituloEdicao = QStringLiteral("Detalhes da Requisição de Procedimento Hemoterápico"),
            .Classe = &TBs_requisicao::Class(),
            .Edicao = dmBS()->cdsReq,
            .Chave = QStringLiteral("CD_REQUISICAO"),
            // The number is what the save puts in the search and finds the saved row by.
            .ColunaPesquisa = QStringLiteral("CD_REQUISICAO"),
            .Opcao = QStringLiteral("Bs_Requisicao"),
            .NomePesquisa = QStringLiteral("edCodigoReq"),
            .RotuloPesquisa = QStringLiteral("Código da Requisição"),
            .LinhasPorPagina = 14,
            .PerguntaExclusao = QStringLiteral("Deseja excluir a requisição "),
            .NomeImpressao = QStringLiteral("etiquetas_bolsa"),
            .InclusaoRapida = false,
            .Colunas = {{QStringLiteral("CD_REQUISICAO"), QStringLiteral("Requisição"), 80},
                        {QStringLiteral("FLG_STATUS_REQ"), QStringLiteral("Status"), 50},
                        {QStringLiteral("NOME"), QStringLiteral("Paciente"), 260},
                        {QStringLiteral("DATA_PEDIDO"), QStringLiteral("Data Pedido"), 90},
                        {QStringLiteral("DE_TIPO_REQUISICAO"), QStringLiteral("Tipo de Requisição"), 160},
                        {QStringLiteral("DE_TIPO_ATENDIMENTO"), QStringLiteral("Tipo Atendimento"), 140},
                        {QStringLiteral("LUGAR"), QStringLiteral("Hospital Solicitante"), 200}}};
}

} // namespace

// Read from cdsUA at each call and not kept, so a load and a new line take the unit as it stands
// at that moment.
QVariant TfrmRequisicoes::UnidadeAtual()
{
    return dm()->cdsUA->fieldByName(QStringLiteral("CD_UNIDADE"))->value();
}

// ---- construction ----

TfrmRequisicoes::TfrmRequisicoes() : TfrmCadastroBase(DefinicaoRequisicoes())
{
    // The lines are the screen's own; they save through the blood-bank module's providers.
    cdsReqC = create<data::ClientDataSet>(QStringLiteral("cdsReqC"));
    // Without its provider a line dataset could be loaded and edited, but PreparaGravacao would
    // hand over changes with nowhere to go.
    LigaGravacao(*cdsReqC, *dmBS()->dspReqC);
    dsReqC = create<web::DataSource>(QStringLiteral("dsReqC"), cdsReqC);
    cdsReqB = create<data::ClientDataSet>(QStringLiteral("cdsReqB"));
    LigaGravacao(*cdsReqB, *dmBS()->dspReqB);
    dsReqB = create<web::DataSource>(QStringLiteral("dsReqB"), cdsReqB);

    btnImprimir->setText(QStringLiteral("Imprimir Etiqueta da Bolsa"));
    btnInstalar = Botao(*pnBotoes, QStringLiteral("btnInstalar"), QStringLiteral("Instalar / Desprezar Bolsa"), 7, 4);
    pnStatus = pnBotoes->add<web::Label>(QStringLiteral("pnStatus"));
    pnStatus->addStyleClass(QStringLiteral("btn-red"));
    // Shown by PreparaAlteracao alone, when the opened requisition is finalised; the other paths
    // of the screen hide it again.
    pnStatus->setVisible(false);

    // The order matters twice. The pages go into pgcCadastro in the order that pgcCadastroChange
    // expects when it picks a control by page index, and LigaEventos comes last because it uses
    // controls that the methods before it create.
    CriaLista();
    CriaFaixaPaciente();
    pgcCadastro = pnCadastro->add<web::PageControl>(QStringLiteral("pgcCadastro"));
    CriaPaginaRequisicao();
    CriaPaginaDiagnostico();
    CriaPaginaComponentes();
    CriaPaginaPedido();
    CriaPaginaBolsas();
    CriaPaginaUso();
    PrimeiroCampo = dbeNMATRICULA;
    LigaEventos();
}

void TfrmRequisicoes::CriaLista()
{
    // A second name for the search box the base class already made, not another box.
    edCodigoReq = edPesquisa;
    edPaciente = Filtro<web::Edit>(QStringLiteral("edPaciente"), QStringLiteral("Paciente"));
    edPaciente->setCharCase(web::CharCase::Upper);
    edData1 = Filtro<web::DateTimePicker>(QStringLiteral("edData1"), QStringLiteral("Data de"));
    edData2 = Filtro<web::DateTimePicker>(QStringLiteral("edData2"), QStringLiteral("Até"));
    cbStatus = Filtro<web::ComboBox>(QStringLiteral("cbStatus"), QStringLiteral("Status"));
    // CarregaLista compares the index of this combo, so its entries are exactly those of
    // SituacoesRequisicao, in that order.
    cbStatus->setItems(SituacoesRequisicao);
}

// Two records are shown side by side. What goes through Pagina() belongs to the requisition; what
// goes through TPaginaRegistro(paciente) comes straight from cdsPaciente and is read-only, so the
// patient's documents cannot be changed from here. That second group stays blank until
// CarregaPaciente has loaded a patient.
void TfrmRequisicoes::CriaFaixaPaciente()
{
    web::DataSource *paciente = create<web::DataSource>(QStringLiteral("dsPaciente"), dm()->cdsPaciente);
    web::Panel *faixa = Pagina().Linha(*pnCadastro, QStringLiteral("pnPaciente"));
    dbeNMATRICULA = Pagina().Campo(*faixa, QStringLiteral("NMATRICULA"), QStringLiteral("Paciente"));
    btnBuscaPaciente =
        Pagina().BotaoBusca(*faixa, QStringLiteral("btnBuscaPaciente"), QStringLiteral("Pesquisar pacientes"));
    dbeNOME = Pagina().Descricao(*faixa, QStringLiteral("NOME"), QStringLiteral("Nome do Paciente"));
    dbeMAE = Pagina().Campo(*faixa, QStringLiteral("MAE"), QStringLiteral("Nome da Mãe"), TagControle::SomenteLeitura);
    UniDBEdit14 = Pagina().Campo(*faixa, QStringLiteral("SEXO"), QStringLiteral("Sexo"), TagControle::SomenteLeitura,
                                 QStringLiteral("UniDBEdit14"));
    dbePACIENTE_IDADE =
        Pagina().Campo(*faixa, QStringLiteral("PACIENTE_IDADE"), QStringLiteral("Idade"), TagControle::SomenteLeitura);
    dbePACIENTE_PESO = Pagina().Campo(*faixa, QStringLiteral("PACIENTE_PESO"), QStringLiteral("Peso"));
    dbeCD_REQUISICAO_Cadastro =
        Pagina().Campo(*faixa, QStringLiteral("CD_REQUISICAO"), QStringLiteral("Requisição"),
                       TagControle::SomenteLeitura, QStringLiteral("dbeCD_REQUISICAO_Cadastro"));
    // DATA_PEDIDO is shown twice, read-only here and editable on the first page. Both boxes are
    // bound to the same column and follow each other; the explicit name keeps the two controls
    // apart.
    dbeDATA_PEDIDO_Cadastro = Pagina().Data(*faixa, QStringLiteral("DATA_PEDIDO"), QStringLiteral("Data Requisição"),
                                            TagControle::SomenteLeitura, QStringLiteral("dbeDATA_PEDIDO_Cadastro"));
    dbeFLG_STATUS_REQ =
        Pagina().Campo(*faixa, QStringLiteral("FLG_STATUS_REQ"), QStringLiteral("Status"), TagControle::SomenteLeitura);
    web::Panel *documentos = Pagina().Linha(*pnCadastro, QStringLiteral("pnDocumentos"));
    dbeNCARTAO = TPaginaRegistro(paciente).Campo(*documentos, QStringLiteral("NCARTAO"), QStringLiteral("Cartão SUS"),
                                                 TagControle::SomenteLeitura);
    dbeRG = TPaginaRegistro(paciente).Campo(*documentos, QStringLiteral("RG"), QStringLiteral("RG"),
                                            TagControle::SomenteLeitura);
    dbeCPF = TPaginaRegistro(paciente).Campo(*documentos, QStringLiteral("CPF"), QStringLiteral("CPF"),
                                             TagControle::SomenteLeitura);
    dbeCPF->setInputMask(QStringLiteral("999.999.999-99"));
    dbeDATANASCIMENTO = TPaginaRegistro(paciente).Data(*documentos, QStringLiteral("DATANASCIMENTO"),
                                                       QStringLiteral("Nascimento"), TagControle::SomenteLeitura);
}

// Codes are laid out in threes: the box for the code, the button that searches for it and the
// description beside it. The buttons get their handlers later, in LigaEventos.
void TfrmRequisicoes::CriaPaginaRequisicao()
{
    tsRequisicao = pgcCadastro->addSheet(QStringLiteral("tsRequisicao"), QStringLiteral(" Requisição "));
    web::Panel *pedido = Pagina().Linha(*tsRequisicao, QStringLiteral("pnPedido"));
    dbeDATA_PEDIDO = Pagina().Data(*pedido, QStringLiteral("DATA_PEDIDO"), QStringLiteral("Data e Hora do Pedido"));
    // The caption before the date names the time too.
    dbeHORA_PEDIDO = Pagina().Campo(*pedido, QStringLiteral("HORA_PEDIDO"), QStringLiteral("Hora do Pedido"));
    dbeHORA_PEDIDO->setLabelHidden(true);
    web::Panel *hospital = Pagina().Linha(*tsRequisicao, QStringLiteral("pnHospital"));
    dbeCD_HOSPITAL = Pagina().Campo(*hospital, QStringLiteral("CD_HOSPITAL"), QStringLiteral("Hospital Solicitante"));
    btnBuscaHospital =
        Pagina().BotaoBusca(*hospital, QStringLiteral("btnBuscaHospital"), QStringLiteral("Pesquisar hospitais"));
    dbeLOCAL = Pagina().Descricao(*hospital, QStringLiteral("LUGAR"), QStringLiteral("Nome do Hospital"),
                                  QStringLiteral("dbeLOCAL"));
    web::Panel *leito = Pagina().Linha(*tsRequisicao, QStringLiteral("pnLeito"));
    dbeREGISTRO_HOSPITALAR =
        Pagina().Campo(*leito, QStringLiteral("REGISTRO_HOSPITALAR"), QStringLiteral("Registro Hospitalar"));
    dbeQUARTO = Pagina().Campo(*leito, QStringLiteral("QUARTO"), QStringLiteral("Quarto"));
    dbeLEITO = Pagina().Campo(*leito, QStringLiteral("LEITO"), QStringLiteral("Leito"));
    web::Panel *medico = Pagina().Linha(*tsRequisicao, QStringLiteral("pnMedico"));
    dbeCD_MEDICO = Pagina().Campo(*medico, QStringLiteral("CD_MEDICO"), QStringLiteral("Profissional Solicitante"));
    btnBuscaProfissional =
        Pagina().BotaoBusca(*medico, QStringLiteral("btnBuscaProfissional"), QStringLiteral("Pesquisar médicos"));
    dbeMEDICO = Pagina().Descricao(*medico, QStringLiteral("MEDICO"), QStringLiteral("Médico"));
    dbeCLINICA = Pagina().Campo(*medico, QStringLiteral("CLINICA"), QStringLiteral("Clínica"));
    web::Panel *tipoRequisicao = Pagina().Linha(*tsRequisicao, QStringLiteral("pnTipoRequisicao"));
    dbeCD_TIPO_REQUISICAO =
        Pagina().Campo(*tipoRequisicao, QStringLiteral("CD_TIPO_REQUISICAO"), QStringLiteral("Tipo de Requisição"));
    btnBuscaTipoReq = Pagina().BotaoBusca(*tipoRequisicao, QStringLiteral("btnBuscaTipoReq"),
                                          QStringLiteral("Pesquisar tipos de requisição"));
    dbeDE_TIPO_REQUISICAO = Pagina().Descricao(*tipoRequisicao, QStringLiteral("DE_TIPO_REQUISICAO"),
                                               QStringLiteral("Descrição do Tipo de Requisição"));
    web::Panel *tipoAtendimento = Pagina().Linha(*tsRequisicao, QStringLiteral("pnTipoAtendimento"));
    dbeCD_TIPO_ATENDIMENTO =
        Pagina().Campo(*tipoAtendimento, QStringLiteral("CD_TIPO_ATENDIMENTO"), QStringLiteral("Tipo de Atendimento"));
    btnBuscaTipoAtend = Pagina().BotaoBusca(*tipoAtendimento, QStringLiteral("btnBuscaTipoAtend"),
                                            QStringLiteral("Pesquisar tipos de atendimento"));
    dbeDE_TIPO_ATENDIMENTO = Pagina().Descricao(*tipoAtendimento, QStringLiteral("DE_TIPO_ATENDIMENTO"),
                                                QStringLiteral("Descrição do Tipo de Atendimento"));
    web::Panel *marcas = Pagina().Linha(*tsRequisicao, QStringLiteral("pnMarcas"));
    // Builds one check box from a column name: "FLG_NESTE_HOSPITAL" gives the control
    // "dbxFLG_NESTE_HOSPITAL" bound to that column. The column stores "S" when ticked and "N" when
    // not.
    auto marca = [&](const char *Coluna, const QString &Texto) {
        auto *x = marcas->add<web::DBCheckBox>(QStringLiteral("dbx") + QLatin1String(Coluna), dsCadastro,
                                               QLatin1String(Coluna), QStringLiteral("S"), QStringLiteral("N"));
        x->setText(Texto);
        return x;
    };
    dbxFLG_REC_TRANSFUSAO_ANT = marca("FLG_REC_TRANSFUSAO_ANT", QStringLiteral("Recebeu Transfusão Anterior"));
    dbxFLG_NESTE_HOSPITAL = marca("FLG_NESTE_HOSPITAL", QStringLiteral("Neste Hospital"));
    dbxFLG_NESTA_INTERNACAO = marca("FLG_NESTA_INTERNACAO", QStringLiteral("Nesta Internação"));
}

// Second page. Its first box, dbeDIAGNOSTICO, is the one pgcCadastroChange focuses for index 1, so
// the two need to be changed together.
void TfrmRequisicoes::CriaPaginaDiagnostico()
{
    tsDiagnostico = pgcCadastro->addSheet(QStringLiteral("tsDiagnostico"), QStringLiteral(" Diagnóstico / Indicação "));
    web::Panel *diagnostico = Pagina().Linha(*tsDiagnostico, QStringLiteral("pnDiagnostico"));
    dbeDIAGNOSTICO =
        Pagina().Campo(*diagnostico, QStringLiteral("DIAGNOSTICO"), QStringLiteral("Diagnóstico Principal "));
    dbeINDICACAO_TRANSF =
        Pagina().Campo(*diagnostico, QStringLiteral("INDICACAO_TRANSF"), QStringLiteral("Indicação da Transfusão"));
    web::Panel *exames = Pagina().Linha(*tsDiagnostico, QStringLiteral("pnHemograma"));
    dbeHTHB = Pagina().Campo(*exames, QStringLiteral("HTHB"), QStringLiteral("Ht/Hb"));
    dbeLEUCOCITOS = Pagina().Campo(*exames, QStringLiteral("LEUCOCITOS"), QStringLiteral("Leucócitos"));
    dbePLAQUETAS = Pagina().Campo(*exames, QStringLiteral("PLAQUETAS"), QStringLiteral("Plaquetas"));
    web::Panel *cirurgia = Pagina().Linha(*tsDiagnostico, QStringLiteral("pnCirurgia"));
    dbeDATA_CIRURGIA = Pagina().Data(*cirurgia, QStringLiteral("DATA_CIRURGIA"), QStringLiteral("Data Cirurgia"));
    dbeHORA_CIRURGIA = Pagina().Campo(*cirurgia, QStringLiteral("HORA_CIRURGIA"), QStringLiteral("Hora Cirurgia"));
    dbeCD_TIPO_CIRURGIA =
        Pagina().Campo(*cirurgia, QStringLiteral("CD_TIPO_CIRURGIA"), QStringLiteral("Tipo de Cirurgia"));
    btnBuscaTipoCirurgia = Pagina().BotaoBusca(*cirurgia, QStringLiteral("btnBuscaTipoCirurgia"),
                                               QStringLiteral("Pesquisar tipos de cirurgia"));
    dbeDE_TIPO_CIRURGIA = Pagina().Descricao(*cirurgia, QStringLiteral("DE_TIPO_CIRURGIA"),
                                             QStringLiteral("Descrição do Tipo de Cirurgia"));
}

void TfrmRequisicoes::CriaPaginaComponentes()
{
    tsComponentes = pgcCadastro->addSheet(QStringLiteral("tsComponentes"), QStringLiteral(" Componentes Solicitados "));
    // The grid's editors: never shown themselves, they give the cells their case and kind.
    auto *editores = tsComponentes->add<web::Panel>(QStringLiteral("pnEditoresComponentes"));
    editores->setVisible(false);
    // Bound to dsReqC, not to the header, so what is typed in a cell goes to the current component
    // line.
    edCD_TIPO_COMPONENTE = TPaginaRegistro(dsReqC).Campo(*editores, QStringLiteral("CD_TIPO_COMPONENTE"), QString(),
                                                         TagControle::Nenhuma, QStringLiteral("edCD_TIPO_COMPONENTE"));
    edQTD = TPaginaRegistro(dsReqC).Campo(*editores, QStringLiteral("QTD"), QString(), TagControle::Nenhuma,
                                          QStringLiteral("edQTD"));
    web::Panel *botoes = Pagina().Linha(*tsComponentes, QStringLiteral("pnBotoesComponentes"));
    sbComponentes_Componente =
        Botao(*botoes, QStringLiteral("sbComponentes_Componente"), QStringLiteral("[F2] - Componente "), 4, -1);
    sbComponentes_Excluir =
        Botao(*botoes, QStringLiteral("sbComponentes_Excluir"), QStringLiteral("[Delete] - Excluir"), 2, -1);
    sbComponentes_Incluir =
        Botao(*botoes, QStringLiteral("sbComponentes_Incluir"), QStringLiteral("[Insert] - Incluir"), 0, -1);
    for (web::BitButton *b : {sbComponentes_Componente, sbComponentes_Excluir, sbComponentes_Incluir})
        b->setTag(TagControle::BotaoDaEdicao);
    dbgComponentes = tsComponentes->add<web::DBGrid>(QStringLiteral("dbgComponentes"), dsReqC);
    dbgComponentes->setF2ToScreen(true); // F2 searches the line's code
    dbgComponentes->setTag(TagControle::GradeDaEdicao);
    // The editor is assigned to the column just added, through the reference addColumn returns.
    // The description next to it is read-only because it follows from the code, in the handler set
    // by cdsReqCAfterOpen.
    dbgComponentes->addColumn(QStringLiteral("CD_TIPO_COMPONENTE"), QStringLiteral("Componente"), 110).editor =
        edCD_TIPO_COMPONENTE;
    dbgComponentes->addColumn(QStringLiteral("DE_TIPO_COMPONENTE"), QStringLiteral("Descrição"), 300).readOnly = true;
    dbgComponentes->addColumn(QStringLiteral("QTD"), QStringLiteral("Quantidade"), 90).editor = edQTD;
    // Called after the last column is added and its editor set, so that the grid takes the
    // complete set of columns.
    dbgComponentes->columnsChanged();
}

// Fourth page: who delivered and who received the request, then the exam results. Both people are
// employee codes with their own search button, and they must not be mixed up: the ENTREGOU columns
// are the delivery, the RECEBEU columns the receipt.
void TfrmRequisicoes::CriaPaginaPedido()
{
    tsPedidoExame = pgcCadastro->addSheet(QStringLiteral("tsPedidoExame"), QStringLiteral(" Pedido / Amostra"));
    web::Panel *entrega = Pagina().Linha(*tsPedidoExame, QStringLiteral("pnEntrega"));
    dbeCD_FUNC_ENTREGOU = Pagina().Campo(*entrega, QStringLiteral("CD_FUNC_ENTREGOU"),
                                         QStringLiteral("Responsável pela Entrega / Coleta"));
    btnBuscaRespEntrega =
        Pagina().BotaoBusca(*entrega, QStringLiteral("btnBuscaRespEntrega"), QStringLiteral("Pesquisar funcionários"));
    dbeFUNC_ENTREGOU = Pagina().Descricao(*entrega, QStringLiteral("FUNC_ENTREGOU"),
                                          QStringLiteral("Nome do Responsável pela Entrega"));
    dbeDATA_ENTREGOU = Pagina().Data(*entrega, QStringLiteral("DATA_ENTREGOU"), QStringLiteral("Data"));
    dbeHORA_ENTREGOU = Pagina().Campo(*entrega, QStringLiteral("HORA_ENTREGOU"), QStringLiteral("Hora"));
    web::Panel *recebimento = Pagina().Linha(*tsPedidoExame, QStringLiteral("pnRecebimento"));
    dbeCD_FUNC_RECEBEU =
        Pagina().Campo(*recebimento, QStringLiteral("CD_FUNC_RECEBEU"), QStringLiteral("Responsável pelo Recebimento"));
    btnBuscaRespReceb = Pagina().BotaoBusca(*recebimento, QStringLiteral("btnBuscaRespReceb"),
                                            QStringLiteral("Pesquisar funcionários"));
    dbeFUNC_RECEBEU = Pagina().Descricao(*recebimento, QStringLiteral("FUNC_RECEBEU"),
                                         QStringLiteral("Nome do Responsável pelo Recebimento"));
    dbeDATA_RECEBEU = Pagina().Data(*recebimento, QStringLiteral("DATA_RECEBEU"), QStringLiteral("Data"));
    dbeHORA_RECEBEU = Pagina().Campo(*recebimento, QStringLiteral("HORA_RECEBEU"), QStringLiteral("Hora"));

    auto *exames = tsPedidoExame->add<web::GroupBox>(QStringLiteral("gbExames"));
    exames->setText(QStringLiteral("Exames"));
    exames->setLayout(web::Layout::Row);
    // The blood types come from the shared list cdsLisAbo. It is only bound here; PreparaTela
    // loads it each time the screen is prepared.
    web::DataSource *tipos = dmLista()->Fonte(dmLista()->cdsLisAbo);
    // Each exam's caption before its box.
    auto *lblCD_ABORH = exames->add<web::Label>(QStringLiteral("lblCD_ABORH"), QStringLiteral("ABO Rh"));
    dblCD_ABORH =
        exames->add<web::DBLookupComboBox>(QStringLiteral("dblCD_ABORH"), dsCadastro, QStringLiteral("CD_ABORH"), tipos,
                                           QStringLiteral("CD_ABORH"), QStringLiteral("DE_ABORH"));
    lblCD_ABORH->setFocusControl(dblCD_ABORH);
    // Makes a caption and its combo from one column name: "EX_TAD" gives "lblEX_TAD" and
    // "dbcEX_TAD", bound to EX_TAD. The text chosen from Itens is what the column receives, so
    // rewording an entry changes what is stored from then on.
    auto exame = [&](const char *Coluna, const QString &Rotulo, const QStringList &Itens) {
        auto *rotulo = exames->add<web::Label>(QStringLiteral("lbl") + QLatin1String(Coluna), Rotulo);
        auto *c = exames->add<web::DBComboBox>(QStringLiteral("dbc") + QLatin1String(Coluna), dsCadastro,
                                               QLatin1String(Coluna));
        c->setItems(Itens);
        rotulo->setFocusControl(c);
        return c;
    };
    const QStringList resultado = {QStringLiteral("POSITIVO"), QStringLiteral("NEGATIVO")};
    dbcEX_DFRACO = exame("EX_DFRACO", QStringLiteral("D Fraco"), resultado);
    dbcEX_TAD = exame("EX_TAD", QStringLiteral("TAD"), resultado);
    dbcEX_AUTO = exame("EX_AUTO", QStringLiteral("AUTO"), resultado);
    dbcEX_PAI = exame("EX_PAI", QStringLiteral("PAI"), resultado);
    // This exam alone accepts a third answer; the sum builds a new list and leaves resultado as
    // the others use it.
    dbcEX_ELUATO = exame("EX_ELUATO", QStringLiteral("ELUATO"), resultado + QStringList{QStringLiteral("N.R.")});
    web::Panel *anticorpo = Pagina().Linha(*tsPedidoExame, QStringLiteral("pnAnticorpo"));
    dbeANTICORPO_IDENTIFICADO =
        Pagina().Campo(*anticorpo, QStringLiteral("ANTICORPO_IDENTIFICADO"), QStringLiteral("Anticorpo Identificado"));
    dbeSOROTECA = Pagina().Campo(*anticorpo, QStringLiteral("SOROTECA"), QStringLiteral("Soroteca"));
    auto *lblFLG_PEDIDO_AMOSTRA =
        anticorpo->add<web::Label>(QStringLiteral("lblFLG_PEDIDO_AMOSTRA"), QStringLiteral("Pedido / Amostra"));
    dbcFLG_PEDIDO_AMOSTRA = anticorpo->add<TUniVelantriDBComboBox>(QStringLiteral("dbcFLG_PEDIDO_AMOSTRA"), dsCadastro,
                                                                   QStringLiteral("FLG_PEDIDO_AMOSTRA"));
    // Here the caption and the stored value differ: the user sees "Pedido" or "Amostra", the
    // column holds P or A.
    dbcFLG_PEDIDO_AMOSTRA->AddItems(QStringLiteral("Pedido"), QStringLiteral("P"));
    dbcFLG_PEDIDO_AMOSTRA->AddItems(QStringLiteral("Amostra"), QStringLiteral("A"));
    lblFLG_PEDIDO_AMOSTRA->setFocusControl(dbcFLG_PEDIDO_AMOSTRA);
}

// Connects controls and datasets to their handlers. It runs once, at the end of the constructor; a
// second call would make each handler run twice.
void TfrmRequisicoes::LigaEventos()
{
    closed().connect([this] { UniFormClose(); });
    btnInstalar->clicked().connect([this] { btnInstalarClick(); });
    edPaciente->keyDown().connect([this](web::KeyEvent &t) { edPacienteKeyDown(t); });
    pgcCadastro->pageChanged().connect([this] { pgcCadastroChange(); });
    dbeNMATRICULA->exited().connect([this] { dbeNMATRICULAExit(); });
    btnBuscaPaciente->clicked().connect([this] { btnBuscaPacienteClick(); });
    btnBuscaHospital->clicked().connect([this] { btnBuscaHospitalClick(); });
    btnBuscaProfissional->clicked().connect([this] { btnBuscaProfissionalClick(); });
    btnBuscaTipoReq->clicked().connect([this] { btnBuscaTipoReqClick(); });
    btnBuscaTipoAtend->clicked().connect([this] { btnBuscaTipoAtendClick(); });
    btnBuscaTipoCirurgia->clicked().connect([this] { btnBuscaTipoCirurgiaClick(); });
    btnBuscaRespEntrega->clicked().connect([this] { btnBuscaRespEntregaClick(); });
    btnBuscaRespReceb->clicked().connect([this] { btnBuscaRespRecebClick(); });
    sbComponentes_Componente->clicked().connect([this] { sbComponentes_ComponenteClick(); });
    sbComponentes_Excluir->clicked().connect([this] { sbComponentes_ExcluirClick(); });
    sbComponentes_Incluir->clicked().connect([this] { sbComponentes_IncluirClick(); });
    dbgComponentes->keyDown().connect([this](web::KeyEvent &t) { dbgComponentesKeyDown(t); });
    // Connected to the dataset and not to one load, so the component field is prepared again after
    // each opening, be it by CarregaRequisicao or NovoRegistro.
    cdsReqC->events().afterOpen.connect([this](data::DataSet &) { cdsReqCAfterOpen(); });
    cdsReqC->events().onNewRecord.connect([this](data::DataSet &) { cdsReqCNewRecord(); });
    cdsReqC->events().beforePost.connect([this](data::DataSet &) { cdsReqCBeforePost(); });

    sbBolsas_Bolsa->clicked().connect([this] { sbBolsas_BolsaClick(); });
    sbBolsas_Responsavel->clicked().connect([this] { sbBolsas_ResponsavelClick(); });
    sbBolsas_Incluir->clicked().connect([this] { sbBolsas_IncluirClick(); });
    sbBolsas_Excluir->clicked().connect([this] { sbBolsas_ExcluirClick(); });
    dbgBolsas->keyDown().connect([this](web::KeyEvent &t) { dbgBolsasKeyDown(t); });
    cdsReqB->events().afterOpen.connect([this](data::DataSet &) { cdsReqBAfterOpen(); });
    cdsReqB->events().beforeInsert.connect([this](data::DataSet &) { cdsReqBBeforeInsert(); });
    cdsReqB->events().onNewRecord.connect([this](data::DataSet &) { cdsReqBNewRecord(); });
    cdsReqB->events().beforePost.connect([this](data::DataSet &) { cdsReqBBeforePost(); });
    // The bag a line held when its edit began: a line that takes another is checked anew.
    cdsReqB->events().afterEdit.connect([this](data::DataSet &) { m_bolsaNaEdicao = BolsaDaLinha(); });

    btnInstalarBolsa->clicked().connect([this] { btnInstalarBolsaClick(); });
    btnDesprezarBolsa->clicked().connect([this] { btnDesprezarBolsaClick(); });
    btnConfirmarInstalacao->clicked().connect([this] { btnConfirmarInstalacaoClick(); });
    // Installing and discarding have separate confirm and cancel buttons but share one handler for
    // each pair, so those handlers serve both operations and a change in them affects both.
    btnConfirmaDesprezo->clicked().connect([this] { btnConfirmarInstalacaoClick(); });
    btnCancelarConfirInstalacao->clicked().connect([this] { btnCancelarConfirInstalacaoClick(); });
    btnCancelaDesprezo->clicked().connect([this] { btnCancelarConfirInstalacaoClick(); });
    btnCancelarInstalacao->clicked().connect([this] { btnCancelarInstalacaoClick(); });
    btnVoltar->clicked().connect([this] { btnVoltarClick(); });
    btnFinalizarRegOcorrencia->clicked().connect([this] { btnFinalizarRegOcorrenciaClick(); });
    btnCancelarRegOcorrencia->clicked().connect([this] { btnCancelarRegOcorrenciaClick(); });
    btnBusca_RespEntrega->clicked().connect([this] { btnBusca_RespEntregaClick(); });
    btnBusca_RespReceb->clicked().connect([this] { btnBusca_RespRecebClick(); });
    btnBusca_RespDesprezo->clicked().connect([this] { btnBusca_RespDesprezoClick(); });
    btnBusca_TipoExclusao->clicked().connect([this] { btnBusca_TipoExclusaoClick(); });
    btnBusca_Motivo->clicked().connect([this] { btnBusca_MotivoClick(); });
}

// ---- showing and closing ----

void TfrmRequisicoes::PreparaTela()
{
    // Fills the list behind the ABO Rh combo before a requisition is shown; without it the combo
    // would have no types to offer.
    dm()->Carrega(*dmLista()->cdsLisAbo, TBs_aborh::Class().Get_SQL(TipoSQL::Base));
    // The page for using bags stays hidden until it is asked for; AposGravar and FechaEdicao put
    // it away again when they find it visible.
    tsUso->setVisible(false);
    pgInstalacaoDesprezo->setTabsVisible(false);
    pnStatus->setVisible(false);
}

void TfrmRequisicoes::AposMostrar()
{
    // The first view is limited to open requisitions of the current month. Opened on the 17th, the
    // list covers the 1st to the 17th; opened on the 1st, both dates are equal.
    cbStatus->setItemIndex(int(SituacoesRequisicao.indexOf(Abertas)));
    const QDate hoje = QDate::currentDate();
    edData2->setDate(hoje);
    edData1->setDate(QDate(hoje.year(), hoje.month(), 1));
}

void TfrmRequisicoes::UniFormClose()
{
    // The header and the patient live in shared modules that outlast this screen. Closed here,
    // they do not show the last requisition to whoever uses those datasets next.
    dmBS()->cdsReq->close();
    cdsReqC->close();
    cdsReqB->close();
    dm()->cdsPaciente->close();
}

// ---- the list ----

void TfrmRequisicoes::CarregaLista(const QString &Texto)
{
    Tdm *d = dm();
    data::Params parametros;
    parametros.setValue(QStringLiteral("CD_UNIDADE_ATUAL"), UnidadeAtual());
    // The unit is fixed as the first condition, so requisitions of other units are not listed
    // whatever the search. It also supplies the WHERE that lets the later filters simply add AND.
    QString filtro = QStringLiteral(" WHERE R.CD_UNIDADE = :CD_UNIDADE_ATUAL");
    if (!Texto.isEmpty()) {
        // A number (or a list of them) names the requisitions: no other filter applies.
        filtro = d->MontaFiltro(QStringLiteral("R.CD_REQUISICAO"), QStringLiteral("I"), filtro, Texto, parametros);
        // The other filters are emptied on screen as well, so that the boxes do not claim a
        // restriction that was not applied. Index 0 is "Todas".
        edPaciente->setText(QString());
        edData1->clear();
        edData2->clear();
        cbStatus->setItemIndex(0);
    } else {
        const QString paciente = edPaciente->text().trimmed().toUpper();
        if (!paciente.isEmpty()) {
            // Matches the beginning of the name: "MAR" finds "MARIA" but not "ANA MARIA". The text
            // was raised to capitals above, as the box itself does while typing.
            filtro += QStringLiteral(" AND P.NOME STARTING WITH :PACIENTE");
            parametros.setValue(QStringLiteral("PACIENTE"), paciente);
        }
        // Each date counts on its own, and its own day is included; an empty date leaves that end
        // open.
        if (!edData1->isEmpty()) {
            filtro += QStringLiteral(" AND R.DATA_PEDIDO >= :DATA_DE");
            parametros.setValue(QStringLiteral("DATA_DE"), edData1->date());
        }
        if (!edData2->isEmpty()) {
            filtro += QStringLiteral(" AND R.DATA_PEDIDO <= :DATA_ATE");
            parametros.setValue(QStringLiteral("DATA_ATE"), edData2->date());
        }
        const int situacao = cbStatus->itemIndex();
        // Index 0 and the -1 of an empty selection both fall through without a condition, so
        // requisitions of either status are listed.
        if (situacao == 1 || situacao == 2) {
            filtro += QStringLiteral(" AND R.FLG_STATUS_REQ = :STATUS");
            parametros.setValue(QStringLiteral("STATUS"), situacao == 1 ? QStringLiteral("A") : QStringLiteral("F"));
        }
    }
    // The filters collect data::Params because MontaFiltro adds to one, while Carrega is given a
    // map; the loop copies names and values across.
    QVariantMap valores;
    for (const data::Param &p : parametros)
        valores.insert(p.name(), p.value());
    d->Carrega(*cdsLista, TBs_requisicao::Class().Get_SQL(TipoSQL::Base) + filtro, valores);
    // The statement carries no ORDER BY of its own added here; the order by number comes from this
    // index, and first() then puts the cursor on the lowest number.
    cdsLista->setIndexFieldNames(QStringLiteral("CD_REQUISICAO"));
    cdsLista->first();
}

TCampoDigitado TfrmRequisicoes::CampoDaPesquisa(const QString &Parametro) const
{
    // Ties the parameter PACIENTE, as CarregaLista names it, to the box it was typed in and that
    // box's caption. Renaming the parameter there without changing it here would send it to the
    // base class instead.
    if (Parametro == u"PACIENTE")
        return {edPaciente, find<web::Label>(QStringLiteral("lblPaciente"))->text()};
    return TfrmCadastroBase::CampoDaPesquisa(Parametro);
}

void TfrmRequisicoes::edPacienteKeyDown(web::KeyEvent &Tecla)
{
    // The patient box answers keys exactly as the base class's name search does.
    edNomeKeyDown(Tecla);
}

bool TfrmRequisicoes::TemRequisicaoNaLista() const
{
    return TemLinhas(*cdsLista);
}

int TfrmRequisicoes::NumeroDaLista() const
{
    // Reads the current row, so the list must have one. btnImprimirClick asks TemRequisicaoNaLista
    // first for that reason.
    return cdsLista->fieldByName(QStringLiteral("CD_REQUISICAO"))->asInteger();
}

void TfrmRequisicoes::CarregaRegistro()
{
    CarregaRequisicao(NumeroDaLista());
}

void TfrmRequisicoes::MostraRegistro()
{
    // The notice belongs to an attempt to change the requisition, and merely showing one clears
    // it. PreparaAlteracao decides about it anew.
    pnStatus->setVisible(false);
}

void TfrmRequisicoes::CarregaRequisicao(int Numero)
{
    Tdm *d = dm();
    // Unit and number together identify the requisition; header, components and bags are all
    // loaded with this one key, so the three datasets always describe the same requisition.
    const QVariantMap chave = {{QStringLiteral("CD_UNIDADE"), UnidadeAtual()},
                               {QStringLiteral("CD_REQUISICAO"), Numero}};
    d->Carrega(Edicao(), TBs_requisicao::Class().Get_SQL(TipoSQL::PorChave), chave);
    d->Carrega(*cdsReqC, TBs_req_componente::Class().Get_SQL(TipoSQL::PorChave), chave);
    d->Carrega(*cdsReqB, TBs_req_bolsa::Class().Get_SQL(TipoSQL::PorChave), chave);
    // Last, because it takes the patient's number from the header loaded above.
    CarregaPaciente();
}

void TfrmRequisicoes::CarregaPaciente()
{
    // Copes with a header that is closed or lacks the column, so it can be called before a
    // requisition is loaded.
    const data::Field *matricula = Edicao().isActive() ? Edicao().findField(QStringLiteral("NMATRICULA")) : nullptr;
    if (!matricula || matricula->isNull()) {
        // Closing matters: left open, the previous patient's documents would stay on screen beside
        // a requisition that has no patient.
        dm()->cdsPaciente->close();
        return;
    }
    dm()->Carrega(*dm()->cdsPaciente, TCadsocial::Class().Get_SQL(TipoSQL::PorChave),
                  {{QStringLiteral("NMATRICULA"), matricula->value()}});
}

void TfrmRequisicoes::CalculaIdade()
{
    // Depends on CarregaPaciente having run. Without a patient or a valid birth date it returns
    // and leaves the age already stored in the requisition as it was.
    data::ClientDataSet *paciente = dm()->cdsPaciente;
    if (!paciente->isActive() || paciente->isEmpty())
        return;
    const QDate nascimento = paciente->fieldByName(QStringLiteral("DATANASCIMENTO"))->asDate();
    if (!nascimento.isValid())
        return;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // The header must be in edit before a value is set. The age is a copy kept in the requisition
    // and is reckoned to today, so it is recalculated when the patient is chosen and not when the
    // requisition is merely opened.
    EditaRegistro(Edicao());
    Edicao()
        .fieldByName(QStringLiteral("PACIENTE_IDADE"))
        ->setValue(IdadeAnos(QDate::currentDate().toString(formato), nascimento.toString(formato)));
}

bool TfrmRequisicoes::Finalizada() const
{
    // Reads the value now in the record, which may not be saved yet; PreparaGravacao compares with
    // the old value when it needs to know the difference. The header must be open.
    return Edicao().fieldByName(QStringLiteral("FLG_STATUS_REQ"))->asString() == u"F";
}

// ---- insert, change, save, cancel, delete ----

void TfrmRequisicoes::NovoRegistro()
{
    // The patient of the requisition seen before must not appear beside a new one that has no
    // patient yet.
    dm()->cdsPaciente->close();
    pnStatus->setVisible(false);
    // The empty form of the statement opens the datasets with their columns but no rows. They need
    // to be open, since lines can be appended only to an open dataset.
    dm()->Carrega(*cdsReqC, TBs_req_componente::Class().Get_SQL(TipoSQL::Vazio));
    dm()->Carrega(*cdsReqB, TBs_req_bolsa::Class().Get_SQL(TipoSQL::Vazio));
    pgcCadastro->setActivePage(tsRequisicao);
}

void TfrmRequisicoes::PreparaAlteracao()
{
    // The patient is only shown here: it is not put into edit, so the requisition's save
    // never runs the patient's own rules.
    CarregaPaciente();
    const bool finalizada = Finalizada();
    pnStatus->setText(finalizada ? QStringLiteral("Requisição Finalizada! Não será permitido alterá-la") : QString());
    pnStatus->setVisible(finalizada);
    // Set in both directions: a finalised requisition switches saving off, and the next open one
    // has to switch it on again.
    btnSalvar->setEnabled(!finalizada);
    pgcCadastro->setActivePage(tsRequisicao);
    dbeNMATRICULA->setFocus();
}

// Drops a line that was started but has no code yet, as the Down and Insert keys of the grid leave
// behind. Lines in other states are untouched, even with an empty code. Chave is the column that
// decides: the component code in one grid, the bag code in the other.
void TfrmRequisicoes::DescartaLinhaEmBranco(data::ClientDataSet &Linhas, const QString &Chave)
{
    if (Linhas.state() == data::DataSetState::Insert && Linhas.fieldByName(Chave)->asString().trimmed().isEmpty())
        Linhas.cancel();
}

bool TfrmRequisicoes::ConfereRegistro()
{
    // The base class's own checks come first; when they fail, the lines are left as the user has
    // them.
    if (!TfrmCadastroBase::ConfereRegistro())
        return false;
    // Blank lines have to go before the posts below: cdsReqCBeforePost aborts the post of a line
    // without a component, and a forgotten empty row would then stop the whole save.
    DescartaLinhaEmBranco(*cdsReqC, QStringLiteral("CD_TIPO_COMPONENTE"));
    DescartaLinhaEmBranco(*cdsReqB, QStringLiteral("CD_BOLSA"));
    GravaRegistro(*cdsReqC);
    GravaRegistro(*cdsReqB);
    // A bag the requisition holds or used stays one of its requested components: removed
    // or recoded, the bag could be neither installed, discarded, returned nor undone.
    const int linha = cdsReqB->recNo();
    // Both hold the first offending line found. A non-empty orfa also ends the loop, so the user
    // is told of one bag at a time.
    QString orfa, componente;
    for (cdsReqB->first(); !cdsReqB->eof() && orfa.isEmpty(); cdsReqB->next()) {
        const QVariant tipo = cdsReqB->fieldByName(QStringLiteral("CD_TIPO_COMPONENTE"))->value();
        // Returned lines, status E, are let through, as are lines with no component recorded. For
        // the rest the lookup gives null when the component is not requested. With components 3
        // and 7 requested, a reserved bag of component 5 stops the save, and the same bag passes
        // once returned.
        if (SituacaoDaLinha() == u"E" || tipo.isNull() ||
            !cdsReqC->lookup(QStringLiteral("CD_TIPO_COMPONENTE"), tipo, QStringLiteral("CD_TIPO_COMPONENTE")).isNull())
            continue;
        orfa = BolsaDaLinha();
        componente = tipo.toString();
    }
    // The walk moved the cursor, so the user's line is put back. An empty dataset has no line to
    // return to.
    if (linha > 0)
        cdsReqB->setRecNo(linha);
    if (orfa.isEmpty())
        return true;
    Mensagem(QStringLiteral("A bolsa %1 desta requisição é do componente %2, que não está entre os componentes "
                            "solicitados! Solicite o componente ou exclua a bolsa.")
                 .arg(orfa, componente),
             TipoMensagem::Alerta);
    // Takes the user to the components, where the missing one can be added; excluding the bag
    // instead is done on the page of the bags.
    pgcCadastro->setActivePage(tsComponentes);
    dbgComponentes->setFocus();
    return false;
}

// The position in the list is the order of writing. An ordinary save writes the header first, so
// that a new requisition exists before its lines do.
TListaDataSets TfrmRequisicoes::PreparaGravacao()
{
    // A finalised requisition holds no reserved bag: the lines (each installed, discarded
    // or returned by now) are written before the header that finalises them.
    const data::Field *situacao = Edicao().fieldByName(QStringLiteral("FLG_STATUS_REQ"));
    // True only for the save that turns the status into F. From A to F the lines go first; with A
    // unchanged, or with F already in the database, the header does.
    const bool finaliza = situacao->asString() == u"F" && situacao->oldValue().toString() != u"F";
    TListaDataSets lista =
        finaliza ? TListaDataSets{cdsReqC, cdsReqB, &Edicao()} : TListaDataSets{&Edicao(), cdsReqC, cdsReqB};
    // The patient goes with the requisition only when something of it was changed.
    data::ClientDataSet *paciente = dm()->cdsPaciente;
    if (paciente->isActive()) {
        // A pending edit is posted first, because until then changeCount would not include it and
        // the change would be left out.
        GravaRegistro(*paciente);
        if (paciente->changeCount() > 0)
            lista << paciente;
    }
    return lista;
}

void TfrmRequisicoes::AposGravar()
{
    pnStatus->setVisible(false);
    // Saving may have been started from the page for using bags, so that page is put away before
    // the screen returns to the list.
    if (tsUso->isVisible())
        MostraUso(false);
    pgcPrincipal->setActivePage(tsVisualizar);
}

// Closes all that makes up the requisition being edited and brings the screen back to its starting
// state, so that the next one opens on the first page. The patient is not closed here;
// NovoRegistro and CarregaPaciente see to it.
void TfrmRequisicoes::FechaEdicao()
{
    Edicao().close();
    cdsReqC->close();
    cdsReqB->close();
    pnStatus->setVisible(false);
    if (tsUso->isVisible())
        MostraUso(false);
    pgcCadastro->setActivePage(tsRequisicao);
}

// An empty list tells the caller that there is nothing to delete. All refusals and the question
// come before the first deletion, so a return by those ways leaves the datasets with all their
// rows.
TListaDataSets TfrmRequisicoes::PreparaExclusao()
{
    if (Finalizada()) {
        Mensagem(QStringLiteral("Esta requisição já está finalizada! Você não pode excluí-la!"),
                 TipoMensagem::Informacao);
        return {};
    }
    // Installed, discarded or returned bags keep the record of what became of them.
    for (cdsReqB->first(); !cdsReqB->eof(); cdsReqB->next())
        if (cdsReqB->fieldByName(QStringLiteral("FLG_STATUS_BOLSA"))->asString() != u"R") {
            // One line in any status but R is enough to refuse, even when the other bags are only
            // reserved.
            Mensagem(RecusaRequisicao::ComBolsasUsadas, TipoMensagem::Alerta);
            return {};
        }
    // Any answer other than 6 counts as a no.
    if (Confirmacao(QStringLiteral("Deseja Realmente Excluir esta Requisição?")) != 6)
        return {};
    // The lines go before the header, in the same transaction: the reservations give
    // their bags back to stock, and the header never outlives a line.
    while (!cdsReqB->isEmpty())
        cdsReqB->deleteRecord();
    while (!cdsReqC->isEmpty())
        cdsReqC->deleteRecord();
    Edicao().deleteRecord();
    // The reverse of an ordinary save: bags, components and then the header. The deletions above
    // are made in the datasets; this list is what carries them on, in this order.
    return {cdsReqB, cdsReqC, &Edicao()};
}

// ---- patient ----

void TfrmRequisicoes::dbeNMATRICULAExit()
{
    // Outside an edit nothing may happen here: CalculaIdade would put the requisition into edit
    // merely because the cursor passed through the box. An empty number is left alone too.
    if (!Edicao().isEditing() || Edicao().fieldByName(QStringLiteral("NMATRICULA"))->asString().trimmed().isEmpty())
        return;
    CarregaPaciente();
    CalculaIdade();
}

void TfrmRequisicoes::btnBuscaPacienteClick()
{
    dbeNMATRICULA->setFocus();
    TfrmPesq_Paciente *dialogo = frmPesq_Paciente();
    if (!dialogo)
        return;
    // Given before the dialog is shown, so that its search works with the unit of this screen.
    dialogo->vUnidade = UnidadeAtual().toInt();
    // OK alone is not enough: the dialog can be confirmed with no patient in its list, and then
    // there is no row to read.
    if (dialogo->showModal() != web::ModalResult::Ok || !dialogo->cdsLista->isActive() || dialogo->cdsLista->isEmpty())
        return;
    const QVariant escolhido = dialogo->cdsLista->fieldByName(QStringLiteral("NMATRICULA"))->value();
    // The same steps as typing the number and leaving the box: the value, the patient, then the
    // age. The order is fixed, since CarregaPaciente reads the number and CalculaIdade reads the
    // patient.
    EditaRegistro(Edicao());
    Edicao().fieldByName(QStringLiteral("NMATRICULA"))->setValue(escolhido);
    CarregaPaciente();
    CalculaIdade();
}

// ---- header searches ----

void TfrmRequisicoes::btnBuscaHospitalClick()
{
    dbeCD_HOSPITAL->setFocus();
    // Hospitals are kept in TELEFONES_UTEIS, where the code is CONT and the name LUGAR. The chosen
    // CONT is what CD_HOSPITAL stores.
    PesquisaCampo(QStringLiteral("Hospital"), QStringLiteral("TELEFONES_UTEIS"), QStringLiteral("CONT"),
                  QStringLiteral("LUGAR"), *Edicao().fieldByName(QStringLiteral("CD_HOSPITAL")));
}

void TfrmRequisicoes::btnBuscaProfissionalClick()
{
    dbeCD_MEDICO->setFocus();
    // Works like the other header searches: table, code column, name column and, last, the field
    // of the requisition that receives the choice.
    PesquisaCampo(QStringLiteral("Profissional Solicitante"), QStringLiteral("CADMEDICO"), QStringLiteral("CD_MEDICO"),
                  QStringLiteral("NOME"), *Edicao().fieldByName(QStringLiteral("CD_MEDICO")));
}

void TfrmRequisicoes::btnBuscaTipoReqClick()
{
    dbeCD_TIPO_REQUISICAO->setFocus();
    // The code and description columns have the same names in the searched table and in the
    // requisition, but the field passed is the requisition's, so the choice changes this record
    // and not the table of types.
    PesquisaCampo(QStringLiteral("Tipo de Requisição"), QStringLiteral("BS_TIPO_REQUISICAO"),
                  QStringLiteral("CD_TIPO_REQUISICAO"), QStringLiteral("DE_TIPO_REQUISICAO"),
                  *Edicao().fieldByName(QStringLiteral("CD_TIPO_REQUISICAO")), QStringLiteral("TfrmTipo_Requisicao"));
}

void TfrmRequisicoes::btnBuscaTipoAtendClick()
{
    dbeCD_TIPO_ATENDIMENTO->setFocus();
    PesquisaCampo(QStringLiteral("Tipo de Atendimento"), QStringLiteral("BS_TIPO_ATENDIMENTO"),
                  QStringLiteral("CD_TIPO_ATENDIMENTO"), QStringLiteral("DE_TIPO_ATENDIMENTO"),
                  *Edicao().fieldByName(QStringLiteral("CD_TIPO_ATENDIMENTO")), QStringLiteral("TfrmTipo_Atendimento"));
}

void TfrmRequisicoes::btnBuscaTipoCirurgiaClick()
{
    dbeCD_TIPO_CIRURGIA->setFocus();
    PesquisaCampo(QStringLiteral("Tipo de Cirurgia"), QStringLiteral("BS_TIPO_CIRURGIA"),
                  QStringLiteral("CD_TIPO_CIRURGIA"), QStringLiteral("DE_TIPO_CIRURGIA"),
                  *Edicao().fieldByName(QStringLiteral("CD_TIPO_CIRURGIA")), QStringLiteral("TfrmTipo_Cirurgia"));
}

void TfrmRequisicoes::btnBuscaRespEntregaClick()
{
    // Delivery and receipt both search the employees in CADFUNC under CD_FUNC; the target field,
    // CD_FUNC_ENTREGOU here, is what keeps the two people apart.
    dbeCD_FUNC_ENTREGOU->setFocus();
    PesquisaCampo(QStringLiteral("Responsável pela Entrega / Coleta"), QStringLiteral("CADFUNC"),
                  QStringLiteral("CD_FUNC"), QStringLiteral("NOME"),
                  *Edicao().fieldByName(QStringLiteral("CD_FUNC_ENTREGOU")), QStringLiteral("TfrmFuncionarios"));
}

void TfrmRequisicoes::btnBuscaRespRecebClick()
{
    dbeCD_FUNC_RECEBEU->setFocus();
    PesquisaCampo(QStringLiteral("Responsável pelo Recebimento"), QStringLiteral("CADFUNC"), QStringLiteral("CD_FUNC"),
                  QStringLiteral("NOME"), *Edicao().fieldByName(QStringLiteral("CD_FUNC_RECEBEU")),
                  QStringLiteral("TfrmFuncionarios"));
}

// ---- requested components ----

void TfrmRequisicoes::cdsReqCAfterOpen()
{
    data::Field *componente = cdsReqC->fieldByName(QStringLiteral("CD_TIPO_COMPONENTE"));
    // Records which grid the component code is edited in, by the name NomeGrid gives for this form
    // and grid.
    componente->setOrigin(NomeGrid(*this, *dbgComponentes));
    // Runs on each change of the code, typed or chosen by search. ValidaCodigo is given the table,
    // its code and description columns, the column of the line for the description and the message
    // for a code that is not found.
    componente->events().onChange.connect([](data::Field &f) {
        ValidaCodigo(QStringLiteral("BS_TIPO_COMPONENTE"), QStringLiteral("CD_TIPO_COMPONENTE"),
                     QStringLiteral("DE_TIPO_COMPONENTE"), QStringLiteral("DE_TIPO_COMPONENTE"),
                     QStringLiteral("Tipo de Componente não encontrado!"), QStringLiteral("S"), f, QStringLiteral("S"));
    });
}

void TfrmRequisicoes::cdsReqCNewRecord()
{
    // Unit and number link the line to its header and are the key CarregaRequisicao loads the
    // lines by. The user does not see these columns in the grid, so they have to be filled here.
    cdsReqC->fieldByName(QStringLiteral("CD_UNIDADE"))->setValue(UnidadeAtual());
    cdsReqC->fieldByName(QStringLiteral("CD_REQUISICAO"))
        ->setValue(Edicao().fieldByName(QStringLiteral("CD_REQUISICAO"))->value());
    // One unit is the starting quantity; the user can change it in the grid.
    cdsReqC->fieldByName(QStringLiteral("QTD"))->setValue(1);
}

void TfrmRequisicoes::cdsReqCBeforePost()
{
    // A line without a component is not accepted: the exception stops the post. Code that posts
    // lines has to be ready for it or clear blank lines first, as ConfereRegistro does.
    if (cdsReqC->fieldByName(QStringLiteral("CD_TIPO_COMPONENTE"))->asString().trimmed().isEmpty())
        throw data::Abort();
}

void TfrmRequisicoes::sbComponentes_ComponenteClick()
{
    // The search needs a line to put its result in. In an empty grid one is started, unless a line
    // is already being entered; otherwise the choice replaces the code of the current line.
    if (cdsReqC->isEmpty() && !cdsReqC->isEditing())
        cdsReqC->append();
    PesquisaCampo(QStringLiteral("Tipos de Componentes"), QStringLiteral("BS_TIPO_COMPONENTE"),
                  QStringLiteral("CD_TIPO_COMPONENTE"), QStringLiteral("DE_TIPO_COMPONENTE"),
                  *cdsReqC->fieldByName(QStringLiteral("CD_TIPO_COMPONENTE")), QStringLiteral("TfrmTipo_Componente"));
}

void TfrmRequisicoes::sbComponentes_ExcluirClick()
{
    // A line not yet posted is simply given up; a posted one is deleted. The deletion reaches the
    // database only with the save of the requisition, and cancelling an empty grid does nothing.
    if (cdsReqC->state() == data::DataSetState::Insert) {
        cdsReqC->cancel();
    } else if (!cdsReqC->isEmpty()) {
        cdsReqC->deleteRecord();
    }
    dbgComponentes->refresh();
}

void TfrmRequisicoes::sbComponentes_IncluirClick()
{
    // The new line gets its key and quantity from cdsReqCNewRecord. The focus returns to the grid
    // so that typing can go on after a click on the button.
    cdsReqC->append();
    dbgComponentes->setFocus();
}

void TfrmRequisicoes::dbgComponentesKeyDown(web::KeyEvent &Tecla)
{
    // While the requisition is only being viewed the keys keep their plain effect in the grid, so
    // Delete or Insert cannot change its lines.
    if (!RequisicaoEmEdicao())
        return;
    switch (Tecla.key) {
    case web::Key::F2: sbComponentes_ComponenteClick(); break;
    case web::Key::Insert: sbComponentes_IncluirClick(); break;
    case web::Key::Delete: sbComponentes_ExcluirClick(); break;
    case web::Key::Up: GravaRegistro(*cdsReqC); break;
    case web::Key::Down:
        GravaRegistro(*cdsReqC);
        if (cdsReqC->recNo() == cdsReqC->recordCount())
            cdsReqC->append();
        break;
    // Returns before the key is marked as handled, so letters and digits still reach the cell.
    default: return;
    }
    Tecla.handled = true;
}

// ---- pages and print ----

void TfrmRequisicoes::pgcCadastroChange()
{
    // One control for each of the first five pages, in the order the constructor creates them. A
    // page inserted among them needs its entry at the same position, or the focus would go to a
    // control on another page.
    web::Control *foco[] = {dbeCD_HOSPITAL, dbeDIAGNOSTICO, dbgComponentes, dbeCD_FUNC_ENTREGOU, dbgBolsas};
    const int pagina = pgcCadastro->activePageIndex();
    // An index of -1, or a page after the fifth, leaves the focus where it is.
    if (pagina >= 0 && pagina < int(std::size(foco)))
        foco[pagina]->setFocus();
}

void TfrmRequisicoes::btnImprimirClick()
{
    // NumeroDaLista needs a current row, so an empty list is answered with a message instead.
    if (!TemRequisicaoNaLista()) {
        Mensagem(QStringLiteral("Selecione uma requisição antes de imprimir a etiqueta!"), TipoMensagem::Informacao);
        return;
    }
    ImprimeEtiquetas(NumeroDaLista());
}

void TfrmRequisicoes::ImprimeEtiquetas(int requisicao)
{
    TfrmRel_Etiquetas *etiquetas = frmRel_Etiquetas();
    // Loads the labels before the screen is shown, so that it opens with its grid filled and does
    // not load again. showModal then holds this method until the label screen closes.
    etiquetas->AbreRequisicao(requisicao);
    etiquetas->showModal();
}

TfrmRequisicoes *frmRequisicoes()
{
    // The form belongs to the web session, so two sessions do not share an instance; with no
    // current session the result is null.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmRequisicoes>() : nullptr;
}
