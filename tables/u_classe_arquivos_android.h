#pragma once
// TArquivos_android: files for the health system's Android application, ARQUIVOS_ANDROID
// (key ID).
#include "tables/u_classe_base.h"

class TArquivos_android final : public TClasse_Base {
    TCLASSE_PADRAO(TArquivos_android)
};
