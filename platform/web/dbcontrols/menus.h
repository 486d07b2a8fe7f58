#pragma once
// Menus: the main menu (three levels: groups, sub-groups, entries), popup menus
// and menu buttons, and the side tree menu.
//
// A menu item takes caption, visibility and enabled state from its action when
// it has one. In the main menu a group shows only while one of its entries
// shows, so hiding actions by rights hides whole groups. A click from the page
// names an item; it runs only when that item and all its parents show and are
// enabled, so a hidden entry cannot be run by a forged message.
//
// A popup menu opens in the browser without asking the server, so its entries
// run only while what opens it could: the control it is attached to (right
// click) or one of its menu buttons shows and is enabled, with every parent;
// or while the screen's code holds it open (`popup`).

#include "platform/web/button.h"
#include "platform/web/control.h"
#include "platform/web/dbcontrols/actions.h"

#include <memory>

namespace web {

class MenuControl;

class MenuItem : public base::Component {
public:
    MenuItem();
    int id() const { return m_id; }
    QString caption() const;
    void setCaption(const QString &caption);
    Action *action() const { return m_action; }
    bool isVisible() const; // the action's when it has one
    void setVisible(bool visible);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    int imageIndex() const;
    void setImageIndex(int index);
    bool isSeparator() const { return caption() == QLatin1String("-"); }

    MenuItem *addItem(const QString &name, const QString &caption, Action *action = nullptr);
    MenuItem *addSeparator();
    std::vector<MenuItem *> items() const;
    MenuItem *parentItem() const { return dynamic_cast<MenuItem *>(owner()); }

    // Clicked by the user (an item with an action runs the action instead).
    base::Signal<> &clicked() { return m_clicked; }

private:
    friend class MenuControl;
    void setAction(Action *action);
    void changedNow();
    MenuControl *m_menu = nullptr;
    int m_id;
    QString m_caption;
    Action *m_action = nullptr;
    bool m_visible = true;
    bool m_enabled = true;
    int m_imageIndex = -1;
    base::Signal<> m_clicked;
    std::shared_ptr<std::function<void()>> m_token;
};

// What the main menu and the popup menu share: a tree of items and its clicks.
class MenuControl : public Control {
public:
    MenuControl();
    ~MenuControl() override;
    MenuItem *addItem(const QString &name, const QString &caption, Action *action = nullptr);
    MenuItem *addSeparator();
    std::vector<MenuItem *> items() const;
    MenuItem *item(const QString &name) const; // anywhere in the tree
    // Shows every item of the first three levels (rights are applied afterwards).
    void showAll();
    // The item shows: its own rule, and for an item with children, one of them shows.
    bool itemShows(const MenuItem *item) const;

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

    // Items call this when they change.
    void itemChanged() { changed(); }

protected:
    // Whether a group hides when none of its entries shows.
    virtual bool hidesEmptyGroups() const { return true; }

private:
    MenuItem *itemById(int id) const;
    QJsonArray itemsJson(const MenuItem *parent) const;
    MenuItem m_root;
};

class MainMenu : public MenuControl {
public:
    QString kind() const override { return QStringLiteral("menu"); }
};

class MenuButton;

// Opens at the pointer over the control it is attached to (right click), or
// under a menu button; separators are items with the caption "-".
class PopupMenu : public MenuControl {
public:
    ~PopupMenu() override;
    QString kind() const override { return QStringLiteral("popup"); }
    Control *attachedTo() const { return m_attached; }
    void attachTo(Control *control);
    // Opens the menu from code beside `at` (by default the control it is attached
    // to); it is held open until one of its entries has run or the user closes it.
    void popup(Control *at = nullptr);
    bool isHeldOpen() const { return m_heldOpen; }
    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

protected:
    bool hidesEmptyGroups() const override { return false; }

private:
    friend class MenuButton;
    // What opens the menu in the browser can be reached by the user.
    bool openerReachable() const;
    Control *m_attached = nullptr;
    std::vector<MenuButton *> m_buttons;
    bool m_heldOpen = false;
};

// A button whose click (anywhere on it) opens its popup menu.
class MenuButton : public Button {
public:
    ~MenuButton() override;
    QString kind() const override { return QStringLiteral("menubutton"); }
    PopupMenu *dropdownMenu() const { return m_menu; }
    void setDropdownMenu(PopupMenu *menu);
    void writeProperties(QJsonObject &out) const override;

private:
    friend class PopupMenu;
    PopupMenu *m_menu = nullptr;
};

struct TreeNode {
    int id = 0;
    QString caption;
    int imageIndex = -1;
    bool expanded = false;
    TreeNode *parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;
};

// The side menu: a tree of captioned nodes with images from the tree's image
// list (style-sheet icon names by index).
class TreeMenu : public Control {
public:
    QString kind() const override { return QStringLiteral("tree"); }

    TreeNode *addNode(TreeNode *parent, const QString &caption, int imageIndex = -1);
    const std::vector<std::unique_ptr<TreeNode>> &nodes() const { return m_nodes; }
    void clear();
    void fullExpand();
    void fullCollapse();
    void expand(TreeNode *node, bool withChildren = false);
    TreeNode *selected() const { return m_selected; }
    void setSelected(TreeNode *node);
    const QStringList &images() const { return m_images; }
    void setImages(const QStringList &icons);

    base::Signal<> &clicked() { return m_clicked; }

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    TreeNode *nodeById(int id) const;
    std::vector<std::unique_ptr<TreeNode>> m_nodes;
    TreeNode *m_selected = nullptr;
    QStringList m_images;
    int m_nextId = 1;
    base::Signal<> m_clicked;
};

} // namespace web
