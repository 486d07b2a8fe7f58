#pragma once
// TfrmRequisicoes (".: Requisição de Procedimento Hemoterápico"): the transfusion
// requisitions of the current health unit. A requisition asks the blood bank for blood
// components for one patient; bags of the stock are reserved for it, then installed,
// discarded or returned to stock, and the requisition is finalised (and may be reopened).
//
// It is the register pattern of TfrmCadastroBase over TdmBS.cdsReq with two kinds of
// lines of its own: cdsReqC, the components asked for, and cdsReqB, the bags. The list is
// searched by number (a comma list finds each; the other filters are then reset), patient
// name prefix, request dates and status, always within the current unit. Inserir, Alterar
// and Salvar edit and save the header with both kinds of lines in one transaction; a
// finalised requisition can be looked at but neither saved nor deleted.
//
// The database keeps each bag's status in step with the lines and decides every race:
// two sessions reserving one bag both pass the screen's checks, the second waits inside
// its save and is refused with the database's sentence naming the bag; its save is rolled
// back and everything typed stays on screen, so the user replaces the bag and saves again.
//
// Bag use ("Instalar / Desprezar Bolsa", page tsUso; f_requisicao_uso.cpp) installs,
// discards or returns the reserved bags one by one, each written at once with the lines
// alone; "Voltar" with no reservation left offers the finalisation. Reopening a finalised
// requisition is written at once, unless the user's rights block it
// ("Bs_Bloq_Reabertura").
//
// Opened modally from the menu (Bs_Requisicao, also the option of its rights). Everything
// runs on the session's thread; questions block the handler that asks.

#include "core/shell/UniVelantriDBComboBox.h"
#include "core/registers/f_cadastro_base.h"
#include "platform/web/dbcontrols/choice_controls.h"

class TfrmRequisicoes : public TfrmCadastroBase {
public:
    TfrmRequisicoes();

    // ---- top bar and status ----
    web::BitButton *btnInstalar;
    web::Label *pnStatus;
    // ---- list page ----
    web::Edit *edPaciente;
    web::Edit *edCodigoReq; // the base's search edit
    web::DateTimePicker *edData1;
    web::DateTimePicker *edData2;
    web::ComboBox *cbStatus;
    // ---- patient band ----
    web::DBEdit *dbeNMATRICULA;
    web::BitButton *btnBuscaPaciente;
    web::DBEdit *dbeNOME, *dbeMAE, *UniDBEdit14, *dbePACIENTE_IDADE, *dbePACIENTE_PESO, *dbeCD_REQUISICAO_Cadastro,
        *dbeFLG_STATUS_REQ, *dbeNCARTAO, *dbeRG, *dbeCPF;
    web::DBDateTimePicker *dbeDATA_PEDIDO_Cadastro, *dbeDATANASCIMENTO;
    web::PageControl *pgcCadastro;
    web::TabSheet *tsRequisicao, *tsDiagnostico, *tsComponentes, *tsPedidoExame, *tsBolsas;
    // ---- " Requisição " ----
    web::DBDateTimePicker *dbeDATA_PEDIDO;
    web::DBEdit *dbeHORA_PEDIDO, *dbeCD_HOSPITAL, *dbeLOCAL, *dbeREGISTRO_HOSPITALAR, *dbeQUARTO, *dbeLEITO,
        *dbeCD_MEDICO, *dbeMEDICO, *dbeCLINICA, *dbeCD_TIPO_REQUISICAO, *dbeDE_TIPO_REQUISICAO, *dbeCD_TIPO_ATENDIMENTO,
        *dbeDE_TIPO_ATENDIMENTO;
    web::BitButton *btnBuscaHospital, *btnBuscaProfissional, *btnBuscaTipoReq, *btnBuscaTipoAtend;
    web::DBCheckBox *dbxFLG_REC_TRANSFUSAO_ANT, *dbxFLG_NESTE_HOSPITAL, *dbxFLG_NESTA_INTERNACAO;
    // ---- " Diagnóstico / Indicação " ----
    web::DBEdit *dbeDIAGNOSTICO, *dbeINDICACAO_TRANSF, *dbeHTHB, *dbeLEUCOCITOS, *dbePLAQUETAS, *dbeHORA_CIRURGIA,
        *dbeCD_TIPO_CIRURGIA, *dbeDE_TIPO_CIRURGIA;
    web::DBDateTimePicker *dbeDATA_CIRURGIA;
    web::BitButton *btnBuscaTipoCirurgia;
    // ---- " Componentes Solicitados " ----
    data::ClientDataSet *cdsReqC;
    web::DataSource *dsReqC;
    web::DBGrid *dbgComponentes;
    web::DBEdit *edCD_TIPO_COMPONENTE, *edQTD;
    web::BitButton *sbComponentes_Componente, *sbComponentes_Excluir, *sbComponentes_Incluir;
    // ---- " Pedido / Amostra" ----
    web::DBEdit *dbeCD_FUNC_ENTREGOU, *dbeFUNC_ENTREGOU, *dbeHORA_ENTREGOU, *dbeCD_FUNC_RECEBEU, *dbeFUNC_RECEBEU,
        *dbeHORA_RECEBEU, *dbeANTICORPO_IDENTIFICADO, *dbeSOROTECA;
    web::DBDateTimePicker *dbeDATA_ENTREGOU, *dbeDATA_RECEBEU;
    web::BitButton *btnBuscaRespEntrega, *btnBuscaRespReceb;
    web::DBLookupComboBox *dblCD_ABORH;
    web::DBComboBox *dbcEX_DFRACO, *dbcEX_TAD, *dbcEX_AUTO, *dbcEX_PAI, *dbcEX_ELUATO;
    TUniVelantriDBComboBox *dbcFLG_PEDIDO_AMOSTRA;
    // ---- " Reserva de Bolsas " ----
    data::ClientDataSet *cdsReqB;
    web::DataSource *dsReqB;
    web::DBGrid *dbgBolsas;
    web::DBEdit *edCD_BOLSA, *edVOLUME_UTILIZADO, *edPROVA_COMPATIBILIDADE, *edCD_FUNC_PREPARO;
    web::DBDateTimePicker *edDATA_PREPARO, *edHORA_PREPARO;
    web::BitButton *sbBolsas_Responsavel, *sbBolsas_Bolsa, *sbBolsas_Excluir, *sbBolsas_Incluir;
    // ---- bag use (tsUso) ----
    web::TabSheet *tsUso;
    web::DBGrid *dbgInstalarDesprezarBolsas;
    web::BitButton *btnVoltar, *btnCancelarInstalacao, *btnDesprezarBolsa, *btnInstalarBolsa;
    web::PageControl *pgInstalacaoDesprezo;
    web::TabSheet *tsStatusBolsa, *tsInstalacao, *tsDesprezo, *tsRegOcorrencia;
    web::DBDateTimePicker *dbeDATA_INSTALACAO, *dbeDATA_EXCLUSAO;
    web::DBEdit *dbeHORA_INSTALACAO, *dbeVOLUME_UTILIZADO, *dbeCD_FUNC_INSTALOU, *dbeFUNC_INSTALOU,
        *dbeCD_FUNC_REC_INST, *dbeFUNC_REC_INST, *dbeOBSERVACAO, *dbeHORA_EXCLUSAO, *dbeCD_FUNC_EXCLUSAO,
        *dbeFUNC_EXCLUSAO, *dbeCD_TIPO_EXCLUSAO, *dbeDE_TIPO_EXCLUSAO, *dbeCD_MOTIVO_EXCLUSAO, *dbeDE_MOTIVO_EXCLUSAO,
        *dbeOBSERVACAO_D, *dbeREG_OCORRENCIA;
    TUniVelantriDBComboBox *dbcFLG_FILTRO, *dbcFLG_STATUS_BOLSA, *dbcStatusBolsa;
    web::BitButton *btnBusca_RespEntrega, *btnBusca_RespReceb, *btnBusca_RespDesprezo, *btnBusca_TipoExclusao,
        *btnBusca_Motivo;
    web::BitButton *btnConfirmarInstalacao, *btnCancelarConfirInstalacao, *btnConfirmaDesprezo, *btnCancelaDesprezo,
        *btnFinalizarRegOcorrencia, *btnCancelarRegOcorrencia;

    // ---- handlers: list, header, components (f_requisicao.cpp) ----
    void UniFormClose();
    void btnImprimirClick() override;
    void edPacienteKeyDown(web::KeyEvent &Tecla);
    void pgcCadastroChange();
    void dbeNMATRICULAExit();
    void btnBuscaPacienteClick();
    void btnBuscaHospitalClick();
    void btnBuscaProfissionalClick();
    void btnBuscaTipoReqClick();
    void btnBuscaTipoAtendClick();
    void btnBuscaTipoCirurgiaClick();
    void btnBuscaRespEntregaClick();
    void btnBuscaRespRecebClick();
    void sbComponentes_ComponenteClick();
    void sbComponentes_ExcluirClick();
    void sbComponentes_IncluirClick();
    void dbgComponentesKeyDown(web::KeyEvent &Tecla);
    void cdsReqCAfterOpen();
    void cdsReqCNewRecord();
    void cdsReqCBeforePost();
    // ---- handlers: reservation (f_requisicao_bolsas.cpp) ----
    void sbBolsas_BolsaClick();
    void sbBolsas_ResponsavelClick();
    void sbBolsas_IncluirClick();
    void sbBolsas_ExcluirClick();
    void dbgBolsasKeyDown(web::KeyEvent &Tecla);
    void cdsReqBAfterOpen();
    void cdsReqBBeforeInsert();
    void cdsReqBNewRecord();
    void cdsReqBBeforePost();
    // ---- handlers: bag use (f_requisicao_uso.cpp) ----
    void btnInstalarClick();
    void btnInstalarBolsaClick();
    void btnDesprezarBolsaClick();
    void btnConfirmarInstalacaoClick();
    void btnCancelarConfirInstalacaoClick();
    void btnCancelarInstalacaoClick();
    void btnVoltarClick();
    void btnFinalizarRegOcorrenciaClick();
    void btnCancelarRegOcorrenciaClick();
    void btnBusca_RespEntregaClick();
    void btnBusca_RespRecebClick();
    void btnBusca_RespDesprezoClick();
    void btnBusca_TipoExclusaoClick();
    void btnBusca_MotivoClick();

protected:
    void PreparaTela() override;
    void AposMostrar() override;
    void CarregaLista(const QString &Texto) override;
    TCampoDigitado CampoDaPesquisa(const QString &Parametro) const override;
    void CarregaRegistro() override;
    void MostraRegistro() override;
    void NovoRegistro() override;
    void PreparaAlteracao() override;
    bool ConfereRegistro() override;
    TListaDataSets PreparaGravacao() override;
    void AposGravar() override;
    TListaDataSets PreparaExclusao() override;
    void FechaEdicao() override;

private:
    // The constructor's parts, one per area of the screen.
    void CriaLista();
    void CriaFaixaPaciente();
    void CriaPaginaRequisicao();
    void CriaPaginaDiagnostico();
    void CriaPaginaComponentes();
    void CriaPaginaPedido();
    void CriaPaginaBolsas();
    void CriaPaginaUso();
    void LigaEventos();

    // The session's current health unit.
    static QVariant UnidadeAtual();
    // The current unit's requisition `Numero`: header, components, bags and its patient.
    void CarregaRequisicao(int Numero);
    void CarregaPaciente();
    // The age in whole years from the loaded patient's birth date, when there is one.
    void CalculaIdade();
    bool Finalizada() const;
    // A component line whose code is blank, or a bag line whose bag is blank, being
    // inserted: dropped, never posted.
    static void DescartaLinhaEmBranco(data::ClientDataSet &Linhas, const QString &Chave);
    // The bag-use page shown instead of the list and the record (or the other way back).
    void MostraUso(bool Mostra);
    void EntraUso();
    void ImprimeEtiquetas(int requisicao);
    // The bag line being edited written alone, at once; true when the database took it.
    bool GravaLinhaBolsa();
    // The checks of a line that takes a status (installed, discarded, returned), on every
    // road that posts it; refused: the page of that status shows, the message is told and
    // data::Abort leaves the line unposted.
    void ConfereLancamento();
    // The bag-use buttons (Voltar, install, discard, their undo) work only while the
    // requisition is not being finalised.
    void HabilitaBotoesUso(bool Habilita);
    // The current bag line's bag (trimmed) and status.
    QString BolsaDaLinha() const;
    QString SituacaoDaLinha() const;
    // The reservation grid takes keys: the requisition is edited, not in bag use.
    // Being edited: in the edit state, or holding what a refused save kept (posted, not
    // written), which the user corrects and saves again.
    bool RequisicaoEmEdicao() const;
    bool ReservaEditavel() const;
    // Whether the list's current row holds a requisition.
    bool TemRequisicaoNaLista() const;
    int NumeroDaLista() const;

    QString m_bolsaNaEdicao; // the bag the current line held when its edit began
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmRequisicoes *frmRequisicoes();
