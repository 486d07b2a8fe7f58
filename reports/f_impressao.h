#pragma once
// TfrmImpressao: the print viewer. Shows in the browser the PDF the report object has just
// written into the session's cache folder, through its URL frame (a session file, served
// to this session alone). Two ways, chosen by the report object through `Tag`:
//   0  viewing: shown modally; the user reads, prints or saves the PDF with the browser's
//      own PDF controls and leaves with "Sair" (or Escape), after which the session frees
//      the screen;
//   1  direct printing: shown without waiting; it opens the browser's print dialog for the
//      PDF and hides itself without closing, staying the session's hidden instance until
//      the next print.
// The session holds at most one instance (frmImpressao()). "Enviar Verqalis" shows while
// the session's document-service switch is on and the service's address is set: it puts
// the PDF into a new register and folder of the service and opens the service's send page
// on that folder in a new window, where the user signs in.

#include "core/shell/UniVelantriPanel.h"
#include "platform/web/button.h"
#include "platform/web/dbcontrols/url_frame.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"

namespace report {
class Report;
}

class TfrmImpressao : public web::Form {
public:
    TfrmImpressao();

    qint64 FIdCadastro = 0;              // the register the last send made
    report::Report *Relatorio = nullptr; // the report that produced the PDF
    QString Arquivo;                     // the PDF's full file name in the session's cache folder

    web::URLFrame *fmeRelatorio;
    web::Label *pnRodape;
    TUniVelantriPanel *pnBotoes;
    web::Button *btnImprimir;
    web::Button *btnFluxo;
    web::Button *btnSair;

    // Shows the screen without waiting (direct printing); an instance already open, hidden
    // after the previous print, runs its after-show steps again.
    void MostraSemEsperar();

    void UniFormCreate();
    void UniFormShow();
    void UniFormAfterShow();
    void pnRodapeClick();
    void btnImprimirClick();
    void btnFluxoClick();
    void btnSairClick();
};

// A fresh origin key for a register of the document service: every second hexadecimal
// digit of a new GUID, 16 upper-case characters.
QString GeraOrigem();

// The session's instance (made when it has none).
TfrmImpressao *frmImpressao();
