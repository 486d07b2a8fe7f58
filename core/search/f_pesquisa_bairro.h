#pragma once
// TfrmPesq_Bairro: the neighbourhood picker ("Localizando Bairros"): neighbourhoods (REGIAO)
// with their municipality, searched by description or by municipality and sorted by the
// column chosen; "Novo" (hidden unless the caller shows it) opens the neighbourhood register.
// See TPesquisaEndereco.

#include "core/search/u_pesquisa_endereco.h"

class TfrmPesq_Bairro : public TPesquisaEndereco {
public:
    TfrmPesq_Bairro();

    // Sorts by the chosen column and empties the box.
    void cmbCampoCloseUp();

protected:
    void Ordena() override;
};

TfrmPesq_Bairro *frmPesq_Bairro();
