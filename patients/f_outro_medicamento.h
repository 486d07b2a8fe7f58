#pragma once
// TfrmOutros_Medicamentos: the register of other medicines (CADEST_OUTROS): medicines that
// are prescribed but not kept in the stock catalogue, which the patients' continuous-use
// lists may name. The prescribable-product search's "&Novo" opens it for a quick insert
// (Tag 10, only the record page; it closes once the medicine is saved, or on "Cancelar").
// There is no key edit: a new medicine always takes the next number of "CADEST_OUTROS".
// The unit and the way of application are typed as codes or picked, their names follow;
// "Medicamento Ativo" (green) or "Medicamento Inativo" (red) says the state.
//
// "Unificar" merges two medicines that name the same one: the prescription lines and the
// patients' continuous-use items of the one that goes move to the one that stays
// (u_unificacao.h). A medicine still named anywhere is not deleted. The list prints its
// built-in template with the unit's header.

#include "core/registers/f_cadastro_base.h"
#include "platform/web/dbcontrols/choice_controls.h"

class TfrmOutros_Medicamentos : public TfrmCadastroBase {
public:
    TfrmOutros_Medicamentos();

    web::DBEdit *dbeDISC1;
    web::DBEdit *dbeUNID1;
    web::BitButton *btnBusca_Unidade;
    web::DBEdit *dbeUNIDADE;
    web::DBEdit *dbeCD_APLICACAO;
    web::BitButton *btnBusca_Tipo_Aplicacao;
    web::DBEdit *dbeDE_APLICACAO;
    web::DBCheckBox *dbxFLG_ATIVO;

    void dbeUNID1Exit();
    void dbeCD_APLICACAOExit();
    void btnBusca_UnidadeClick();
    void btnBusca_Tipo_AplicacaoClick();
    void dbxFLG_ATIVOClick();

protected:
    void MostraRegistro() override;
    void NovoRegistro() override;
    void PreparaAlteracao() override;
    void Unifica(const TDuasLinhas &Linhas) override;

private:
    // The check box's caption and colour after its state.
    void MostraSituacao();
};
