/*
 * Builds a modal form around one dataset: showing it loads the units, the grid displays them, and
 * the search boxes and column titles move or reorder the same cursor. The chosen unit is therefore
 * whatever record cdsUnidades stands on, whether the user got there by clicking, typing or
 * sorting. Exit and entry rows are written at different moments: the exit row when the form is
 * shown, from the data module's current unit, and the entry row when Ok is clicked, from the
 * highlighted record.
 */
#include "core/shell/f_escolhe_unidade.h"

#include "core/shell/MainModule.h"
#include "core/shell/u_dm_imagens.h"
#include "core/data/u_dm_principal.h"
#include "platform/web/displays.h"
#include "tables/u_classe_caduni.h"

#include "platform/web/session.h"

TfrmEscolhe_Unidade::TfrmEscolhe_Unidade()
{
    setName(QStringLiteral("frmEscolhe_Unidade"));
    setText(QStringLiteral(".: Escolha uma Unidade de Saúde"));
    setKeyPreview(true);
    cdsUnidades = create<data::ClientDataSet>(QStringLiteral("cdsUnidades"));
    dsUnidades = create<web::DataSource>(QStringLiteral("dsUnidades"), cdsUnidades);

    UniPanel12 = add<TUniVelantriPanel>(QStringLiteral("UniPanel12"));
    pnLocalizar = add<web::Panel>(QStringLiteral("pnLocalizar"));
    gbLocalizar = pnLocalizar->add<web::GroupBox>(QStringLiteral("gbLocalizar"));
    gbLocalizar->setText(QStringLiteral(" Localizar "));
    gbLocalizar->setLayout(web::Layout::Row);
    // Each box under its caption: a placeholder goes as soon as the user types.
    auto *lblCodigo = gbLocalizar->add<web::Label>(QStringLiteral("lblCodigo"), QStringLiteral("Código"));
    edCodigo = gbLocalizar->add<web::Edit>(QStringLiteral("edCodigo"));
    edCodigo->setHint(QStringLiteral("Localizar pelo código"));
    lblCodigo->setFocusControl(edCodigo);
    auto *lblNome = gbLocalizar->add<web::Label>(QStringLiteral("lblNome"), QStringLiteral("Nome"));
    edNome = gbLocalizar->add<web::Edit>(QStringLiteral("edNome"));
    edNome->setHint(QStringLiteral("Localizar pelo nome"));
    lblNome->setFocusControl(edNome);

    dbgUnidades = add<web::DBGrid>(QStringLiteral("dbgUnidades"), dsUnidades);
    dbgUnidades->setReadOnly(true);
    dbgUnidades->setRowSelect(true);
    dbgUnidades->setPaged(false);
    dbgUnidades->setLoadMask(QStringLiteral("Carregando..."));
    web::GridColumn &codigo = dbgUnidades->addColumn(QStringLiteral("CD_UNIDADE"), QStringLiteral("Código"), 75);
    codigo.titleAlignment = web::Alignment::Right;
    dbgUnidades->addColumn(QStringLiteral("NOMEFANTASIA"), QStringLiteral("Nome"), 400);
    dbgUnidades->addColumn(QStringLiteral("CNES"), QStringLiteral("CNES"), 70);
    dbgUnidades->columnsChanged();

    UniPanel2 = add<TUniVelantriPanel>(QStringLiteral("UniPanel2"));
    UniPanel2->setLayout(web::Layout::Row);
    btnok = UniPanel2->add<web::Button>(QStringLiteral("btnok"), QStringLiteral("Ok"));
    btnok->setModalResult(web::ModalResult::Ok);
    btnok->setWaitMask(QStringLiteral("Aguarde..."));
    btncancel = UniPanel2->add<web::Button>(QStringLiteral("btncancel"), QStringLiteral("Cancelar"));
    // Without the image module the buttons simply stay without icons.
    if (TdmImg *img = dmImg()) {
        btnok->setIcon(img->UniImageIcon16->Icone(25));
        btncancel->setIcon(img->UniImageIcon16->Icone(6));
    }

    shown().connect([this] { UniFormShow(); });
    btnok->clicked().connect([this] { btnokClick(); });
    btncancel->clicked().connect([this] { close(); });
    // Goes through the button instead of calling btnokClick, which only writes the entry row; the
    // modal result belongs to the button.
    dbgUnidades->dblClicked().connect([this] { btnok->click(); });
    dbgUnidades->keyDown().connect([this](web::KeyEvent &tecla) { dbgUnidadesKeyDown(tecla); });
    dbgUnidades->titleClicked().connect([this](const QString &campo) { dbgUnidadesTitleClick(campo); });
    edCodigo->changedByUser().connect([this] { edCodigoChange(); });
    edNome->changedByUser().connect([this] { edNomeChange(); });
}

TfrmEscolhe_Unidade::~TfrmEscolhe_Unidade()
{
    cdsUnidades->close();
}

// Reads the dataset's current record, so the result follows every search and highlight. Before the
// first load the dataset is inactive, and the answer is 0 as well.
QVariant TfrmEscolhe_Unidade::UnidadeEscolhida() const
{
    if (!cdsUnidades->isActive() || cdsUnidades->isEmpty())
        return 0;
    return cdsUnidades->fieldByName(QStringLiteral("CD_UNIDADE"))->value();
}

void TfrmEscolhe_Unidade::UniFormShow()
{
    TuMM *mm = uMM();
    Tdm *d = dm();
    // Changing the unit: the one being left gets its exit row.
    if (d->cdsUA->isActive() && !d->cdsUA->isEmpty())
        d->Log_Logout_Modulo(mm->US_CODIGO, mm->US_LOGIN,
                             d->cdsUA->fieldByName(QStringLiteral("NOMEFANTASIA"))->asString(),
                             d->cdsUA->fieldByName(QStringLiteral("CD_UNIDADE"))->asString(), mm->QVX_MODULO);
    // A title click leaves its own column as the index, so each showing sets the order by name
    // again before loading.
    cdsUnidades->setIndexFieldNames(QStringLiteral("NOMEFANTASIA"));
    d->Carrega(*cdsUnidades, TCaduni::Class().Get_SQL(TCaduni::UnidadesDoUsuario),
               {{QStringLiteral("CODIGO"), vUsuario_Codigo}});
    // The second query runs only when the user's own list came back empty, and it replaces that
    // list in the same dataset; it takes no parameter.
    if (cdsUnidades->isEmpty())
        d->Carrega(*cdsUnidades, TCaduni::Class().Get_SQL(TCaduni::Ativas));
    cdsUnidades->first();
    // One record leaves nothing to search for, so the box appears from two records on.
    pnLocalizar->setVisible(cdsUnidades->recordCount() > 1);
    dbgUnidades->setFocus();
}

// Writes the entry row from the highlighted record. With an empty list there is no unit to name,
// so nothing is written.
void TfrmEscolhe_Unidade::btnokClick()
{
    TuMM *mm = uMM();
    if (cdsUnidades->isActive() && !cdsUnidades->isEmpty())
        dm()->Log_Login_Modulo(mm->US_CODIGO, mm->US_LOGIN,
                               cdsUnidades->fieldByName(QStringLiteral("NOMEFANTASIA"))->asString(),
                               cdsUnidades->fieldByName(QStringLiteral("CD_UNIDADE"))->asString(), mm->QVX_MODULO);
}

void TfrmEscolhe_Unidade::dbgUnidadesKeyDown(web::KeyEvent &tecla)
{
    if (tecla.key == web::Key::Enter || tecla.key == web::Key::Escape) {
        tecla.handled = true;
        btnok->click();
    }
}

// The column's field name becomes the index as it is, so each grid column must name a real field
// of cdsUnidades.
void TfrmEscolhe_Unidade::dbgUnidadesTitleClick(const QString &campo)
{
    cdsUnidades->setIndexFieldNames(campo);
    dbgUnidades->refresh();
}

// Searches at each change by the user, as a number: " 12 " is trimmed and looks for 12, while
// "12a", an empty box or a number too large for an int fails the conversion and starts no search.
void TfrmEscolhe_Unidade::edCodigoChange()
{
    const QString codigo = edCodigo->text().trimmed();
    bool numero = false;
    const int valor = codigo.toInt(&numero);
    if (numero)
        cdsUnidades->locate(QStringLiteral("CD_UNIDADE"), valor);
    dbgUnidades->refresh();
}

void TfrmEscolhe_Unidade::edNomeChange()
{
    const QString nome = edNome->text().trimmed();
    // A blank box starts no search. Otherwise the beginning of the name is enough, in any case of
    // letters: "san" can find "SANTA CASA".
    if (!nome.isEmpty())
        cdsUnidades->locate(QStringLiteral("NOMEFANTASIA"), nome,
                            data::LocateOption::CaseInsensitive | data::LocateOption::PartialKey);
    dbgUnidades->refresh();
}

// The form belongs to the current session, so users do not share one; outside a session the result
// is null and the caller must check it.
TfrmEscolhe_Unidade *frmEscolhe_Unidade()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmEscolhe_Unidade>() : nullptr;
}
