#pragma once
// TUsuario_certificado: the digital certificates of a user (USUARIO_CERTIFICADO); the
// certificate's password is never stored.
#include "tables/u_classe_base.h"

class TUsuario_certificado final : public TClasse_Base {
    TCLASSE_PADRAO(TUsuario_certificado)
};
