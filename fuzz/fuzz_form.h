#pragma once
// The small application the browser-event fuzzer drives: a main form with one control
// of each kind that takes input (buttons, edits, a masked data edit and a date picker
// over an in-memory dataset, a paged grid, choices, tabs, an upload) and a window it
// opens without waiting. Nothing here blocks: every handler returns at once, so the
// fuzzer runs the session on its own thread.
//
// The rules the session promises are checked where they matter: a control that is
// hidden, disabled or on a hidden tab traps when its handler runs, and every handler
// traps when its form is under another modal form. A trap is a finding.

#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/registry.h"
#include "platform/web/upload.h"

#include <memory>

namespace fuzzapp {

class WindowForm : public web::Form {
public:
    WindowForm();
    web::Edit *edtNote;
    web::Button *btnOk;
    web::Button *btnCancel;
};

class MainForm : public web::Form {
public:
    MainForm();
    ~MainForm() override;

    std::unique_ptr<data::ClientDataSet> cdsRows;
    web::DataSource *dsRows;
    web::Label *lblCount;
    web::Button *btnCount;
    web::Button *btnWindow;
    web::Button *btnMessage;
    web::Button *btnToggle;
    web::Button *btnHidden;
    web::Button *btnDisabled;
    web::Edit *edtName;
    web::CheckBox *chkActive;
    web::ComboBox *cmbKind;
    web::PageControl *pages;
    web::TabSheet *tabGrid;
    web::TabSheet *tabEdits;
    web::TabSheet *tabNever;
    web::Button *btnOnHiddenTab;
    web::DBGrid *dbgRows;
    web::DBEdit *dbeCpf;
    web::DateTimePicker *dtpBirth;
    web::FileUpload *updFile;
};

// The registry of the application (one per process).
const web::ApplicationRegistry &registry();

} // namespace fuzzapp
