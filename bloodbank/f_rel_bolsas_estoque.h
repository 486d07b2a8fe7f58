#pragma once
// TfrmRel_Bolsas_Estoque: the bags in stock (".: Relação de Estoque de Bolsas"), a member of
// the blood bank's report dialog (u_dialogo_relatorio_bs.h). With "Mostrar também Bolsas
// Reservadas" the reserved bags are listed and counted too. The expiry period filters
// only when both dates are given; one date empty lists every bag whatever its expiry,
// under the template's own title. Beside the rows it prints two summaries, by ABO Rh
// (ppRelAbo) and by component (ppRelCompo), counted with the same conditions, and the
// login of the user who printed it.

#include "bloodbank/u_dialogo_relatorio_bs.h"

class TfrmRel_Bolsas_Estoque : public TfrmRelatorioBS {
public:
    TfrmRel_Bolsas_Estoque();

    web::CheckBox *cbReservadas;
    web::ComboBox *cbOrdem;
    data::ClientDataSet *cdsRelAbo;
    data::ClientDataSet *cdsRelCompo;

protected:
    bool MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta) override;
    void CarregaComplementos(const TConsultaRelBS &Consulta) override;
    void FechaComplementos() override;

private:
    QString m_condicoes; // the conditions of the last statement, shared by the two counts
};
