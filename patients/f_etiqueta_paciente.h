#pragma once
// TfrmRel_Paciente_Etiqueta (".: Emissão de Etiquetas"): identification labels of patients
// on an A4 sheet of two 101 mm columns of 50 mm labels, filled across the rows, for a range
// of record numbers or a typed list, with copies per patient and the position of the first
// label on the sheet. The positions before it are filler rows (NMATRICULA -1, -2 ... and
// PRONTUARIO ".") that come first in cdsRel, ordered by NMATRICULA; before each label is
// drawn, its captions show only on a patient's row, so a filler leaves its position blank
// but for the dot, in the built-in template and in any stored layout that keeps the
// captions' names ("lbl..."). The patients are read into the main data module's cdsAux and
// copied into cdsRel column by column by name. The label count NR_ORDEM is only read.
//
// Opened from the patient and floating-patient screens' print menus (u_impressao_pacientes.h).

#include "patients/u_impressao_pacientes.h"

class TfrmRel_Paciente_Etiqueta : public TfrmRel_Paciente_Base {
public:
    TfrmRel_Paciente_Etiqueta();

    web::Label *lblAviso;
    web::Edit *seCopias;
    web::Edit *seInicio;

    void UniFormShow();
    void btnImprimirClick() override;
    void btnLayoutClick() override;

    // Whether the labels' captions print on the row being drawn (not on a filler).
    bool LinhaDePaciente() const;

protected:
    void PacienteLido(bool Ate) override;

private:
    // Opens cdsRel empty with the label columns.
    void AbreVazio();
    // A whole number from 1 to 1000000 in the edit, or nothing after telling the user.
    std::optional<int> Quantidade(web::Edit &Edit, const QString &Nome);
};
