#pragma once
// TCadsocial: the shared patient register (CADSOCIAL): one patient, the search lists, the
// duplicate checks by phonetic name, health card and tax number, and the print rows.
// Kinds 3, 13 and 18 end where the caller appends its own condition.
#include "tables/u_classe_base.h"

class TCadsocial final : public TClasse_Base {
    TCLASSE_PADRAO(TCadsocial)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int PorNomeFonetico = 6; // patients of one phonetic key (NOME_FONETICO)
    static constexpr int PorCartao = 11;      // patients of one health card (NCARTAO)
    static constexpr int PorCpf = 12;         // patients of one tax number (CPF)
    static constexpr int OutroComCpf = 21;    // other patients than NMATRICULA with the CPF
    static constexpr int OutroComCartao = 22; // other patients than NMATRICULA with the NCARTAO
    QList<int> TiposCompletadosPeloChamador() const override { return {3, 13, 18}; }
};
