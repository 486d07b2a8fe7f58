#pragma once
// TCaduni: the health units (CADUNI), with the descriptions of their
// municipality, flow, provider type, unit type, shift, auditor and bed situations.
#include "tables/u_classe_base.h"

class TCaduni final : public TClasse_Base {
    TCLASSE_PADRAO(TCaduni)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int Ativas = 6;            // the active units
    static constexpr int AuditorECadastro = 7;  // a unit's auditor and registration unit
    static constexpr int UnidadesDoUsuario = 8; // the active units a user (CODIGO) works in, by name
};
