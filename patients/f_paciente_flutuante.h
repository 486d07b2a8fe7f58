#pragma once
// TfrmPaciente_Flutuante (".: Cadastro de População Flutuante"): the people the
// municipality's units attend who live elsewhere, patients of CADSOCIAL with FLG_FLUTUANTE
// "T" numbered above 1,000,000 (key name "CADSOCIAL2"). It is the register pattern of
// TfrmCadastroBase over Tdm.cdsFlutuante: a list found by number, a name's beginning and a
// birth date, and a short record page with the duplicate hints of a new entry.
//
// Opening modes (Tag): 1 from the patient search's "Novo Paciente Flutuante": straight into
// an insert (the caller reads cdsFlutuante's NOME after the close); 2 with edPaciente set:
// that patient opens for a change.
//
// Safe forms: the duplicate hints open the viewer with "Importar" off (its import writes
// into Tdm.cdsPaciente, which may hold a requisition's patient, never into this record); a
// saved patient renumbered (F3 or typed) takes its rows along, and one that other records
// name is not deleted, as a resident (u_gravacao_paciente.h). "&Paciente" moves the patient
// to the resident register through the patient screen (Tag 3). The print and history
// entries show only once their screens are registered.
// Session thread only; the screen is the session's single instance, freed when it closes.

#include "core/registers/f_cadastro_base.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/menus.h"

class TUniVelantriDBComboBox;

class TfrmPaciente_Flutuante : public TfrmCadastroBase {
public:
    TfrmPaciente_Flutuante();

    // ---- top bar ----
    web::MenuButton *btnImprimirMenu; // "btnImprimir"
    web::PopupMenu *pmImprimir;
    web::BitButton *btnPaciente;
    web::MenuButton *btnHistorico;
    web::PopupMenu *pmHistorico;
    // ---- list page ----
    web::Edit *edPaciente;
    web::Edit *edNome; // the pattern's search edit
    web::DateTimePicker *edNascimento;
    web::BitButton *btnPesquisa_Matricula;
    // ---- record page ----
    web::DBEdit *dbeNMATRICULA;
    web::DBCheckBox *dbxATIVO;
    web::DBEdit *dbeNOME;
    TUniVelantriDBComboBox *dbcSEXO;
    web::DBDateTimePicker *dbeDATANASCIMENTO;
    web::DBEdit *dbeNCARTAO;
    web::DBEdit *dbeRG;
    web::DBEdit *dbeUFRG;
    web::DBEdit *dbeCPF;
    web::DBEdit *dbeCELULAR;
    web::DBEdit *dbeFONE;
    web::DBLookupComboBox *dblCD_RACA;
    web::DBEdit *dbeCD_LOGRADOURO;
    web::BitButton *btnBusca_Logradouro;
    web::DBEdit *dbeENDERECO;
    web::DBEdit *dbeNUMERO;
    web::DBEdit *dbeCOMPLEMENTO;
    web::DBEdit *dbeCD_BAIRRO;
    web::BitButton *btnBusca_Bairro;
    web::DBEdit *dbeBAIRRO;
    web::Label *lblBairro;
    web::DBEdit *dbeCEP;
    web::DBEdit *dbeCD_MUNICIPIO;
    web::BitButton *btnBusca_Municipio;
    web::DBEdit *dbeMUNICIPIO;
    web::DBEdit *dbeUF;
    web::DBEdit *dbePAI;
    web::DBEdit *dbeMAE;
    web::DBEdit *dbePROFISSAO;
    web::DBEdit *dbeEMPRESA;
    web::DBEdit *dbeEMPRESA_FONE;
    web::DBMemo *dmALERTA;

    // ---- handlers ----
    void edPacienteExit();
    void btnPesquisa_MatriculaClick();
    void btnPacienteClick();
    void dbeNMATRICULAKeyDown(web::KeyEvent &Tecla);
    void dbeNOMEExit();
    void dbeDATANASCIMENTOExit();
    void dbeMAEExit();
    void dbeNCARTAOExit();
    void dbeTelefoneExit(web::DBEdit &Edit);
    void dbeCD_LOGRADOUROExit();
    void dbeNUMEROExit();
    void btnBusca_LogradouroClick();
    void btnBusca_BairroClick();
    void btnBusca_MunicipioClick();

protected:
    void PreparaTela() override;
    void AposMostrar() override;
    bool ConferePesquisa() override;
    void CarregaLista(const QString &Texto) override;
    TCampoDigitado CampoDaPesquisa(const QString &Parametro) const override;
    void NovoRegistro() override;
    void PreparaAlteracao() override;
    bool ConfereRegistro() override;
    int Grava(const TListaDataSets &Datasets) override;
    void AposGravar() override;
    bool PodeExcluir() override;
    int GravaExclusao(const TListaDataSets &Datasets) override;

private:
    void CriaListaDePesquisa();
    void CriaRegistro();
    void CriaMenus();
    void LigaEventos();
    bool Editando() const;
    bool Inserindo() const;
    data::Field &Campo(const QString &Coluna) const;
    QVariant UnidadeAtual() const;
    // Searches by number as the number box does.
    void PesquisaMatricula(const QString &Numero);

    // The house-number range of the street read last: no check while the first is 0.
    int vNumInicial = 0;
    int vNumFinal = 0;
    qint64 m_excluido = 0;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmPaciente_Flutuante *frmPaciente_Flutuante();
