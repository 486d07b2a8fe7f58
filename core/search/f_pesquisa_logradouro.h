#pragma once
// TfrmPesq_Logradouro: the street picker ("Localizando Logradouros"): streets (RUAS) with
// their type, neighbourhood and municipality, searched by name, neighbourhood or
// municipality and always sorted by name; "Novo" (shown unless the caller hides it) opens
// the street register. See TPesquisaEndereco.

#include "core/search/u_pesquisa_endereco.h"

class TfrmPesq_Logradouro : public TPesquisaEndereco {
public:
    TfrmPesq_Logradouro();

protected:
    void Ordena() override;
};

TfrmPesq_Logradouro *frmPesq_Logradouro();
