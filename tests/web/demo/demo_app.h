#pragma once
// A small application on the web runtime, for the runtime's own tests, the
// browser tests and the round-trip benchmark: a main form with a counter, a
// chain of nested modal forms, boxes, and controls that are hidden or disabled
// (which must never run, whatever a page sends).

#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/registry.h"
#include "platform/web/upload.h"

namespace demo {

// Records what the session did, for tests that look behind the page.
class DemoModule : public web::Module {
public:
    int created = 0;
    QStringList log;
};

class InnerForm : public web::Form {
public:
    InnerForm();
    web::Button *btnOk;
    web::Button *btnCancel;
};

class OuterForm : public web::Form {
public:
    OuterForm();
    web::Label *lblResult;
    web::Button *btnInner;
    web::Button *btnClose;
};

// What the main form's password edit holds when it is made.
inline constexpr char initialSecret[] = "cofre-da-demo";

class MainForm : public web::Form {
public:
    MainForm();

    web::Label *lblCount;
    web::Label *lblAnswer;
    web::Edit *edtName;
    web::Button *btnCount;
    web::Button *btnModal;
    web::Button *btnAsk;
    web::Button *btnMessage;
    web::Button *btnDialog;
    web::Button *btnHidden;
    web::Button *btnDisabled;
    web::Button *btnEnd;
    web::PageControl *pages;
    web::TabSheet *tabOne;
    web::TabSheet *tabTwo;
    web::Button *btnOnTabTwo;
    web::ComboBox *cmbKind;
    web::FileUpload *updFile;
    web::Button *btnPrompt;
    web::Button *btnNotify;
    web::Button *btnMark;
    web::Button *btnDownload;
    web::CheckBox *chkActive;
    web::Button *btnLong;
    web::Edit *edtSecret;
    web::Button *btnSecret;
    int count = 0;
};

// The long handler of btnLong (a print, a call to another service) runs until
// this is called, or for half a minute at most.
void releaseLongWork();

// The registry of the demo application (one per process, filled on first use).
const web::ApplicationRegistry &registry();

} // namespace demo
