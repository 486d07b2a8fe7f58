/*
 * Builds a web form that edits one table through a client dataset, and registers it as the main
 * form of an application. The constructor creates its database from the parameters that
 * DefineBanco stored, so DefineBanco has to run before a session creates the form. The grid, the
 * edits and the combo box share dsTipos and so follow the same current row, while the buttons act
 * on the dataset behind it.
 */
#include "tipo_componente_screen.h"

#include "platform/data/clientdataset.h"
#include "platform/data/database.h"
#include "platform/web/button.h"
#include "platform/web/dialogs.h"
#include "tables/u_classe_Bs_tipo_componente.h"

namespace registertest {

namespace {
// The function-local static is built on the first call, so DefineBanco can write through the
// reference without depending on initialization order between source files.
fb::ConnectionParams &parametrosDoBanco()
{
    static fb::ConnectionParams parametros;
    return parametros;
}
} // namespace

void DefineBanco(const fb::ConnectionParams &parametros)
{
    parametrosDoBanco() = parametros;
}

TfrmTipoComponente::TfrmTipoComponente()
{
    setName(QStringLiteral("frmTipoComponente"));
    setText(QStringLiteral("Tipos de componente"));
    Tipos = CriaDataSetClasse(*this, QStringLiteral("Tipos"), TBs_tipo_componente::Class(),
                              QStringLiteral("BS_TIPO_COMPONENTE"),
                              *create<data::Database>(QStringLiteral("Conexao"), parametrosDoBanco()));
    Tipos.cds->setIndexFieldNames(QStringLiteral("CD_TIPO_COMPONENTE"));
    dsTipos = create<web::DataSource>(QStringLiteral("dsTipos"), Tipos.cds);

    edtPesquisa = add<web::Edit>(QStringLiteral("edtPesquisa"));
    add<web::Button>(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"))->clicked().connect([this] {
        btnPesquisarClick();
    });
    grdLista = add<web::DBGrid>(QStringLiteral("grdLista"), dsTipos);
    dbeCodigo = add<web::DBEdit>(QStringLiteral("dbeCodigo"), dsTipos, QStringLiteral("CD_TIPO_COMPONENTE"));
    dbeDescricao = add<web::DBEdit>(QStringLiteral("dbeDescricao"), dsTipos, QStringLiteral("DE_TIPO_COMPONENTE"));
    dbcTipo = add<web::DBComboBox>(QStringLiteral("dbcTipo"), dsTipos, QStringLiteral("FLG_TIPO_COMPONENTE"));
    dbcTipo->setItems({QStringLiteral("TRANSFUSIONAL"), QStringLiteral("POR AFERESE")});
    add<web::Button>(QStringLiteral("btnIncluir"), QStringLiteral("Incluir"))->clicked().connect([this] {
        btnIncluirClick();
    });
    add<web::Button>(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"))->clicked().connect([this] {
        btnSalvarClick();
    });
    add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"))->clicked().connect([this] {
        Tipos.cds->cancelUpdates();
    });
    Tipos.cds->applyEvents().onReconcileError = [](data::ClientDataSet &, const QString &erro, data::UpdateKind,
                                                   data::ReconcileAction &) {
        web::showMessage(erro, web::MessageKind::Error);
    };
    // The rows are loaded when the form is shown, not while it is being constructed.
    shown().connect([this] { Tipos.Abre(TipoSQL::Base); });
}

void TfrmTipoComponente::btnIncluirClick()
{
    Tipos.cds->append();
    dbeCodigo->setFocus();
}

void TfrmTipoComponente::btnSalvarClick()
{
    Tipos.cds->checkBrowseMode();
    // The success message needs a result of 0; errors reach the user through the onReconcileError
    // handler set in the constructor.
    if (Tipos.cds->applyUpdates(0) == 0)
        web::showMessage(QStringLiteral("Registro salvo."), web::MessageKind::Success);
}

void TfrmTipoComponente::btnPesquisarClick()
{
    // The typed text is upper-cased and wrapped in wildcards: "plasma" becomes "%PLASMA%", and an
    // empty box gives "%%".
    Tipos.Abre(
        TipoSQL::Descricao,
        {{QStringLiteral("DE_TIPO_COMPONENTE"), QLatin1Char('%') + edtPesquisa->text().toUpper() + QLatin1Char('%')}});
}

const web::ApplicationRegistry &Registro()
{
    static const web::ApplicationRegistry registro = [] {
        web::ApplicationRegistry r;
        r.setMainForm<TfrmTipoComponente>();
        return r;
    }();
    return registro;
}

} // namespace registertest
