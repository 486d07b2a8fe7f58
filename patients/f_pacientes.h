#pragma once
// TfrmPaciente (".: Cadastro de Pacientes"): the municipality's shared patient register.
// The list page finds patients by number, by a name spelt any way (its phonetic key),
// mother, birth date, "Uso Municipal" and family-health sector; the record page keeps the
// patient (Tdm.cdsPaciente) with its chart in the registration unit (Tdm.cdsPacUni), its
// photos (Tdm.cdsPacFot, photo database) and its medicines of continuous use (the screen's
// own cdsPacUso), on seven pages. It is the register pattern of TfrmCadastroBase over
// Tdm's patient datasets; its files hold, by concept:
//   f_pacientes.cpp              building, showing, opening modes, insert, change, cancel
//   f_pacientes_pagina.cpp       the record page's controls
//   f_pacientes_pesquisa.cpp     the search, the list and the loading of a patient
//   f_pacientes_verificacoes.cpp the entry checks: duplicates, documents, codes, address
//   f_pacientes_gravacao.cpp     the save and the delete
//   f_pacientes_fotos.cpp        the photos (file or webcam) and the medicines grid
//   f_pacientes_menus.cpp        the print, history and attachment doors
//
// Opening modes (Tag): 0 from the menu (Bs_Cad_Pacientes); 1 from the patient search's
// "Novo": straight into an insert; 2 from its registration-form button with edPaciente
// set: the patient opens for a change and the screen closes after the save or the
// cancel; 3 the same from the floating-patient screen, whose search also lists floating
// patients.
//
// Tdm.cdsPaciente is shared by the session's screens: a requisition may hold its patient
// there when this screen opens over it. The screen gives it back as it found it when it
// closes (TDataSetGuardado).
//
// The entry checks run as the user leaves each field; their duplicate questions and the
// viewer of the patients found BLOCK the handler until answered. A CPF or health card
// already registered ends the entry and lists the patient who has it. CPF and health card
// are advisory: the stored register holds duplicates, so the database enforces neither.
//
// Renumbering a saved patient (F3 on the number, or a number typed) moves every row that
// names the old number in the save's transaction (u_referencias_paciente.h), and its photo
// right after the photo's own save; a patient other records name cannot be deleted (the
// merge is the way). Session thread only; the screen is the session's single instance,
// freed when it closes.

#include "core/registers/f_cadastro_base.h"
#include "core/data/u_dataset_guardado.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/filtered_upload.h"
#include "platform/web/dbcontrols/menus.h"

#include <optional>

class TUniVelantriDBComboBox;

class TfrmPaciente : public TfrmCadastroBase {
public:
    TfrmPaciente();

    // The largest photo file taken from the browser (a picture of 2 to 3 megapixels).
    static constexpr qint64 TamanhoMaximoFoto = 5120000;

    // ---- top bar (beside the pattern's, whose list print this register has not) ----
    web::MenuButton *btnImprimirMenu; // "btnImprimir"
    web::PopupMenu *pmImprimir;
    web::MenuButton *btnHistorico;
    web::PopupMenu *pmHistorico;
    web::BitButton *btnAnexos;
    web::BitButton *btnFamilia;   // hidden in this module
    web::BitButton *btnFlutuante; // hidden in this module

    // ---- list page ----
    web::Edit *edPaciente;
    web::Edit *edNome; // the pattern's search edit
    web::Edit *edMae;
    web::DateTimePicker *edNascimento;
    web::Edit *edMunicipal;
    web::Edit *edSegmento;
    web::Edit *edArea;
    web::Edit *edMicroarea;
    web::Edit *edFamilia;
    web::BitButton *btnPesquisa_Matricula;

    // ---- record header ----
    web::DBEdit *dbeNMATRICULA;
    TUniVelantriDBComboBox *dbcESUS_SITUACAO;
    web::PageControl *pgcCadastro;

    // ---- Dados Pessoais ----
    web::TabSheet *tsDadosPessoais;
    web::DBEdit *dbeNOME;
    web::DBEdit *dbeESUS_APELIDO;
    TUniVelantriDBComboBox *dbcSEXO;
    web::DBDateTimePicker *dbeDATANASCIMENTO;
    web::DBEdit *dbeIDADE;
    web::DBEdit *dbeMAE;
    web::DBEdit *dbePAI;
    web::DBEdit *dbeCONJUGE;
    web::DBComboBox *dbcESTADO_CIVIL;
    web::DBComboBox *dbcSCONJUGAL;
    web::DBLookupComboBox *dblCD_RACA;
    web::DBEdit *dbeCD_ETNIA;
    web::BitButton *btnBusca_Etnia;
    web::DBEdit *dbeDE_ETNIA;
    web::DBEdit *dbeCPF;
    web::DBEdit *dbeNCARTAO;
    web::DBComboBox *dbcSANGUE;
    web::DBEdit *dbeFENOTIPO;
    web::DBEdit *dbeFONE;
    web::DBEdit *dbeFONE2;
    web::DBEdit *dbeCELULAR;
    web::DBEdit *dbeEMAIL;
    web::DBCheckBox *dbxFLG_ACEITA_SMS;
    web::DBCheckBox *dbxFLG_ACEITA_WHATSAPP;
    web::DBEdit *dbeCD_CBO_PROFISSAO;
    web::BitButton *btnBusca_Profissao;
    web::Edit *meAuxProf; // the picked occupation's code, never shown
    web::DBEdit *dbePROFISSAO;
    web::DBEdit *dbeRELIGIAO;
    web::DBEdit *dbeEMPRESA;
    web::DBEdit *dbeEMPRESA_FONE;
    web::DBLookupComboBox *dblESCOLARIDADE;
    web::DBCheckBox *dbxFREQESCOLA;
    web::DBDateTimePicker *dbeDTOBITO;
    web::DBEdit *dbeCERTOBITO;
    web::DBEdit *dbeCD_CONVENIO;
    web::BitButton *btnBusca_Convenio;
    web::DBEdit *dbeCONVENIO;
    web::Label *lblPlano;
    web::DBLookupComboBox *dblCD_PLANO;
    web::DBEdit *dbeCONV_CARTEIRA;
    web::DBDateTimePicker *dbeCONV_CARTEIRA_VALIDADE;
    web::DBDateTimePicker *dbeCONV_CARTEIRA_ADM;

    // ---- Endereço ----
    web::TabSheet *tsDadosDomicilio;
    web::DBEdit *dbeCD_LOGRADOURO;
    web::BitButton *btnBusca_Logradouro;
    web::DBEdit *dbeENDERECO;
    web::DBEdit *dbeNUMERO;
    web::DBEdit *dbeCOMPLEMENTO;
    web::DBEdit *dbeCD_BAIRRO;
    web::BitButton *btnBusca_Bairro;
    web::DBEdit *dbeBAIRRO;
    web::DBEdit *dbeCEP;
    web::DBEdit *dbeCD_MUNICIPIO;
    web::BitButton *btnBusca_Municipio;
    web::DBEdit *dbeMUNICIPIO;
    web::DBEdit *dbeUF;
    web::DBDateTimePicker *dbeDTCHEGADA;
    web::DBDateTimePicker *dbeDTMUDANCA;
    web::DBEdit *dbeSEGMENTO;
    web::DBEdit *dbeAREA;
    web::DBEdit *dbeMICROAREA;
    web::DBEdit *dbeFAMILIA;
    web::DBEdit *dbeUNIDADE_PSF;
    web::DBEdit *dbeUSOMUN;
    web::DBEdit *dbeFISICO; // the chart in the registration unit (cdsPacUni)
    web::Label *lblBairro;
    web::CheckBox *chRepetir;

    // ---- Documentação ----
    web::TabSheet *tsDocumentacao;
    web::DBEdit *dbeCPF_;
    web::DBEdit *dbeRG;
    web::DBLookupComboBox *dblCD_TIPOIDENT;
    web::DBEdit *dbeUFRG;
    web::DBDateTimePicker *dbeDTEMRG;
    web::DBEdit *dbePIS;
    TUniVelantriDBComboBox *dbcFLG_NACIONALIDADE;
    web::DBEdit *dbeCD_NACIONALIDADE;
    web::BitButton *btnBusca_Nacionalidade;
    web::DBEdit *dbeNACIONALIDADE;
    web::DBDateTimePicker *dbeDTCHEGADABRASIL;
    web::DBDateTimePicker *dbeDTNATURALIZACAO;
    web::DBEdit *dbePORTNATURA;
    web::DBEdit *dbeMUNNASCTO;
    web::BitButton *btnBusca_Naturalidade;
    web::DBEdit *dbeNATURALIDADE;
    TUniVelantriDBComboBox *dbcTIPOCERTIDAO;
    web::DBEdit *dbeNCERTIDAO;
    web::DBEdit *dbeNOMECARTORIO;
    web::DBEdit *dbeLIVRO;
    web::DBEdit *dbeFOLHA;
    web::DBEdit *dbeTERMO;
    web::DBDateTimePicker *dbeDTEMCERTIDAO;
    web::DBEdit *dbeDISTCERTNASCIMENTO;
    web::DBEdit *dbeCOCERTNASCIMENTO;
    web::DBEdit *dbeCARTTRABALHO;
    web::DBEdit *dbeSERIE;
    web::DBEdit *dbeUFCARTEIRA;
    web::DBDateTimePicker *dbeDTEMCARTEIRA;
    web::DBEdit *dbeTITULOELEITOR;
    web::DBEdit *dbeZONA;
    web::DBEdit *dbeSECAO;

    // ---- Programas e Características ----
    web::TabSheet *tsProgramas;
    web::GroupBox *gbDeficiencias;
    web::GroupBox *gbProgramas;
    web::GroupBox *gbFatoresRisco;
    web::DBMemo *dbmALERTA;
    TUniVelantriDBComboBox *dbcESUS_CUIDADOR;

    // ---- Uso Contínuo ----
    web::TabSheet *tsMedicamentos;
    data::ClientDataSet *cdsPacUso;
    web::DataSource *dsPacUso;
    web::DBGrid *dbgUsoContinuo;
    web::DBEdit *edDOSE_DIARIA;
    web::DBEdit *edDOSE_RECEITA;
    web::DBEdit *edFREQUENCIA;
    web::DBEdit *edOBSERVACAO;
    web::BitButton *sbUso_Incluir;
    web::BitButton *sbUso_Produto;
    web::BitButton *sbUso_Excluir;

    // ---- Fotos ----
    web::TabSheet *tsFoto;
    web::DataSource *dsPacFot;
    web::DBImage *dbiFOTO1;
    web::DBImage *dbiFOTO2;
    web::BitButton *btnCarregarFoto1;
    web::BitButton *btnCarregarFoto2;
    web::BitButton *btnWebcamFoto1;
    web::BitButton *btnWebcamFoto2;
    web::BitButton *btnExcluirFoto1;
    web::BitButton *btnExcluirFoto2;
    web::DBCheckBox *dbxCENTER1;
    web::DBCheckBox *dbxAJUSTAR1;
    web::DBCheckBox *dbxCENTER2;
    web::DBCheckBox *dbxAJUSTAR2;
    web::FilteredUpload *uplFoto;

    // ---- Prontuários ----
    web::TabSheet *tsProntuario;
    web::DBGrid *dbgProntuariosFisicos;
    web::DBGrid *dbgHistorico;
    web::Label *lblUnidade_Cadastro;

    web::DataSource *dsPacUni;

    // ---- settings of the municipality, read when the screen is shown ----
    QString vAceita_Acentos; // "N": accents are taken out of the name
    QString vProntuario;     // "I": chart numbered at insert, "S": at the save, else typed
    QString vSetor;          // "S": the sector codes may be typed
    // The charts are numbered by the system (vProntuario "I" or "S"), never typed.
    bool ProntuarioNumerado() const;

    // ---- handlers: list and loading (f_pacientes_pesquisa.cpp) ----
    void edPacienteExit();
    void btnPesquisa_MatriculaClick();
    void AjustaPlano();
    // ---- handlers: entry checks (f_pacientes_verificacoes.cpp) ----
    void dbeNOMEExit();
    void dbeDATANASCIMENTOExit();
    void dbeMAEExit();
    void dbeCPFExit();
    void dbeCPF_Exit();
    void dbeNCARTAOExit();
    void dbePISExit();
    void dbeDTOBITOExit();
    void dbeNUMEROExit();
    void dbeTelefoneExit(web::DBEdit &Edit);
    void dbeCD_ETNIAExit();
    void dbeCD_LOGRADOUROExit();
    void dbeNCERTIDAOExit();
    void dbcESUS_SITUACAOChange();
    void dbcFLG_NACIONALIDADEChange();
    void dbeNMATRICULAKeyDown(web::KeyEvent &Tecla);
    void dbeFISICOKeyDown(web::KeyEvent &Tecla);
    void btnBusca_LogradouroClick();
    void btnBusca_BairroClick();
    void btnBusca_MunicipioClick();
    void btnBusca_NaturalidadeClick();
    void btnBusca_NacionalidadeClick();
    void btnBusca_EtniaClick();
    void btnBusca_ConvenioClick();
    void btnBusca_ProfissaoClick();
    // ---- handlers: photos and medicines (f_pacientes_fotos.cpp) ----
    void btnCarregarFotoClick(int Foto);
    void btnWebcamFotoClick(int Foto);
    void btnExcluirFotoClick(int Foto);
    void dbxExibicaoClick();
    void sbUso_IncluirClick();
    void sbUso_ProdutoClick();
    void sbUso_ExcluirClick();
    void dbgUsoContinuoKeyDown(web::KeyEvent &Tecla);
    // The insurer's requirements are met (its flags "T": plan, card, validity, admission);
    // when not, the alert is shown and the field missing has the focus.
    bool ValidaConvenio();

protected:
    // ---- the pattern's hooks ----
    void PreparaTela() override;
    void AposMostrar() override;
    bool ConferePesquisa() override;
    void CarregaLista(const QString &Texto) override;
    TCampoDigitado CampoDaPesquisa(const QString &Parametro) const override;
    void MostraRegistro() override;
    void NovoRegistro() override;
    void PreparaInclusao() override;
    bool PodeAlterar() override;
    void PreparaAlteracao() override;
    bool ConfereRegistro() override;
    TListaDataSets PreparaGravacao() override;
    int Grava(const TListaDataSets &Datasets) override;
    void AposGravar() override;
    bool PodeExcluir() override;
    TListaDataSets PreparaExclusao() override;
    int GravaExclusao(const TListaDataSets &Datasets) override;
    void FechaEdicao() override;
    bool FechaAoTerminar(bool Salvou) const override;

private:
    // ---- building (f_pacientes_pagina.cpp) ----
    void CriaBotoes();
    void CriaListaDePesquisa();
    void CriaCabecalho();
    void CriaDadosPessoais();
    void CriaEndereco();
    void CriaDocumentacao();
    void CriaProgramas();
    void CriaUsoContinuo();
    void CriaFotos();
    void CriaProntuarios();
    void LigaEventos();

    // ---- state ----
    bool Inserindo() const;
    bool Editando() const; // inserting or changing
    // The unit the session works in, and the one whose sequence numbers its patients and
    // charts (its CD_UNIDADE_CADASTRO when above 0, else itself).
    QVariant UnidadeAtual() const;
    QVariant UnidadeCadastro() const;
    QVariant ValorUnidade(const QString &Coluna) const;
    // The record page on a page, focused on a control of it.
    void MostraPagina(web::TabSheet *Pagina, web::Control *Foco = nullptr);
    data::Field &Campo(const QString &Coluna) const;

    // ---- list and loading (f_pacientes_pesquisa.cpp) ----
    void CarregaFotos(const QString &Sql, const QVariantMap &Parametros);
    void MostraFotos();
    void dbgListaDrawCell(const web::CellDraw &Celula, web::CellStyle &Estilo);
    // Searches by number as the number box does: every other box emptied.
    void PesquisaMatricula(const QVariant &Matricula);
    // The patient's sector is served by the current unit, or the user goes on anyway;
    // false closes the record.
    bool ConfereSetor();

    // ---- entry checks (f_pacientes_verificacoes.cpp) ----
    // A CPF or health card of another patient: the entry is given up and that patient listed.
    void EncerraEntradaPor(const QVariant &Matricula);
    bool CpfValido(web::DBEdit &Edit);
    void RegraDaRua();
    // The dates of the situation chosen enabled; with Escreve (a choice, or a new patient)
    // the columns it implies are written and the page of its date shown.
    void RegraDaSituacao(bool Escreve);
    void RegraDaNacionalidade();
    void PreencheSetor(web::DBEdit &Edit, int Digitos, bool AceitaFA, bool RecusaTexto);
    void CarregaProfissao(const QString &Codigo);

    // ---- save (f_pacientes_gravacao.cpp) ----
    bool ConfereSituacao();
    int GravaFoto();
    void GuardaEndereco();

    // ---- photos and medicines (f_pacientes_fotos.cpp) ----
    void PreparaUso(data::DataSet &Uso);
    void EscolheMedicamento();
    data::Field &CampoFoto(int Foto) const;
    web::DBImage &ImagemFoto(int Foto) const;
    void PoeFoto(int Foto, const QByteArray &Bytes);
    void FotoRecebida(const web::FilteredUpload::Completed &Arquivo);

    // ---- menus (f_pacientes_menus.cpp) ----
    void CriaMenus();
    void MostraEntradasRegistradas();
    bool PacienteEscolhido();

    std::optional<TDataSetGuardado> m_pacienteGuardado;
    // The address kept for the next insert ("Repetir endereço no próximo cadastro").
    QString Paci_Endereco, Paci_Logradouro, Paci_Numero, Paci_Bairro, Paci_CEP, Paci_Municipio;
    // The house-number range of the street read last: no check while the first is 0.
    int vNumInicial = 0;
    int vNumFinal = 99999;
    // The picture the next upload goes to (1 or 2).
    int m_fotoDoUpload = 1;
    // A save whose patient rows were committed but whose photo was not: the next "Salvar"
    // saves only the photo.
    bool m_soFotoPendente = false;
    // The patient being deleted, for the rows that go with it.
    qint64 m_excluido = 0;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmPaciente *frmPaciente();
