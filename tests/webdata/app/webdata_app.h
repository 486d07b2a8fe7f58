#pragma once
// A test application of the data controls: one screen over the rows of table
// WEB_PESSOA (tests/webdata/pessoas.sql) on a real embedded database, with a
// paged grid, data edits of every kind, menus, an upload and a PDF frame.
// Shared by the driver tests and the browser tests' server.

#include "platform/data/clientdataset.h"
#include "platform/firebird/connection_params.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/dbcontrols/filtered_upload.h"
#include "platform/web/dbcontrols/menus.h"
#include "platform/web/dbcontrols/url_frame.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/registry.h"

namespace webdata {

// Where the screen's database is; set before a session starts.
void setDatabase(const fb::ConnectionParams &params);

class PessoasForm : public web::Form {
public:
    PessoasForm();

    // Data: the connection, sqlPessoas and dspPessoas are components of the form too.
    data::ClientDataSet *cdsPessoas;
    data::ClientDataSet *cdsSexos;
    web::DataSource *dsPessoas;
    web::DataSource *dsSexos;

    // Menus.
    web::ActionList *alAcoes;
    web::Action *acPessoas;
    web::Action *acTipos;
    web::Action *acLista;
    web::MainMenu *mnuPrincipal;
    web::TreeMenu *menuLateral;
    web::PopupMenu *pmGrid;
    web::MenuButton *btnOpcoes;
    web::Label *lblAcao;

    // List.
    web::DBGrid *dbgPessoas;
    web::Label *lblPosicao;
    web::Label *lblEventos;

    // Row.
    web::DBEdit *dbeNome;
    web::DBEdit *dbeCpf;
    web::DBDateTimePicker *dbeNascimento;
    web::DBNumberEdit *dbeValor;
    web::DBCheckBox *dbxAtivo;
    web::DBComboBox *dbcSexo;
    web::DBComboBox *dbcSexoDigitado; // the same list, taking typed text
    web::DBLookupComboBox *dblSexo;
    web::DBRadioGroup *dbrSexo;
    web::DBMemo *dbmObs;
    web::DBText *dbtNome;
    web::Button *btnSalvar;
    web::Button *btnCancelar;
    web::Button *btnExcluir;

    // Plain controls.
    web::Edit *edtCpf;
    web::Button *btnMascara;
    web::DateTimePicker *edtData;
    web::FilteredUpload *updArquivo;
    web::Label *lblUpload;
    web::URLFrame *fmeRelatorio;
    web::Button *btnRelatorio;
    web::Button *btnBaixar;

private:
    QString writePdf();
};

const web::ApplicationRegistry &registry();

} // namespace webdata
