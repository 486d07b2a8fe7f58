#pragma once
// TfrmTipo_Componente: the register of blood component types (BS_TIPO_COMPONENTE), a
// reference register of the blood bank. Its code is text, so a code of letters ("CH",
// "PFC") is as good as one of digits; a new row left at "0" takes the table's next number
// as text when saved. The kind "Tipo" is picked from "TRANSFUSIONAL" and "POR AFERESE"
// and shows in the list print. The screen's messages come in the web runtime's standard
// box, titled by their kind, a warning for the alerts and an information otherwise (the
// delete question stays the system's question box). Opened from the menu
// (Bs_Cad_Tp_Componente) and, for a quick insert (Tag 10), from the "Novo" of a lookup's
// search.

#include "bloodbank/f_cadastro_referencia.h"
#include "core/shell/UniVelantriDBComboBox.h"

class TfrmTipo_Componente : public TfrmCadastroReferencia {
public:
    TfrmTipo_Componente();

    web::DBEdit *dbeCD_TIPO_COMPONENTE;
    web::DBEdit *dbeDE_TIPO_COMPONENTE;
    TUniVelantriDBComboBox *dbcFLG_TIPO_COMPONENTE;

protected:
    void Mensagem(const QString &Texto, TipoMensagem Tipo) override;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmTipo_Componente *frmTipo_Componente();
