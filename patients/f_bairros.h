#pragma once
// TfrmBairros: the neighbourhood register (REGIAO): a five-digit code, the name and the
// municipality. It has no menu entry: the neighbourhood search's "Novo" and the donor
// screen's neighbourhood lookup open it for a quick insert (Tag 10). A new row takes its
// code when it is made (the next of "REGIAO", zero-padded; a cancelled insert leaves its
// number unused); a code typed is padded to five digits. The list searches the name and
// filters by municipality ("Todos", "Nenhum", or one of the municipalities that have
// neighbourhoods; the filter is built again when the screen shows and after every save).
// From a lookup the screen closes at once after its save, without a message.
//
// "Unificar" merges two neighbourhoods registered twice: every patient, household, donor,
// establishment, street, zoonosis and epidemiological record and address history of the
// one that goes moves to the one that stays (u_unificacao.h). A neighbourhood still named
// anywhere is not deleted. The list prints "LIS_BAIRROS".

#include "core/registers/f_cadastro_base.h"
#include "platform/web/inputs.h"

class TfrmBairros : public TfrmCadastroBase {
public:
    TfrmBairros();

    web::DBEdit *dbeCD_BAIRRO;
    web::DBEdit *dbeBAIRRO;
    web::DBEdit *dbeCD_MUNICIPIO;
    web::BitButton *btnBuscaNaturalidade;
    web::DBEdit *dbeMUNICIPIO;
    web::DBEdit *dbeUF;
    web::ComboBox *cbPesqMunicipios;

    void dbeCD_BAIRROExit();
    void btnBuscaNaturalidadeClick();
    void cbPesqMunicipiosChange();
    // The municipality filter's items again, "Todos" chosen.
    void CarregaMunicipios();

protected:
    void PreparaTela() override;
    void CarregaLista(const QString &Texto) override;
    bool ConfereRegistro() override;
    void PreparaAlteracao() override;
    void AposGravar() override;
    void Unifica(const TDuasLinhas &Linhas) override;
};
