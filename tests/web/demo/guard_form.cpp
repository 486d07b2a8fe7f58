/*
 * Builds one screen whose choices and page changes append to a shared label, so a test can read in
 * order what ran, and provides the registry that starts on that screen. The constructor makes each
 * control, gives it its starting state and connects its handler. Handlers either write to the
 * label or change other controls, and a change of page made by one handler shows up through the
 * page control's own signal.
 */
#include "guard_form.h"

namespace demo {

using namespace web;

GuardForm::GuardForm()
{
    setName(QStringLiteral("GuardForm"));
    setText(QStringLiteral("Guarda"));
    lblMark = add<Label>(QStringLiteral("lblMark"));

    pnlTools = add<Panel>(QStringLiteral("pnlTools"));
    btnExport = pnlTools->add<MenuButton>(QStringLiteral("btnExport"));
    btnExport->setText(QStringLiteral("Exportar"));
    pmnExport = add<PopupMenu>(QStringLiteral("pmnExport"));
    pmnExport->addItem(QStringLiteral("miPdf"), QStringLiteral("PDF"))->clicked().connect([this] {
        mark(QStringLiteral("pdf"));
    });
    // This link is what makes the menu reachable: once it is set to null, a choice of miPdf is
    // refused.
    btnExport->setDropdownMenu(pmnExport);

    edtNote = add<Edit>(QStringLiteral("edtNote"));
    pmnNote = add<PopupMenu>(QStringLiteral("pmnNote"));
    pmnNote->addItem(QStringLiteral("miClear"), QStringLiteral("Limpar"))->clicked().connect([this] {
        mark(QStringLiteral("clear"));
    });
    pmnNote->attachTo(edtNote);

    btnChoose = add<Button>(QStringLiteral("btnChoose"));
    btnChoose->setText(QStringLiteral("Escolher"));
    pmnChoice = add<PopupMenu>(QStringLiteral("pmnChoice"));
    pmnChoice->addItem(QStringLiteral("miKeep"), QStringLiteral("Manter"))->clicked().connect([this] {
        mark(QStringLiteral("keep"));
    });
    // Nothing else ties pmnChoice to a control, so its entry can be chosen only after this call
    // has opened it, and only once for each opening.
    btnChoose->clicked().connect([this] { pmnChoice->popup(btnChoose); });

    pgcSteps = add<PageControl>(QStringLiteral("pgcSteps"));
    pgcSteps->setTabsVisible(false);
    tabInstall = pgcSteps->addSheet(QStringLiteral("tabInstall"), QStringLiteral("Instalar"));
    tabDiscard = pgcSteps->addSheet(QStringLiteral("tabDiscard"), QStringLiteral("Descartar"));
    // Also fires when code changes the page: btnToDiscard activates the second sheet, index 1, and
    // the label gains "page 1;".
    pgcSteps->pageChanged().connect([this] { mark(QStringLiteral("page %1").arg(pgcSteps->activePageIndex())); });
    btnToDiscard = tabInstall->add<Button>(QStringLiteral("btnToDiscard"));
    btnToDiscard->setText(QStringLiteral("Descartar bolsa"));
    btnToDiscard->clicked().connect([this] { pgcSteps->setActivePage(tabDiscard); });

    btnAdmin = add<Button>(QStringLiteral("btnAdmin"));
    btnAdmin->setText(QStringLiteral("Excluir usuários"));
    btnAdmin->setHint(QStringLiteral("Só administradores"));
    btnAdmin->setVisible(false);
    btnAdmin->clicked().connect([this] { mark(QStringLiteral("admin")); });
    pnlHidden = add<Panel>(QStringLiteral("pnlHidden"));
    pnlHidden->setVisible(false);
    lblInside = pnlHidden->add<Label>(QStringLiteral("lblInside"));
    lblInside->setText(QStringLiteral("Estoque reservado"));
    btnReveal = add<Button>(QStringLiteral("btnReveal"));
    btnReveal->setText(QStringLiteral("Mostrar"));
    btnReveal->clicked().connect([this] {
        btnAdmin->setVisible(true);
        pnlHidden->setVisible(true);
    });

    btnReport = add<Button>(QStringLiteral("btnReport"));
    btnReport->setText(QStringLiteral("Relatório"));
    memReport = add<Memo>(QStringLiteral("memReport"));
    btnReport->clicked().connect([this] {
        // A new text each time, so that every click has its answer.
        const QChar fill = memReport->text().startsWith(QLatin1Char('a')) ? QLatin1Char('b') : QLatin1Char('a');
        // An empty memo gets 65536 times "a", the next click the same number of "b", then "a"
        // again.
        memReport->setText(QString(64 * 1024, fill));
    });
}

// Appends and never clears, closing each entry with a semicolon, so order and repeats stay
// visible: going to page 1 and back reads "page 1;page 0;".
void GuardForm::mark(const QString &what)
{
    lblMark->setText(lblMark->text() + what + QLatin1Char(';'));
}

const ApplicationRegistry &guardRegistry()
{
    // Filled once, on the first call; being static, it outlives any server that keeps the returned
    // reference.
    static const ApplicationRegistry r = [] {
        ApplicationRegistry reg;
        reg.setMainForm<GuardForm>();
        return reg;
    }();
    return r;
}

} // namespace demo
