#pragma once
// A test application of the data controls: one screen over the rows of table
// WEB_PESSOA (tests/webdata/pessoas.sql) on a real embedded database, with a
// paged grid, data edits of every kind, menus, an upload and a PDF frame, and a
// register window over the same rows ("Cadastro").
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
    web::Button *btnCadastro;     // opens the register window
    web::Button *btnCadastroFixo; // the same with a list of fixed height

private:
    QString writePdf();
};

// A register window as the screens build theirs. The button bars above and below hold
// buttons outside the Tab order, reached by their access keys: "&Sair" and "&Copiar nome"
// clash with "&Salvar" and "&Cancelar", and the hidden "&Nome oculto" takes no letter.
// The page control holds the list (a grid that fills the window; a double click or Enter
// on a row changes it) and the record: more than a 768-pixel screen holds, with a code
// that is only shown (read-only, grey) on a dark bar, a read-only date, and an inner page
// control.
// Browsing, the record's fields are disabled; inserting or changing, the list is.
class CadastroForm : public web::Form {
public:
    explicit CadastroForm(bool listFillsWindow = true);

    data::ClientDataSet *cdsPessoas;
    web::DataSource *dsPessoas;

    web::Button *btnIncluir;
    web::Button *btnAlterar;
    web::Button *btnImprimir;
    web::PageControl *pgcCadastro;
    web::TabSheet *tsLista;
    web::TabSheet *tsRegistro;
    web::DBGrid *dbgLista;
    web::DBEdit *dbeCodigo;
    web::DBEdit *dbeNome;
    web::DBEdit *dbeCpf;
    web::DBDateTimePicker *dbeNascimento;
    web::DateTimePicker *edtCadastro;
    web::PageControl *pgcDetalhes;
    web::TabSheet *tsDados;
    web::TabSheet *tsObservacoes;
    web::DBNumberEdit *dbeValor;
    web::DBMemo *dbmObs;
    web::Label *lblCopia;
    web::Button *btnSalvar;
    web::Button *btnCancelar;
    web::Button *btnSair;
    web::Button *btnCopiar;
    web::Button *btnOculto;

private:
    // The browse state (list) or the edit state (record).
    void showState(bool editing);
};

const web::ApplicationRegistry &registry();

} // namespace webdata
