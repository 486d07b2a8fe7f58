#pragma once
// TfrmABORH: the register of ABO/Rh blood types (BS_ABORH), a reference register of the
// blood bank. The code is the blood type as the patient register stores it ("A+", "O-"),
// always typed: a new row has no code of its own. Below the note on the reactions'
// values come the typing reactions A, B, AB, D and CH and, under "REVERSA", the reverse
// typing HAI and HB, one character each, kept as typed: nothing checks them and nothing
// derives a type from them. The list print shows them beside each type.
//
// Opened from the menu (Bs_Cad_Aborh) only: there is no quick insert, Tag 10 changes
// nothing, and the screen stays open after a save.

#include "bloodbank/f_cadastro_referencia.h"

class TfrmABORH : public TfrmCadastroReferencia {
public:
    TfrmABORH();

    web::DBEdit *dbeCD_ABORH;
    web::DBEdit *dbeDE_ABORH;
    web::Label *lblReacoes; // "Obs.: POSITIVO (4)   NEGATIVO (0)"
    web::DBEdit *dbeFLG_A;
    web::DBEdit *dbeFLG_B;
    web::DBEdit *dbeFLG_AB;
    web::DBEdit *dbeFLG_D;
    web::DBEdit *dbeFLG_CH;
    web::Label *lblReversa; // "REVERSA"
    web::DBEdit *dbeFLG_HAI;
    web::DBEdit *dbeFLG_HB;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmABORH *frmABORH();
