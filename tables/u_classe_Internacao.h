#pragma once
// TInternacao: the hospital stays INTERNACAO (key ID_INTERNACAO), with admission and
// discharge, ward, bed, clinic, professionals, diagnoses and the AIH billing data.
#include "tables/u_classe_base.h"

class TInternacao final : public TClasse_Base {
    TCLASSE_PADRAO(TInternacao)
};
