#pragma once
// TfrmMunicipios: the municipality register (CADMUN): one row per municipality, its IBGE
// code (typed: no key is generated), its name and its state. It has no menu entry: the
// municipality lookups of the other registers open it from their search's "Novo" for a
// quick insert (Tag 10). The list searches the name (containing the text) and the state:
// one letter finds every state beginning with it, two the state itself. A municipality
// that neighbourhoods, streets, patients, households, donors, establishments, staff or
// units still name is not deleted. The list prints the stored default layout of
// "LIS_MUNICIPIOS", else its built-in template with the municipality's header.

#include "core/registers/f_cadastro_base.h"

class TfrmMunicipios : public TfrmCadastroBase {
public:
    TfrmMunicipios();

    web::DBEdit *dbeCD_MUNICIPIO;
    web::DBEdit *dbeMUNICIPIO;
    web::DBEdit *dbeUF;
    web::Edit *edUF;

    void edUFKeyDown(web::KeyEvent &Tecla);

protected:
    void CarregaLista(const QString &Texto) override;
    TCampoDigitado CampoDaPesquisa(const QString &Parametro) const override;
    bool ConfereRegistro() override;
};
