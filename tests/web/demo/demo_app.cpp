/*
 * Builds the small application that the web tests drive: a main form with a control for each
 * behaviour under test, two nested modal forms, and the registry that ties the main form and its
 * module together. Click handlers leave their outcome in a label, mostly lblAnswer, where a test
 * can read it. A handler that opens a modal form or asks something goes on with the result once
 * that is closed, so the code after such a call sees the user's choice. The long-work gate is
 * shared by the whole process: btnLong waits at it on the session's thread until another thread
 * calls releaseLongWork.
 */
#include "demo_app.h"

#include "platform/web/dialogs.h"
#include "platform/web/session.h"

#include <QFile>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace demo {

using namespace web;

namespace {
// The open flag is a permit for one wait, guarded by the mutex. Because it is kept as state, a
// release that comes before the click is not lost.
struct LongWorkGate {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
};

// A local static is made on first use, safely even when the session's thread and the test's thread
// arrive together.
LongWorkGate &longWorkGate()
{
    static LongWorkGate gate;
    return gate;
}

// Blocks the session thread the way a long print does, until the gate opens.
void waitForRelease()
{
    LongWorkGate &gate = longWorkGate();
    std::unique_lock lock(gate.mutex);
    // Waiting gives up the mutex, so releaseLongWork can take it. The predicate ignores spurious
    // wake-ups and returns at once if the gate is already open. The result is not looked at: after
    // 30 s without a release the handler goes on as if released, so a forgotten release cannot
    // hang the thread for good.
    gate.released.wait_for(lock, std::chrono::seconds(30), [&] { return gate.open; });
    // Taken back under the same lock, so one release lets one wait through and the next click
    // blocks again.
    gate.open = false;
}
} // namespace

// May be called before or after the wait begins. Two calls with no wait between them count as one.
void releaseLongWork()
{
    LongWorkGate &gate = longWorkGate();
    {
        // Without the lock the flag could change between the waiter's check and its sleep, and the
        // notification would be missed.
        std::lock_guard lock(gate.mutex);
        gate.open = true;
    }
    // Notified after the lock is gone, so the woken thread can take the mutex at once.
    gate.released.notify_all();
}

InnerForm::InnerForm()
{
    setName(QStringLiteral("InnerForm"));
    setText(QStringLiteral("Interna"));
    add<Label>(QStringLiteral("lblInner"))->setText(QStringLiteral("Segundo nível"));
    auto *bar = add<Panel>(QStringLiteral("pnlButtons"));
    bar->setLayout(Layout::Row);
    btnOk = bar->add<Button>(QStringLiteral("btnOk"));
    btnOk->setText(QStringLiteral("&OK"));
    // The modal result alone closes the form; neither button here needs a click handler.
    btnOk->setModalResult(ModalResult::Ok);
    btnCancel = bar->add<Button>(QStringLiteral("btnCancel"));
    btnCancel->setText(QStringLiteral("Cancelar"));
    btnCancel->setModalResult(ModalResult::Cancel);
}

OuterForm::OuterForm()
{
    setName(QStringLiteral("OuterForm"));
    setText(QStringLiteral("Externa"));
    lblResult = add<Label>(QStringLiteral("lblResult"));
    btnInner = add<Button>(QStringLiteral("btnInner"));
    btnInner->setText(QStringLiteral("Abrir interna"));
    btnInner->clicked().connect([this] {
        // Opened from btnModal, OuterForm is itself modal here, so this makes a second level: two
        // handlers of one session are then suspended, and the inner one resumes first.
        const ModalResult r = session()->form<InnerForm>()->showModal();
        lblResult->setText(QStringLiteral("Interna: %1").arg(int(r)));
    });
    btnClose = add<Button>(QStringLiteral("btnClose"));
    btnClose->setText(QStringLiteral("Fechar"));
    btnClose->setModalResult(ModalResult::Ok);
}

MainForm::MainForm()
{
    setName(QStringLiteral("MainForm"));
    setText(QStringLiteral("Demonstração"));
    // Lets the form be built where there is no session; it then just logs nothing.
    if (Session *s = session())
        s->module<DemoModule>()->log.append(QStringLiteral("main form"));

    lblCount = add<Label>(QStringLiteral("lblCount"));
    lblCount->setText(QStringLiteral("0"));
    lblAnswer = add<Label>(QStringLiteral("lblAnswer"));
    edtName = add<Edit>(QStringLiteral("edtName"));
    edtName->setCharCase(CharCase::Upper);
    edtName->setMaxLength(10);

    auto *bar = add<Panel>(QStringLiteral("pnlButtons"));
    bar->setLayout(Layout::Row);
    btnCount = bar->add<Button>(QStringLiteral("btnCount"));
    btnCount->setText(QStringLiteral("Contar"));
    // Counts before it shows, so the first click gives 1. A click run twice would show in the
    // number.
    btnCount->clicked().connect([this] { lblCount->setText(QString::number(++count)); });

    btnModal = bar->add<Button>(QStringLiteral("btnModal"));
    btnModal->setText(QStringLiteral("Abrir"));
    btnModal->clicked().connect([this] {
        OuterForm *outer = session()->form<OuterForm>();
        // By the time this returns, lblResult holds what the btnInner handler wrote, so the answer
        // carries the results of both levels.
        const ModalResult r = outer->showModal();
        // The closed form is still readable here; it is freed after this event.
        lblAnswer->setText(QStringLiteral("Externa: %1 %2").arg(int(r)).arg(outer->lblResult->text()));
    });

    btnAsk = bar->add<Button>(QStringLiteral("btnAsk"));
    btnAsk->setText(QStringLiteral("Perguntar"));
    btnAsk->clicked().connect([this] {
        // The markup in the question shows a test whether the text reaches the page as text or as
        // tags.
        const ModalResult r =
            ask(QStringLiteral("Confirma <b>&</b>?"), MessageKind::Question,
                {{QStringLiteral("Sim"), ModalResult::Yes}, {QStringLiteral("Não"), ModalResult::No}}, 1);
        lblAnswer->setText(QStringLiteral("Resposta: %1").arg(int(r)));
    });

    btnMessage = bar->add<Button>(QStringLiteral("btnMessage"));
    btnMessage->setText(QStringLiteral("Mensagem"));
    btnMessage->clicked().connect([this] {
        showMessage(QStringLiteral("Registro salvo."), MessageKind::Information);
        // Set only after showMessage returns, which tells a test that the handler went on.
        lblAnswer->setText(QStringLiteral("depois da mensagem"));
    });

    btnDialog = bar->add<Button>(QStringLiteral("btnDialog"));
    btnDialog->setText(QStringLiteral("Diálogo"));
    btnDialog->clicked().connect([this] {
        const ModalResult r =
            showDialog(QStringLiteral("Paciente"), QStringLiteral("Já existe."), MessageKind::Alert,
                       {{QStringLiteral("Substituir"), ModalResult::Yes},
                        {QStringLiteral("Novo"), ModalResult::No},
                        {QStringLiteral("Cancelar"), ModalResult::Cancel}},
                       [this](ModalResult result) {
                           // The choice comes out twice: here in the module's log, and as the
                           // return value in lblAnswer, so a test can check each way by itself.
                           session()->module<DemoModule>()->log.append(QStringLiteral("callback %1").arg(int(result)));
                       });
        lblAnswer->setText(QStringLiteral("Diálogo: %1").arg(int(r)));
    });

    // Rights hide and disable buttons; a forged click must never reach these.
    btnHidden = bar->add<Button>(QStringLiteral("btnHidden"));
    btnHidden->setText(QStringLiteral("Oculto"));
    btnHidden->setVisible(false);
    // Connected although the button is hidden: a click that got through would change lblAnswer,
    // where without a handler it would leave no trace.
    btnHidden->clicked().connect([this] { lblAnswer->setText(QStringLiteral("VIOLADO")); });
    btnDisabled = bar->add<Button>(QStringLiteral("btnDisabled"));
    btnDisabled->setText(QStringLiteral("Desabilitado"));
    btnDisabled->setEnabled(false);
    btnDisabled->clicked().connect([this] { lblAnswer->setText(QStringLiteral("VIOLADO")); });

    btnEnd = bar->add<Button>(QStringLiteral("btnEnd"));
    btnEnd->setText(QStringLiteral("Encerrar"));
    btnEnd->clicked().connect([this] {
        session()->terminate(QStringLiteral("Sessão encerrada pelo usuário."));
        // Leaves the handler at once, so terminate has to come first and nothing added below would
        // run.
        throw Abort();
    });

    pages = add<PageControl>(QStringLiteral("pages"));
    tabOne = pages->addSheet(QStringLiteral("tabOne"), QStringLiteral("Um"));
    tabOne->add<Label>(QStringLiteral("lblTabOne"))->setText(QStringLiteral("Primeira"));
    tabTwo = pages->addSheet(QStringLiteral("tabTwo"), QStringLiteral("Dois"));
    btnOnTabTwo = tabTwo->add<Button>(QStringLiteral("btnOnTabTwo"));
    btnOnTabTwo->setText(QStringLiteral("Na aba dois"));
    btnOnTabTwo->clicked().connect([this] { lblAnswer->setText(QStringLiteral("aba dois")); });

    cmbKind = add<ComboBox>(QStringLiteral("cmbKind"));
    cmbKind->setItems({QStringLiteral("A+"), QStringLiteral("B-"), QStringLiteral("O+")});
    chkActive = add<CheckBox>(QStringLiteral("chkActive"));
    chkActive->setText(QStringLiteral("Ativo"));

    updFile = add<FileUpload>(QStringLiteral("updFile"));
    updFile->setText(QStringLiteral("Anexar"));
    // That is 262144 bytes, little enough for a test to overstep quickly.
    updFile->setMaxBytes(256 * 1024);
    updFile->uploaded().connect([this](const UploadedFile &f) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        // The hash stands for the content, so a test can compare name, size and bytes in one
        // label. Values of qHash may differ between Qt versions: compute the expected one, do not
        // write it down.
        lblAnswer->setText(QStringLiteral("Recebido: %1 %2 %3").arg(f.name).arg(f.size).arg(qHash(file.readAll())));
    });
    updFile->failed().connect([](const QString &why) { showMessage(why, MessageKind::Error); });

    auto *more = add<Panel>(QStringLiteral("pnlMore"));
    more->setLayout(Layout::Row);
    btnPrompt = more->add<Button>(QStringLiteral("btnPrompt"));
    btnPrompt->setText(QStringLiteral("Digitar"));
    btnPrompt->clicked().connect([this] {
        const auto text =
            prompt(QStringLiteral("Observação"), QStringLiteral("Digite a observação:"), QStringLiteral("nada"));
        // An empty result means cancelled, which differs from an empty text: that one gives
        // "Digitado: " with nothing after it.
        lblAnswer->setText(text ? QStringLiteral("Digitado: ") + *text : QStringLiteral("Cancelado"));
    });
    btnNotify = more->add<Button>(QStringLiteral("btnNotify"));
    btnNotify->setText(QStringLiteral("Avisar"));
    btnNotify->clicked().connect([] {
        notify(QStringLiteral("Gravado \"ok\""), NoteKind::Success);
        alert(QStringLiteral("Atenção"), QStringLiteral("Estoque baixo"), 0, 300, MessageKind::Alert);
    });
    // Its click handler is connected at the end of this constructor.
    btnMark = more->add<Button>(QStringLiteral("btnMark"));
    btnMark->setText(QStringLiteral("Marcar erro"));
    btnMark->setWaitMask(QStringLiteral("Processando..."));
    btnDownload = more->add<Button>(QStringLiteral("btnDownload"));
    btnDownload->setText(QStringLiteral("Baixar"));
    btnDownload->clicked().connect([this] {
        Session *s = session();
        QFile f(s->cacheFolder() + QStringLiteral("/lista.txt"));
        f.open(QIODevice::WriteOnly);
        f.write("lista de doadores\n");
        // The address must name the file written above, by the session's id and the same file
        // name; the second argument is the name offered to the user.
        s->download(QStringLiteral("/cache/%1/lista.txt").arg(s->id()), QStringLiteral("lista de doadores.txt"));
    });
    btnLong = more->add<Button>(QStringLiteral("btnLong"));
    btnLong->setText(QStringLiteral("Demorar"));
    btnLong->clicked().connect([this] {
        // The session's thread stands still here, so "terminou" appears only after a release or
        // the 30 s limit.
        waitForRelease();
        lblAnswer->setText(QStringLiteral("terminou"));
    });
    // A password stays on the server: the button reads it there and empties it.
    edtSecret = more->add<Edit>(QStringLiteral("edtSecret"));
    edtSecret->setPasswordChar(QLatin1Char('*'));
    edtSecret->setText(QString::fromLatin1(initialSecret));
    btnSecret = more->add<Button>(QStringLiteral("btnSecret"));
    btnSecret->setText(QStringLiteral("Conferir senha"));
    btnSecret->clicked().connect([this] {
        // Only the length goes into the label, never the password. It must be read before the next
        // line empties the field; a second click with nothing typed reports 0.
        lblAnswer->setText(QStringLiteral("Senha de %1 caracteres").arg(edtSecret->text().size()));
        edtSecret->setText({});
    });
    btnMark->clicked().connect([this] {
        edtName->setErrorText(QStringLiteral("Campo obrigatório"));
        edtName->setFocus();
    });
}

const ApplicationRegistry &registry()
{
    // Filled once inside the lambda and constant from then on. Being static, it outlives the
    // servers and drivers that are handed the reference.
    static const ApplicationRegistry r = [] {
        ApplicationRegistry reg;
        // The constructor of MainForm asks its session for this module, so the two registrations
        // belong together.
        reg.registerModule<DemoModule>();
        reg.setMainForm<MainForm>();
        return reg;
    }();
    return r;
}

} // namespace demo
