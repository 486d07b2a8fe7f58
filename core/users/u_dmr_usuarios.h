#pragma once
// Tdmr_usuarios: the report data module of the users listing. The print dialog
// (uImpUsuarios.h) makes one, owned by itself, for each "Imprimir" or "Layout" and frees it
// afterwards; its queries stay open only during Imprimir.
//
// qrCab reads the municipality's settings row (pipeline "Cab"), qrRel the handed list query
// with its parameter values set by name (pipeline "Rel"), with three columns counted around
// it: ATIVO, QTD_UNIDADES and QTD_ACOES. Neither pipeline carries a password or the settings
// row's credentials (u_pipeline_sem_segredos.h): a stored layout may name any field.
// repUsuarios holds the built-in template (letter paper, millimetres) until a stored default
// layout of the origin "LIS_USUARIOS" replaces it for one print.
//
// Lives on the session's thread; Imprimir may block while the print viewer shows.

#include "core/routines/uParamsSrvREP.h"
#include "platform/base/component.h"
#include "platform/data/querydataset.h"
#include "platform/report/report.h"

#include <QVariantMap>

// The listing's parameters: the report record, the list query and its named values
// ({"NOME": "%ana%", "OPCAO": "acModulo_BS"}).
struct pdmusuarios {
    pParamsSrvRep pGeral;
    QString _SQL;
    QVariantMap _Parametros;
};

class Tdmr_usuarios : public base::Component {
public:
    // The report origin of the listing's stored layouts.
    static const QString Origem;

    explicit Tdmr_usuarios(const pdmusuarios &vParams);

    pdmusuarios Params;
    data::QueryDataSet *qrCab;
    data::QueryDataSet *qrRel;
    report::Report repUsuarios;

    // Opens both queries and prints the rows to a PDF in the viewer, with the origin's
    // stored default layout when it has one; without rows only the information "Não há
    // dados para imprimir.". Query errors reach the caller; a failed print is shown by the
    // main module's print routine.
    void Imprimir();
};
