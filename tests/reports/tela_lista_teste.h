#pragma once
// A list screen that prints through the session's report object, as the registers' list
// prints and the users listing do: "frmListaTeste" lists the demo's users (cdsLista, grid
// "dbgLista"); "Imprimir" copies the rows into the main data module's cdsLista and prints
// repLista with the stored default layout of `Origem` or the built-in template
// (relatorios/lista_usuarios.xml). The template reads the session's unit and municipality
// headers, the copied rows (ppLista) and a summary row of the screen's own (ppResumo,
// cdsResumo.TOTAL); a hook writes the login into "lblUsuario".

#include "core/shell/UniVelantriPanel.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/form.h"
#include "reports/u_relatorio_tela.h"

class TfrmListaTeste : public web::Form {
public:
    TfrmListaTeste();

    // What the print asks for; tests change them before "Imprimir".
    QString Origem = QStringLiteral("LIS_USUARIOS");
    QString NomeImpressao = QStringLiteral("rpt_usuarios");

    data::ClientDataSet *cdsLista;
    data::ClientDataSet *cdsResumo;
    web::DataSource *dsLista;
    web::DBGrid *dbgLista;
    TUniVelantriPanel *pnBotoes;
    web::Button *btnImprimir;
    web::Button *btnSair;
    TRelatorioTela *repLista;

    void UniFormShow();
    void btnImprimirClick();
};

// The built-in template of the screen.
QString ModeloListaTeste();
