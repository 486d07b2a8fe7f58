#pragma once
// TfrmTipo_Exclusao: the register of the ways a bag leaves the stock unused (discard, return) (BS_TIPO_EXCLUSAO), a reference register of
// the blood bank with nothing of its own beyond its names and texts. Opened from the menu
// (Bs_Cad_Tp_Exclusao) and, for a quick insert (Tag 10), from the "Novo" of a lookup's search.

#include "bloodbank/f_cadastro_referencia.h"

class TfrmTipo_Exclusao : public TfrmCadastroReferencia {
public:
    TfrmTipo_Exclusao();

    web::DBEdit *dbeCD_TIPO_EXCLUSAO;
    web::DBEdit *dbeDE_TIPO_EXCLUSAO;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmTipo_Exclusao *frmTipo_Exclusao();
