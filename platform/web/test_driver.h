#pragma once
// web::TestDriver: a user without a browser, for tests of screens.
//
// It opens a real session (own thread, same SessionManager, same JSON events
// and batches as the page) and keeps a mirror of what the page would show: the
// open forms with their controls' properties, the message boxes, the notes.
// Each action sends one event and waits until the session is idle again (the
// handler ended, or it waits on a modal), so a test reads naturally:
//
//     web::TestDriver user(registry, {{"user", "..."}});
//     user.click("btnIncluir");
//     user.type("edtNome", "MARIA");
//     user.click("btnSalvar");
//     EXPECT_EQ(user.lastMessage(), "Registro salvo.");
//
// Controls are found by name in the top form first, then in the forms below
// ("Form.control" names one form). An action on something the user cannot reach
// returns false: the session refused it, as it would refuse the page.
//
// Grids, menus, the side tree and the choice controls have verbs of their own, so
// a screen test reads as the user's steps and never builds the page's messages:
//
//     user.sortByColumn("dbgLista", "Descrição");
//     user.clickRow("dbgLista", 2);
//     EXPECT_EQ(user.gridRows("dbgLista").at(0).at(1), "PLASMA FRESCO CONGELADO");
//     user.pick("dblTipo", "TRANSFUSIONAL");
//     user.clickMenuItem("mnuPrincipal", "Bs_Doador");

#include "platform/web/keys.h"
#include "platform/web/registry.h"
#include "platform/web/settings.h"

#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace web {

class Session;
class SessionManager;

class TestDriver {
public:
    explicit TestDriver(const ApplicationRegistry &registry, const QUrlQuery &parameters = {},
                        ServerSettings settings = {});
    ~TestDriver();

    TestDriver(const TestDriver &) = delete;
    TestDriver &operator=(const TestDriver &) = delete;

    // ---- acting (each returns whether the session ran the event) ----
    bool click(const QString &control);
    bool doubleClick(const QString &control);
    // Types a whole new value into an edit, a memo, a number or date field (data-aware
    // or not) and leaves the field.
    bool type(const QString &control, const QString &text);
    bool check(const QString &control, bool checked);
    bool select(const QString &control, int index); // combo, radio group, page control
    bool pressKey(const QString &control, Key key, bool shift = false, bool ctrl = false);
    // Folds (or unfolds) a collapsible panel with its header's button.
    bool collapse(const QString &panel, bool collapsed = true);
    // Picks the item of a combo, lookup combo or radio group shown with this text;
    // an empty text picks none. False when no item shows it.
    bool pick(const QString &control, const QString &itemText);
    bool closeForm(const QString &form = {}); // the window's close button
    // Sends a file through an upload control, chunk by chunk, as the page does.
    bool upload(const QString &control, const QString &fileName, const QByteArray &data);
    // Clicks the button with this caption in the top box (message or question).
    bool answer(const QString &caption);
    // Alt+letter, as the page handles it: clicks the button of the top window that has
    // this access key. False when none has it (or the session refused the click).
    bool pressAccessKey(QChar letter);

    // ---- grids: rows are counted on the page shown, the first is 0; a column is
    // named by its title or its field. A row or column the page does not show
    // cannot be clicked: the verb returns false and sends nothing. ----
    bool showPage(const QString &grid, int page); // 0-based
    bool sortByColumn(const QString &grid, const QString &column, bool ascending = true);
    // A click on a row (on a cell of `column`, when given); with ctrl it adds the
    // row to the selection or takes it out, as Ctrl+click does.
    bool clickRow(const QString &grid, int row, const QString &column = {}, bool ctrl = false);
    // The first row clicked, the others with Ctrl: several rows selected.
    bool selectRows(const QString &grid, const QList<int> &rows);
    bool doubleClickRow(const QString &grid, int row);
    bool pressKeyOnRow(const QString &grid, int row, Key key);
    // Types into the cell, as the column's in-cell editor does.
    bool editCell(const QString &grid, int row, const QString &column, const QString &text);

    // ---- menus and the side tree ----
    // Clicks the entry of a main menu or popup menu with this name (else this caption).
    bool clickMenuItem(const QString &menu, const QString &item);
    // The first node, depth first, with this caption.
    bool clickTreeNode(const QString &tree, const QString &caption);
    bool expandTreeNode(const QString &tree, const QString &caption, bool expand = true);
    // Runs `work` on the session thread as an event (a menu action, a test step). False when
    // the session gave no answer within the action's bound.
    bool run(std::function<void()> work);
    // Sends a raw message as the page would (for tests of bad input); later
    // actions number their events above any sequence number it carried. False when the
    // session gave no answer within the action's bound.
    bool sendRaw(const QByteArray &message);
    // A sequence number above every one used so far, for events a test posts itself.
    qint64 nextSeq();

    // ---- what the user sees ----
    bool exists(const QString &control) const;
    QJsonObject properties(const QString &control) const;
    QString text(const QString &control) const;
    // What a control shows the user: its text (an edit's value, a combo's item, a
    // label), or the picked item of a radio group.
    QString shownText(const QString &control) const;
    // Cell texts of the rows on the page a grid shows, and of the selected ones there.
    QList<QStringList> gridRows(const QString &grid) const;
    QList<QStringList> selectedGridRows(const QString &grid) const;
    // Captions of a menu's entries that show, depth first, each indented by two
    // spaces per level; captions of a tree's nodes the same way.
    QStringList menuItems(const QString &menu) const;
    QStringList treeNodes(const QString &tree) const;
    bool isVisible(const QString &control) const;
    bool isEnabled(const QString &control) const;
    QStringList openForms() const; // names, bottom to top
    QString topForm() const;
    int modalDepth() const;
    // Every batch the session sent so far, in order, as the page received it: for tests
    // of what must never reach the page. Long runs (benchmarks) stop keeping them; asking
    // after that throws, so a "never sent" check cannot pass on an empty record.
    QList<QByteArray> sentToPage() const;
    void stopKeepingSentToPage();
    // Texts of every message box shown so far, in order.
    QStringList messages() const;
    QString lastMessage() const;
    QStringList notes() const; // notifications and alerts
    QString focused() const;   // name of the control given focus last
    // The alert boxes, as the page got them: title, text, timeout, width, icon.
    QList<QJsonObject> alerts() const;
    bool ended() const;
    QString endMessage() const;
    // The end page's markup as the page would show it (the application's template).
    QString endPage() const;
    // Whether the page was told to start afresh at the next action (a time-out).
    bool endRestarts() const;

    // The session object, for tests that inspect it while it is idle.
    Session *session() const;
    SessionManager &manager();

private:
    struct State;
    bool act(const QString &control, const QString &type, const QJsonValue &value = {}, int key = -1,
             bool shift = false, bool ctrl = false);
    // The page's key of a grid row shown; none when the page shows no such row.
    std::optional<double> rowKey(const QString &grid, int row) const;
    std::unique_ptr<State> d;
};

} // namespace web
