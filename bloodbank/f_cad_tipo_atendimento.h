#pragma once
// TfrmTipo_Atendimento: the register of the kinds of attendance a requisition serves (BS_TIPO_ATENDIMENTO), a reference register of
// the blood bank with nothing of its own beyond its names and texts. Opened from the menu
// (Bs_Cad_Tp_Atendimento) and, for a quick insert (Tag 10), from the "Novo" of a lookup's search.

#include "bloodbank/f_cadastro_referencia.h"

class TfrmTipo_Atendimento : public TfrmCadastroReferencia {
public:
    TfrmTipo_Atendimento();

    web::DBEdit *dbeCD_TIPO_ATENDIMENTO;
    web::DBEdit *dbeDE_TIPO_ATENDIMENTO;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmTipo_Atendimento *frmTipo_Atendimento();
