#pragma once
// TDomicilio: households (DOMICILIO), identified by their family-health sector (the four
// codes SEGMENTO, AREA, MICROAREA, FAMILIA), with the neighbourhood, municipality and the
// responsible patient.
#include "tables/u_classe_base.h"

class TDomicilio final : public TClasse_Base {
    TCLASSE_PADRAO(TDomicilio)

public:
    // Query kinds of its own (Get_SQL).
    // The households of the search fields: each of SEGMENTO, AREA, MICROAREA, FAMILIA equal
    // when given, ENDERECO containing the text given (any letter case); a NULL parameter
    // leaves its condition out.
    static constexpr int Pesquisa = 3;
    // Sets the household's CD_RESPONSAVEL to its first member (lowest number) marked as
    // the family's responsible person (ESUS_RESP_FAMILIA "S"), NULL when none is; the four
    // codes are the parameters.
    static constexpr int DefineResponsavel = 10;
    // The eleven member counts of the family risk score (QT_PAC_ACAMADO ...), over every
    // patient that carries the four codes whatever the patient's situation; HOJE is the
    // date the ages count to.
    static constexpr int ContagensDosMembros = 11;
};
