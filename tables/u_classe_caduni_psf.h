#pragma once
// TCaduni_psf: the family-health sectors (segment and area) each health unit
// serves (CADUNI_PSF).
#include "tables/u_classe_base.h"

class TCaduni_psf final : public TClasse_Base {
    TCLASSE_PADRAO(TCaduni_psf)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int PorSetor = 3; // the units serving a sector (SEGMENTO, AREA), with FLG_AVISO_PSF
};
