#pragma once
// TfrmTipo_Requisicao: the register of the kinds of transfusion requisition
// (BS_TIPO_REQUISICAO), a reference register of the blood bank. Beside the code and the
// description (here labelled "Tipo de Requisição") a requisition type keeps a note of
// what it means ("Descrição", typed as written), which its list print shows too. Opened
// from the menu (Bs_Cad_Tp_Requisicao) and, for a quick insert (Tag 10), from the "Novo"
// of a lookup's search.

#include "bloodbank/f_cadastro_referencia.h"

class TfrmTipo_Requisicao : public TfrmCadastroReferencia {
public:
    TfrmTipo_Requisicao();

    web::DBEdit *dbeCD_TIPO_REQUISICAO;
    web::DBEdit *dbeDE_TIPO_REQUISICAO;
    web::DBEdit *dbeOBS_TIPO_REQUISICAO;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmTipo_Requisicao *frmTipo_Requisicao();
