#pragma once
// A screen for the tests of what a forged message may reach: popup menus whose
// openers come and go, a page control whose tabs are hidden, texts the user
// has no right to see, and a handler with a large answer. Every handler leaves
// its mark in lblMark, so a test sees whether it ran.

#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/menus.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/registry.h"

namespace demo {

class GuardForm : public web::Form {
public:
    GuardForm();

    web::Label *lblMark;
    // A menu button on a panel, and the popup it opens.
    web::Panel *pnlTools;
    web::MenuButton *btnExport;
    web::PopupMenu *pmnExport;
    // A field with a right-click popup.
    web::Edit *edtNote;
    web::PopupMenu *pmnNote;
    // A popup that only the code opens, from btnChoose.
    web::Button *btnChoose;
    web::PopupMenu *pmnChoice;
    // Pages without tabs, changed by the screen's own button.
    web::PageControl *pgcSteps;
    web::TabSheet *tabInstall;
    web::TabSheet *tabDiscard;
    web::Button *btnToDiscard;
    // Hidden by rights: its caption must not reach the page, until btnReveal shows them.
    web::Button *btnAdmin;
    web::Panel *pnlHidden;
    web::Label *lblInside;
    web::Button *btnReveal;
    // An answer far larger than the click that asks for it (a report's text).
    web::Button *btnReport;
    web::Memo *memReport;

private:
    void mark(const QString &what);
};

// The registry whose main form is GuardForm.
const web::ApplicationRegistry &guardRegistry();

} // namespace demo
