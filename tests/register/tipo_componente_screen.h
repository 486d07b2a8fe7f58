#pragma once
// A register screen of blood component types, written as the application's registers
// are: a table class's rows in a list, the fields of the current row, and buttons that
// insert, save, cancel and search by description. Its tests drive it as a user would.

#include "platform/firebird/connection_params.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/registry.h"
#include "tables/u_dataset_classe.h"

namespace registertest {

class TfrmTipoComponente : public web::Form {
public:
    TfrmTipoComponente();

    TDataSetClasse Tipos;
    web::DataSource *dsTipos;
    web::Edit *edtPesquisa;
    web::DBGrid *grdLista;
    web::DBEdit *dbeCodigo;
    web::DBEdit *dbeDescricao;
    web::DBComboBox *dbcTipo;

private:
    void btnIncluirClick();
    void btnSalvarClick();
    void btnPesquisarClick();
};

// Where the screen's database is; set before a session starts.
void DefineBanco(const fb::ConnectionParams &parametros);
const web::ApplicationRegistry &Registro();

} // namespace registertest
