#pragma once
// TfrmFuncionarios: the staff register (CADFUNC): the blood bank's employees, whom the
// requisitions name as those who delivered, received, prepared, installed or discarded
// bags. It is the register pattern of TfrmCadastroBase over TdmBS.cdsFunc: the list
// searches names containing the typed text; the record page has no key edit (a new
// employee always takes the next number of CADFUNC when saved) and starts at the name.
//
// While inserting, leaving the name warns when an employee of that name exists already;
// the warning does not keep the row from being saved. The municipality is typed as its
// code or picked from the municipalities' search, and its name and state follow the code.
// The list prints with the municipality's header and coat of arms.
//
// Opened from the menu (Bs_Cad_Funcionarios) and, for a quick insert (Tag 10), from the
// "Novo" of an employee lookup: then only the record page is reachable, and the screen
// closes once the new employee is saved, or on "Cancelar".

#include "core/registers/f_cadastro_base.h"
#include "platform/web/dbcontrols/choice_controls.h"

class TfrmFuncionarios : public TfrmCadastroBase {
public:
    TfrmFuncionarios();

    web::DBEdit *dbeNOME;
    web::DBDateTimePicker *dbeDATANASCIMENTO;
    web::DBComboBox *dbcSEXO;
    web::DBEdit *dbeCARGO;
    web::DBEdit *dbeRG;
    web::DBEdit *dbeREGTRAB;
    web::DBEdit *dbeFONE;
    web::DBEdit *dbeENDERECO;
    web::DBEdit *dbeNUMERO;
    web::DBEdit *dbeBAIRRO;
    web::DBEdit *dbeCEP;
    web::DBEdit *dbeCD_MUNICIPIO;
    web::BitButton *btnBusca_Municipio;
    web::DBEdit *dbeMUNICIPIO;
    web::DBEdit *dbeUF;
    web::DBCheckBox *dbxFLG_ATIVO;

    void dbeNOMEExit();
    void btnBusca_MunicipioClick();
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmFuncionarios *frmFuncionarios();
