#pragma once
// Boxes a handler shows to the user, on the calling thread's session. Outside a
// session every one of them does nothing (`ask` and `showDialog` return None).
//
// - showMessage does NOT block: the box is queued to the page with one OK
//   button and the handler goes on at once.
// - ask and showDialog BLOCK like Form::showModal (a nested event loop on the
//   session thread) and return the result of the button pressed; while they
//   wait, only the box's own buttons take events.
// - prompt blocks and returns the typed text, or nullopt on Cancel.
// - notify and alert show a transient note or box and never block.
// All texts are shown as text, never as markup.

#include "platform/web/form.h"

#include <QList>
#include <optional>

namespace web {

enum class MessageKind { None, Alert, Error, Information, Help, Question, Success };

struct DialogButton {
    QString caption;
    ModalResult result;
};

// The box itself: an icon, the text and a row of buttons; a Form like any other,
// so the test driver and the event checks treat it the same way.
class MessageBox : public Form {
public:
    MessageBox(const QString &title, const QString &text, MessageKind kind, const QList<DialogButton> &buttons,
               int defaultButton = 0);
};

void showMessage(const QString &text, MessageKind kind);
ModalResult ask(const QString &text, MessageKind kind = MessageKind::Question,
                const QList<DialogButton> &buttons = {{QStringLiteral("Sim"), ModalResult::Yes},
                                                      {QStringLiteral("Não"), ModalResult::No}},
                int defaultButton = 0);
// `callback`, when given, also receives the result once the dialog has closed.
ModalResult showDialog(const QString &title, const QString &text, MessageKind kind, const QList<DialogButton> &buttons,
                       const std::function<void(ModalResult)> &callback = {});
std::optional<QString> prompt(const QString &title, const QString &label, const QString &initial = {});

enum class NoteKind { Success, Error, Information, Log };
void notify(const QString &text, NoteKind kind, int timeoutMs = 2500, bool clickToClose = false,
            bool waitForMove = false);
// An alert box; with timeoutMs 0 the user closes it, otherwise it closes by itself.
void alert(const QString &title, const QString &text, int timeoutMs, int width, MessageKind kind);

} // namespace web
