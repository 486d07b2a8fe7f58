/*
 * Builds small forms in code and shows them on the current session, or posts a transient note to
 * the page. The boxes share one kind of button row, whose buttons carry modal results; the
 * blocking functions wait in showModal, while a plain message only opens its form. Notes and
 * alerts create no form: they are JSON operations posted through the session, and no answer comes
 * back here.
 */
#include "platform/web/dialogs.h"

#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

namespace web {

namespace {

QString iconName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Alert: return QStringLiteral("alert");
    case MessageKind::Error: return QStringLiteral("error");
    case MessageKind::Information: return QStringLiteral("information");
    case MessageKind::Help: return QStringLiteral("help");
    case MessageKind::Question: return QStringLiteral("question");
    case MessageKind::Success: return QStringLiteral("success");
    case MessageKind::None: break;
    }
    return {};
}

// Names the buttons button1, button2 and so on in list order, while defaultButton counts from 0:
// with two buttons and the value 1, button2 is the default. An index outside the list leaves no
// button marked.
void addButtons(Form *form, const QList<DialogButton> &buttons, int defaultButton)
{
    auto *bar = form->add<Panel>(QStringLiteral("buttons"));
    bar->setLayout(Layout::Row);
    bar->addStyleClass(QStringLiteral("box-buttons"));
    for (int i = 0; i < buttons.size(); ++i) {
        auto *b = bar->add<Button>(QStringLiteral("button%1").arg(i + 1));
        b->setText(buttons[i].caption);
        b->setModalResult(buttons[i].result);
        b->setDefault(i == defaultButton);
    }
}

} // namespace

MessageBox::MessageBox(const QString &title, const QString &text, MessageKind kind, const QList<DialogButton> &buttons,
                       int defaultButton)
{
    setName(QStringLiteral("MessageBox"));
    setText(title);
    addStyleClass(QStringLiteral("box"));
    auto *body = add<Panel>(QStringLiteral("body"));
    body->setLayout(Layout::Row);
    auto *icon = body->add<Image>(QStringLiteral("icon"));
    icon->setIcon(iconName(kind));
    // The image is created for every kind and only hidden for None, so the body has the same
    // children each time.
    icon->setVisible(kind != MessageKind::None);
    auto *label = body->add<Label>(QStringLiteral("text"));
    label->setText(text);
    addButtons(this, buttons, defaultButton);
}

void showMessage(const QString &text, MessageKind kind)
{
    Session *s = Session::current();
    // With no session, or one that is ending, the text is dropped.
    if (!s || s->isEnding())
        return;
    s->createForm<MessageBox>(QString(), text, kind, QList<DialogButton>{{QStringLiteral("OK"), ModalResult::Ok}})
        ->open();
}

ModalResult ask(const QString &text, MessageKind kind, const QList<DialogButton> &buttons, int defaultButton)
{
    Session *s = Session::current();
    if (!s)
        return ModalResult::None;
    return s->createForm<MessageBox>(QString(), text, kind, buttons, defaultButton)->showModal();
}

ModalResult showDialog(const QString &title, const QString &text, MessageKind kind, const QList<DialogButton> &buttons,
                       const std::function<void(ModalResult)> &callback)
{
    Session *s = Session::current();
    if (!s)
        return ModalResult::None;
    const ModalResult result = s->createForm<MessageBox>(title, text, kind, buttons, 0)->showModal();
    // The callback runs before this function returns, so the caller sees its effects; without a
    // session it is not called at all.
    if (callback)
        callback(result);
    return result;
}

std::optional<QString> prompt(const QString &title, const QString &label, const QString &initial)
{
    Session *s = Session::current();
    if (!s)
        return std::nullopt;
    auto *box = s->createForm<Form>();
    box->setName(QStringLiteral("PromptBox"));
    box->setText(title);
    box->addStyleClass(QStringLiteral("box"));
    box->add<Label>(QStringLiteral("text"))->setText(label);
    auto *edit = box->add<Edit>(QStringLiteral("value"));
    edit->setText(initial);
    addButtons(box, {{QStringLiteral("OK"), ModalResult::Ok}, {QStringLiteral("Cancelar"), ModalResult::Cancel}}, 0);
    edit->setFocus();
    // Any result but Ok gives nullopt, including the Cancel that Form::close sets when no button
    // was pressed. An empty text confirmed with OK is a value, not nullopt.
    if (box->showModal() != ModalResult::Ok)
        return std::nullopt;
    // The edit is read after the box has closed, so the form must outlive showModal.
    return edit->text();
}

void notify(const QString &text, NoteKind kind, int timeoutMs, bool clickToClose, bool waitForMove)
{
    Session *s = Session::current();
    if (!s)
        return;
    // Indexed by NoteKind, so the order must follow the enum: Information is 2 and gives "info". A
    // new kind needs an entry here.
    static const char *kinds[] = {"success", "error", "info", "log"};
    s->post(QJsonObject{{"op", "toast"},
                        {"text", text},
                        {"kind", kinds[int(kind)]},
                        {"timeout", timeoutMs},
                        {"clickToClose", clickToClose},
                        {"waitForMove", waitForMove}});
}

void alert(const QString &title, const QString &text, int timeoutMs, int width, MessageKind kind)
{
    Session *s = Session::current();
    if (!s)
        return;
    s->post(QJsonObject{{"op", "alert"},
                        {"title", title},
                        {"text", text},
                        {"timeout", timeoutMs},
                        {"width", width},
                        {"icon", iconName(kind)}});
}

} // namespace web
