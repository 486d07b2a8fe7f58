#pragma once
// TfrmMotivo_Exclusao: the register of the reasons a bag leaves the stock unused (BS_MOTIVO_EXCLUSAO), a reference register of
// the blood bank with nothing of its own beyond its names and texts. Opened from the menu
// (Bs_Cad_Motivo_Exclusao) and, for a quick insert (Tag 10), from the "Novo" of a lookup's search.

#include "bloodbank/f_cadastro_referencia.h"

class TfrmMotivo_Exclusao : public TfrmCadastroReferencia {
public:
    TfrmMotivo_Exclusao();

    web::DBEdit *dbeCD_MOTIVO_EXCLUSAO;
    web::DBEdit *dbeDE_MOTIVO_EXCLUSAO;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmMotivo_Exclusao *frmMotivo_Exclusao();
