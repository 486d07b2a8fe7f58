#pragma once
// TfrmTipo_Anexo: the register of the document types an attachment is classified by
// (TIPO_ANEXO). The attachment screen's "+" beside its type opens it; the types saved here
// can be chosen there as soon as it closes. There is no key edit: a new type always takes
// the next number of "TIPO_ANEXO". The list searches the description (containing the
// text). A type that attachments still name is not deleted. The buttons follow the rights
// of the attachments ("Cad_Anexos_Paciente"): whoever may not change attachments may not
// change what classifies them. It offers no quick insert: opened from a lookup it is the
// plain register. The list prints the stored default layout of "TipoAnexo", else its
// built-in template with the unit's header.

#include "core/registers/f_cadastro_base.h"

class TfrmTipo_Anexo : public TfrmCadastroBase {
public:
    TfrmTipo_Anexo();

    web::DBEdit *dbeDE_TIPO_ANEXO;

protected:
    void CarregaLista(const QString &Texto) override;
};

TfrmTipo_Anexo *frmTipo_Anexo();
