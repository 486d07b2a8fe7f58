#pragma once
// TEncaminhamento_pdf: the PDF of a referral guide and its certificate, ENCAMINHAMENTO_PDF
// (key ID_GUIA_ENCA).
#include "tables/u_classe_base.h"

class TEncaminhamento_pdf final : public TClasse_Base {
    TCLASSE_PADRAO(TEncaminhamento_pdf)
};
