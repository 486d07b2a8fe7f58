/*
 * Builds two forms whose handlers check that the session should have let the event through, and
 * aborts the process when it should not. An event reaches a control's signal, the handler calls
 * mustBeReachable first, and only then does its own work, such as opening a window or hiding a
 * tab. Controls that stay hidden or disabled skip the check and report at once. The registry names
 * the main form.
 */
#include "fuzz/fuzz_form.h"

#include "platform/web/dialogs.h"
#include "platform/web/session.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzapp {

using namespace web;

namespace {

// The abort ends the process on the spot, which a fuzzer records as a crash for the current input;
// the control's name on stderr tells which handler it was.
[[noreturn]] void finding(const char *what, const Control *control)
{
    std::fprintf(stderr, "FINDING: %s (%s)\n", what, qPrintable(control->name()));
    std::abort();
}

// Every handler starts here: the session must not have let the event through otherwise.
void mustBeReachable(const Control *control)
{
    // Asked when the handler runs and not when the event was sent, so an earlier event that hid or
    // disabled the control counts.
    if (!control->acceptsInput())
        finding("a handler ran for a control the user cannot reach", control);
    // With no modal form open there is nothing to compare. With one open, its own controls pass
    // and those of the form beneath are a finding.
    const Form *top = Session::current()->topModal();
    if (top && top != control->form())
        finding("a handler ran under a modal form", control);
}

// Eight rows, so that a page size of 3 gives pages of 3, 3 and 2. Some CPF values are empty, and
// the VALOR texts include a negative, a zero and an exponent form.
const char rows[] = R"([
  {"CODIGO":"1","NOME":"ANA","CPF":"11122233344","VALOR":"10.5"},
  {"CODIGO":"2","NOME":"BRUNO","CPF":"","VALOR":"-3"},
  {"CODIGO":"3","NOME":"CARLA","CPF":"99988877766","VALOR":"0"},
  {"CODIGO":"4","NOME":"DANIEL","CPF":"12345678901","VALOR":"7"},
  {"CODIGO":"5","NOME":"ELISA","CPF":"","VALOR":"1e3"},
  {"CODIGO":"6","NOME":"FABIO","CPF":"55544433322","VALOR":"2"},
  {"CODIGO":"7","NOME":"GISELE","CPF":"","VALOR":"8"},
  {"CODIGO":"8","NOME":"HUGO","CPF":"10120230340","VALOR":"4"}
])";

} // namespace

WindowForm::WindowForm()
{
    setName(QStringLiteral("WindowForm"));
    setText(QStringLiteral("Janela"));
    edtNote = add<Edit>(QStringLiteral("edtNote"));
    edtNote->changedByUser().connect([this] { mustBeReachable(edtNote); });
    btnOk = add<Button>(QStringLiteral("btnOk"));
    // This button has a modal result and its handler does not close the form, whereas btnCancel
    // calls close() itself.
    btnOk->setModalResult(ModalResult::Ok);
    btnOk->clicked().connect([this] { mustBeReachable(btnOk); });
    btnCancel = add<Button>(QStringLiteral("btnCancel"));
    btnCancel->clicked().connect([this] {
        mustBeReachable(btnCancel);
        close();
    });
}

MainForm::MainForm()
{
    setName(QStringLiteral("MainForm"));
    // Lets the form's own keyDown see keys meant for its controls, so the form is checked as well.
    setKeyPreview(true);
    keyDown().connect([this](KeyEvent &) { mustBeReachable(this); });

    cdsRows = std::make_unique<data::ClientDataSet>();
    cdsRows->loadFromJson(rows, 20);
    // The data source gets a bare pointer, while the form owns the dataset. The dataset must
    // therefore exist before this line and outlast the controls; the destructor takes care of the
    // latter.
    dsRows = create<DataSource>(QStringLiteral("dsRows"), cdsRows.get());

    lblCount = add<Label>(QStringLiteral("lblCount"));
    btnCount = add<Button>(QStringLiteral("btnCount"));
    btnCount->clicked().connect([this] {
        mustBeReachable(btnCount);
        // The label is the counter's only storage. Text that is no number reads as 0, so the first
        // click on such a label gives 1 and the next 2.
        lblCount->setText(QString::number(lblCount->text().toInt() + 1));
    });
    btnWindow = add<Button>(QStringLiteral("btnWindow"));
    btnWindow->clicked().connect([this] {
        mustBeReachable(btnWindow);
        session()->createForm<WindowForm>()->open();
    });
    btnMessage = add<Button>(QStringLiteral("btnMessage"));
    btnMessage->clicked().connect([this] {
        mustBeReachable(btnMessage);
        // edtName is created further down. The lambda captures the form and reads the pointer at
        // click time, when the constructor has finished.
        showMessage(edtName->text(), MessageKind::Information);
    });
    // Hides and shows the grid's tab and disables the counter: reachability changes at run time.
    btnToggle = add<Button>(QStringLiteral("btnToggle"));
    // The first click hides tabEdits, with the CPF edit, the date picker and the upload, and
    // disables btnCount; the second brings both back. Events for those controls that come in
    // between must be turned away.
    btnToggle->clicked().connect([this] {
        mustBeReachable(btnToggle);
        tabEdits->setVisible(!tabEdits->isVisible());
        btnCount->setEnabled(!btnCount->isEnabled());
    });
    btnHidden = add<Button>(QStringLiteral("btnHidden"));
    btnHidden->setVisible(false);
    // No handler here makes this button visible, so its handler running is a finding in itself;
    // the same holds for btnDisabled, which no handler enables.
    btnHidden->clicked().connect([this] { finding("a hidden button ran", btnHidden); });
    btnDisabled = add<Button>(QStringLiteral("btnDisabled"));
    btnDisabled->setEnabled(false);
    btnDisabled->clicked().connect([this] { finding("a disabled button ran", btnDisabled); });

    edtName = add<Edit>(QStringLiteral("edtName"));
    edtName->setCharCase(CharCase::Upper);
    edtName->setMaxLength(12);
    edtName->changedByUser().connect([this] { mustBeReachable(edtName); });
    chkActive = add<CheckBox>(QStringLiteral("chkActive"));
    chkActive->changedByUser().connect([this] {
        mustBeReachable(chkActive);
        // One control changes another's state at run time: while the box is checked, the name is
        // read-only.
        edtName->setReadOnly(chkActive->isChecked());
    });
    cmbKind = add<ComboBox>(QStringLiteral("cmbKind"));
    cmbKind->setItems({QStringLiteral("A+"), QStringLiteral("B-"), QStringLiteral("O+")});
    cmbKind->changedByUser().connect([this] { mustBeReachable(cmbKind); });

    pages = add<PageControl>(QStringLiteral("pages"));
    tabGrid = pages->addSheet(QStringLiteral("tabGrid"), QStringLiteral("Lista"));
    dbgRows = tabGrid->add<DBGrid>(QStringLiteral("dbgRows"));
    dbgRows->setDataSource(dsRows);
    dbgRows->setPaged(true);
    // Small enough for the eight rows to need paging; with all of them on one page, moving between
    // pages would not be exercised.
    dbgRows->setPageSize(3);
    dbgRows->setMultiSelect(true);
    dbgRows->setTitleClickSorts(true);
    dbgRows->dblClicked().connect([this] { mustBeReachable(dbgRows); });
    dbgRows->cellEdited().connect([this](const QString &) { mustBeReachable(dbgRows); });

    tabEdits = pages->addSheet(QStringLiteral("tabEdits"), QStringLiteral("Dados"));
    dbeCpf = tabEdits->add<DBEdit>(QStringLiteral("dbeCpf"));
    dbeCpf->setDataSource(dsRows);
    dbeCpf->setDataField(QStringLiteral("CPF"));
    // Eleven digit places, as in the filled CPF values: "11122233344" reads 111.222.333-44.
    dbeCpf->setInputMask(QStringLiteral("999.999.999-99"));
    dbeCpf->changedByUser().connect([this] { mustBeReachable(dbeCpf); });
    dtpBirth = tabEdits->add<DateTimePicker>(QStringLiteral("dtpBirth"));
    dtpBirth->changedByUser().connect([this] { mustBeReachable(dtpBirth); });
    updFile = tabEdits->add<FileUpload>(QStringLiteral("updFile"));
    // 65536 bytes, small enough for an input to try both sides of the limit.
    updFile->setMaxBytes(64 * 1024);
    updFile->uploaded().connect([this](const UploadedFile &) { mustBeReachable(updFile); });

    tabNever = pages->addSheet(QStringLiteral("tabNever"), QStringLiteral("Nunca"));
    // The button below is itself neither hidden nor disabled; only its sheet is hidden. Its
    // handler runs only if the session ignores the state of the parent.
    tabNever->setVisible(false);
    btnOnHiddenTab = tabNever->add<Button>(QStringLiteral("btnOnHiddenTab"));
    btnOnHiddenTab->clicked().connect([this] { finding("a button of a hidden tab ran", btnOnHiddenTab); });
}

// Members are destroyed before the base class. Without this call the dataset would go first, and
// the controls that the base still owns would point to freed memory.
MainForm::~MainForm()
{
    // The controls bound to the dataset go before it.
    destroyOwned();
}

const ApplicationRegistry &registry()
{
    // Built on the first call and kept until the process ends, so callers may hold the reference.
    // The language makes this first initialization happen once, even with several threads.
    static const ApplicationRegistry r = [] {
        ApplicationRegistry a;
        a.setMainForm<MainForm>();
        return a;
    }();
    return r;
}

} // namespace fuzzapp
