#pragma once
// TDocumento_anexo: the register of documents attached to patients
// (DOCUMENTO_ANEXO); a document of a radiology requisition shows as "RADIOLOGIA".
#include "tables/u_classe_base.h"

class TDocumento_anexo final : public TClasse_Base {
    TCLASSE_PADRAO(TDocumento_anexo)
};
