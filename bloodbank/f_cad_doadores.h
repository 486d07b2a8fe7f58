#pragma once
// TfrmDoadores: the donor register (BS_DOADOR): who gives blood, where the donor lives and
// how to reach them, the donor's person in the patient register (NMATRICULA) and the
// current aptitude (STATUS). It is the register pattern of TfrmCadastroBase over
// TdmBS.cdsDoador; the list searches by the beginning of the name, a birth date and the
// aptitude, and under the list it shows the chosen donor's donations of every health unit,
// newest first, a scheduled one that is overdue in red.
//
// While a donor is inserted, leaving the name or the birth date looks for patients of the
// register with a similar name (and the same birth date) and offers to show them; a patient
// picked in the patient search gives the donor its data. The street's code brings the
// address, and the street's number range (kept by this screen instance only) checks the
// house number. F5 in the registration number draws a floating-patient number.
//
// "Nova Doação" opens the donation screen for a new donation of the current donor
// (Tag 20); a double click on a scheduled donation of the history opens it on that
// donation, named by its unit and number (Tag 10), to confirm or prevent it. A donation of
// another unit is refused there, never mistaken for the current unit's of the same number.
//
// Opened from the menu (Bs_Cad_Doador); no lookup opens it for a quick insert.

#include "core/registers/f_cadastro_base.h"
#include "core/search/u_duplicados_paciente.h"
#include "platform/web/dbcontrols/choice_controls.h"

class TUniVelantriDBComboBox;

class TfrmDoadores : public TfrmCadastroBase {
public:
    TfrmDoadores();

    // ---- record page ----
    web::DBEdit *dbeNMATRICULA;
    web::DBEdit *dbeNOME;
    web::BitButton *btnBusca_Paciente;
    web::DBComboBox *dbcSEXO;
    web::DBDateTimePicker *dbeDATANASCIMENTO;
    web::DBEdit *dbeNCARTAO;
    web::DBEdit *dbeRG;
    web::DBEdit *dbeCPF;
    web::DBEdit *dbeCELULAR;
    web::DBEdit *dbeCONTATO;
    web::DBEdit *dbeFONE;
    web::DBEdit *dbeCD_LOGRADOURO;
    web::BitButton *btnBusca_Logradouro;
    web::DBEdit *dbeENDERECO;
    web::DBEdit *dbeNUMERO;
    web::DBEdit *dbeCEP;
    web::DBEdit *dbeCD_BAIRRO;
    web::BitButton *btnBusca_Bairro;
    web::DBEdit *dbeBAIRRO;
    web::DBEdit *dbeCD_MUNICIPIO;
    web::BitButton *btnBusca_Municipio;
    web::DBEdit *dbeMUNICIPIO;
    web::DBEdit *dbeUF;
    TUniVelantriDBComboBox *dbcSTATUS;
    web::DBCheckBox *dbxFLG_DOADOR_ANTES_CADASTRO;
    // ---- list page ----
    web::DateTimePicker *edNascimento;
    web::ComboBox *cmbSituacao;
    web::Panel *pnDetalhe;
    web::Label *lblDetalhe;
    web::Label *lblDicaDetalhe;
    web::DBGrid *dbgDoacoes;
    data::ClientDataSet *cdsDet;
    web::DataSource *dsDet;
    web::BitButton *btnConfirmar; // "Nova Doação"

    // ---- handlers ----
    void btnBusca_PacienteClick();
    void dbeNOMEExit();
    void dbeDATANASCIMENTOExit();
    void dbeNCARTAOExit();
    void dbeNMATRICULAKeyDown(web::KeyEvent &Tecla);
    void dbeCD_LOGRADOUROExit();
    void dbeNUMEROExit();
    void btnBusca_LogradouroClick();
    void btnBusca_BairroClick();
    void btnBusca_MunicipioClick();
    void btnConfirmarClick();
    void dbgDoacoesDblClick();

protected:
    void CarregaLista(const QString &Texto) override;
    void MostraRegistro() override;
    void NovoRegistro() override;
    void PreparaAlteracao() override;
    bool ConfereRegistro() override;

private:
    // The donations of the list's current donor, and the history panel shown with them.
    void CarregaHistorico();
    bool Inserindo() const;
    // The patients the statement finds, offered in the duplicate viewer (the core's offer);
    // the focus then goes to FocoSim or FocoNao by the answer. True when there were any.
    bool OfereceDuplicados(const TConsultaPaciente &Consulta, const QString &Pergunta, const QString &Titulo,
                           web::Control &FocoSim, web::Control &FocoNao);

    // The house-number range of the street looked up last: no check while the lowest is 0.
    int m_numeroInicial = 0;
    int m_numeroFinal = 99999;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmDoadores *frmDoadores();
