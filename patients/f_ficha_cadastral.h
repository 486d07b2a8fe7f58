#pragma once
// TfrmRel_Paciente_Ficha_Cadastral (".: Emissão de Ficha Cadastral"): the registration form
// of every patient whose number lies in the range. With the installation's report-program
// switch QVX_REPORTS "N" it prints here through a report data module of its own
// (udm_ficha_cadastral.h); otherwise the job goes to the external report program
// (TclRep, reports/clSrvReports.h) under the page mask "Gerando relatório", and the result
// row of exactly this job (the user's login and the job's protocol) is shown in the result
// viewer; a job that wrote no row shows nothing. Both numbers are checked as whole numbers
// before anything runs; the report program gets the range as typed, trimmed.
//
// Opened from the patient screen's print menu (u_impressao_pacientes.h); "Imprimir" BLOCKS
// while the viewer shows or the report program runs.

#include "patients/u_impressao_pacientes.h"

#include "reports/u_json_trabalho.h"

struct pdmFichaCadastral;
class Tdmr_ficha_cadastral;

class TfrmRel_Paciente_Ficha_Cadastral : public TfrmRel_Paciente_Base {
public:
    TfrmRel_Paciente_Ficha_Cadastral();

    void UniFormShow();
    void btnImprimirClick() override;
    void btnLayoutClick() override;

    // The report program's job for the range, its members in the program's order.
    TJsonTrabalho Trabalho(const QString &De, const QString &Ate) const;

private:
    // Runs `passo` on a report data module made for it, owned by the screen and freed
    // afterwards, whatever happens.
    void ComModulo(const pdmFichaCadastral &Parametros, const std::function<void(Tdmr_ficha_cadastral &)> &passo);
    pdmFichaCadastral Parametros() const;
};
