#pragma once
// web::Form: a window of a session, the base class of every screen.
//
// Screens derive from Form and build their controls in the constructor; their
// handlers are member functions connected to the controls' signals. The session
// owns its forms. A form that closes is freed after the event that showed it
// has finished, so the code that called `showModal()` may still read the form's
// fields when the call returns; the session's accessor then creates a fresh one.
//
// `showModal()` BLOCKS: it sends every change made so far to the browser and
// runs a nested event loop on the session thread until the form closes, then
// returns the modal result. Events that arrive meanwhile run inside that loop,
// one at a time, and the session accepts only those of the top modal form, so a
// caller may rely on modality being enforced on the server. Modals nest to any
// depth. When the session ends during the wait (time-out, terminate), every
// nested wait throws `web::SessionEnded`, which unwinds the handlers up to the
// session's dispatcher; handlers need not catch it.

#include "platform/web/control.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace web {

class Session;

enum class ModalResult { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, Close = 8 };

class Form : public Container {
public:
    Form();
    ~Form() override;

    QString kind() const override { return QStringLiteral("form"); }

    // Shows the form without waiting; the caller goes on at once.
    void show();
    // Shows the form modally and waits for it to close (see above).
    ModalResult showModal();
    // Shows the form modally without waiting; `onClosed` runs with the result
    // when it closes. The message box uses this.
    void open(std::function<void(ModalResult)> onClosed = {});
    // Closes the form; a modal form closed without a result returns Cancel.
    void close();

    ModalResult modalResult() const { return m_modalResult; }
    // A result other than None closes a modal form, as a button's result does.
    void setModalResult(ModalResult result);

    bool isOpen() const { return m_open; }
    bool isModal() const { return m_modal; }

    // A window's close button (and Escape, when the window has no cancel button) closes
    // it. Without one only the screen's own buttons close it: the page's close is refused.
    bool hasCloseButton() const { return m_closeButton; }
    void setCloseButton(bool on);

    // With key preview the form sees a key before the control that has focus.
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on);

    // Wait mask over the whole form, on demand; an empty text hides it.
    void showMask(const QString &text);
    void hideMask() { showMask({}); }

    base::Signal<> &shown() { return m_shown; }
    base::Signal<> &closed() { return m_closed; }

    Session *session() const { return m_session; }
    Control *controlById(int id) const;

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

    // Hands the access keys out over the buttons showing, in page order (access_keys.h);
    // the buttons not showing hold none. Runs before the changes go to the page.
    void updateAccessKeys();
    // Presses the window's cancel button (Button::setCancel) while it can be pressed, as
    // Escape does; false when there is none to press.
    bool pressCancelButton();

    // Protocol side, used by the session.
    QJsonObject tree() const;
    bool takeChanges(QJsonArray &ops);
    void markChanged(Control *control);
    void markStructureChanged() { m_structureChanged = true; }
    // Controls placed in this form's tree, wherever they are owned (a frame
    // class may own the controls it builds before it is placed).
    void registerTree(Control *control);
    void unregisterTree(Control *control);

protected:
    void componentAdded(base::Component *component) override;
    void componentRemoved(base::Component *component) override;

private:
    friend class Session;
    void becomeOpen(bool modal);

    Session *m_session;
    ModalResult m_modalResult = ModalResult::None;
    bool m_open = false;
    bool m_modal = false;
    bool m_keyPreview = false;
    bool m_closeButton = true;
    bool m_structureChanged = false;
    int m_openDepth = 0; // how many events were running when it was shown
    QString m_mask;
    std::function<void(ModalResult)> m_onClosed;
    std::unordered_map<int, Control *> m_controls;
    std::unordered_set<int> m_dirty;
    base::Signal<> m_shown;
    base::Signal<> m_closed;
};

} // namespace web
