#pragma once
// Tdmr_ficha_cadastral: the report data module of the patient registration form printed
// here (the installation's report-program switch QVX_REPORTS "N"). The print screen
// (f_ficha_cadastral.h) makes one, owned by itself, for each "Imprimir" or "Layout" and
// frees it afterwards; its queries stay open only during Imprimir.
//
// qrCab reads the municipality's settings row (pipeline "Cab", without the credentials no
// print may show: u_pipeline_sem_segredos.h), qrRel the patients of the range (TCadsocial
// kind 10 at the unit, pipeline "Rel", one form per patient in number order), qrFotos the
// photo row of the patient whose form is being drawn (photo database, pipeline "Foto",
// u_pipeline_foto.h): the built-in template shows no photo, a stored layout that binds the
// photo pipeline shows each patient's own. repRel holds the built-in template (letter
// paper) until a stored default layout of the origin "FICPAC" replaces it for one print.
//
// Lives on the session's thread; Imprimir BLOCKS while the print viewer shows.

#include "core/routines/uParamsSrvREP.h"
#include "platform/base/component.h"
#include "platform/data/querydataset.h"
#include "platform/report/report.h"

struct pdmFichaCadastral {
    pParamsSrvRep pGeral;
    QString _PacienteDe;
    QString _PacienteAte;
};

class Tdmr_ficha_cadastral : public base::Component {
public:
    // The report origin of the stored layouts and the report program's job key.
    static const QString Origem;
    static const QString Chave;

    explicit Tdmr_ficha_cadastral(const pdmFichaCadastral &vParams);

    pdmFichaCadastral Params;
    data::QueryDataSet *qrCab;
    data::QueryDataSet *qrRel;
    data::QueryDataSet *qrFotos;
    report::Report repRel;

    // Prints the forms of the range to a PDF in the viewer; without a patient only the
    // information "Não há dados para imprimir.". The numbers were checked by the screen.
    // Query errors reach the caller; a failed print is shown by the main module's print routine.
    void Imprimir();
    // After qrRel opened: the photo row of its current patient.
    void qrRelAfterOpen();

private:
    void LeFoto(const QVariant &Numero);
};
