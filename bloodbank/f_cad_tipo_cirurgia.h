#pragma once
// TfrmTipo_Cirurgia: the register of the kinds of surgery a requisition names (BS_TIPO_CIRURGIA), a reference register of
// the blood bank with nothing of its own beyond its names and texts. Opened from the menu
// (Bs_Cad_Tp_Cirurgia) and, for a quick insert (Tag 10), from the "Novo" of a lookup's search.

#include "bloodbank/f_cadastro_referencia.h"

class TfrmTipo_Cirurgia : public TfrmCadastroReferencia {
public:
    TfrmTipo_Cirurgia();

    web::DBEdit *dbeCD_TIPO_CIRURGIA;
    web::DBEdit *dbeDE_TIPO_CIRURGIA;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmTipo_Cirurgia *frmTipo_Cirurgia();
