#pragma once
// TfrmOrigem_Bolsa: the register of the places bags come from (BS_ORIGEM), a reference register of
// the blood bank with nothing of its own beyond its names and texts. Opened from the menu
// (Bs_Cad_Origem) and, for a quick insert (Tag 10), from the "Novo" of a lookup's search.

#include "bloodbank/f_cadastro_referencia.h"

class TfrmOrigem_Bolsa : public TfrmCadastroReferencia {
public:
    TfrmOrigem_Bolsa();

    web::DBEdit *dbeCD_ORIGEM;
    web::DBEdit *dbeDE_ORIGEM;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmOrigem_Bolsa *frmOrigem_Bolsa();
