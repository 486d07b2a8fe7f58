/*
 * Keeps menus on the server: a tree of items for menu controls, popup menus with the buttons that
 * open them, and a separate tree of expandable nodes. Each control writes its tree as JSON for the
 * page and gets clicks back as ids, which it looks up and checks against what the user could reach
 * before running anything. Items may borrow caption, image, visibility and enabling from an
 * action, and they tell their menu when something changes. Popup menus and buttons point at each
 * other, so each clears the link when it goes.
 */
#include "platform/web/dbcontrols/menus.h"

#include "platform/web/protocol.h"
#include "platform/web/session.h"

#include <QJsonArray>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <functional>

Q_LOGGING_CATEGORY(lcMenu, "web.menu")

namespace web {

namespace {
// One counter for the whole process, so no two items share an id even across menus. Relaxed
// ordering is enough because only the uniqueness of the number matters.
std::atomic<int> nextItemId{1};
} // namespace

// ---- MenuItem ----

MenuItem::MenuItem() : m_id(nextItemId.fetch_add(1, std::memory_order_relaxed))
{
}

QString MenuItem::caption() const
{
    // The item's own caption wins and the action's fills in when it is empty. Visibility and
    // enabling work the other way round: with an action set, the action decides.
    return m_action && m_caption.isEmpty() ? m_action->caption() : m_caption;
}

void MenuItem::setCaption(const QString &caption)
{
    m_caption = caption;
    changedNow();
}

bool MenuItem::isVisible() const
{
    return m_action ? m_action->isVisible() : m_visible;
}
bool MenuItem::isEnabled() const
{
    return m_action ? m_action->isEnabled() : m_enabled;
}
int MenuItem::imageIndex() const
{
    // A negative index means the item has no image of its own, and the action's is used.
    return m_action && m_imageIndex < 0 ? m_action->imageIndex() : m_imageIndex;
}

void MenuItem::setVisible(bool visible)
{
    // An entry of an action shows as the action says; setting it sets the action.
    if (m_action)
        m_action->setVisible(visible);
    // The item's own flag is stored as well, though isVisible() reads it only while there is no
    // action.
    m_visible = visible;
    changedNow();
}

void MenuItem::setEnabled(bool enabled)
{
    if (m_action)
        m_action->setEnabled(enabled);
    m_enabled = enabled;
    changedNow();
}

void MenuItem::setImageIndex(int index)
{
    m_imageIndex = index;
    changedNow();
}

// The item holds the callback in m_token and lets the action observe it, so a change to the action
// refreshes the menu. The callback captures this item; setting another action replaces the token
// and drops the item's hold on the previous one.
void MenuItem::setAction(Action *action)
{
    m_action = action;
    if (action) {
        m_token = std::make_shared<std::function<void()>>([this] { changedNow(); });
        action->observe(m_token);
    }
}

void MenuItem::changedNow()
{
    // Does nothing for an item without a menu, which is also the state ~MenuControl() puts items
    // in.
    if (m_menu)
        m_menu->itemChanged();
}

MenuItem *MenuItem::addItem(const QString &name, const QString &caption, Action *action)
{
    MenuItem *item = create<MenuItem>(name);
    // The menu is handed down from the parent, so it must be set on the parent before children are
    // added. The caption is written directly to the field because changedNow() below reports the
    // whole addition.
    item->m_menu = m_menu;
    item->m_caption = caption;
    item->setAction(action);
    changedNow();
    return item;
}

MenuItem *MenuItem::addSeparator()
{
    return addItem(QString(), QStringLiteral("-"));
}

std::vector<MenuItem *> MenuItem::items() const
{
    std::vector<MenuItem *> out;
    // Child items are found among the owned components, in the order components() gives them;
    // components of other types are passed over.
    for (base::Component *c : components())
        if (auto *i = dynamic_cast<MenuItem *>(c))
            out.push_back(i);
    return out;
}

// ---- MenuControl ----

MenuControl::MenuControl()
{
    m_root.m_menu = this;
}

MenuControl::~MenuControl()
{
    // Items outlive nothing: stop them from calling back while they go.
    std::function<void(MenuItem &)> detach = [&](MenuItem &item) {
        item.m_menu = nullptr;
        for (MenuItem *child : item.items())
            detach(*child);
    };
    // m_root is a member and is destroyed only after this body, so the walk still finds the whole
    // tree.
    detach(m_root);
}

MenuItem *MenuControl::addItem(const QString &name, const QString &caption, Action *action)
{
    return m_root.addItem(name, caption, action);
}

MenuItem *MenuControl::addSeparator()
{
    return m_root.addSeparator();
}
std::vector<MenuItem *> MenuControl::items() const
{
    return m_root.items();
}

// Searches depth first, an item before its children and ignoring case, so with duplicate names the
// first in menu order is returned. Null when none matches.
MenuItem *MenuControl::item(const QString &name) const
{
    std::function<MenuItem *(const MenuItem &)> search = [&](const MenuItem &parent) -> MenuItem * {
        for (MenuItem *i : parent.items()) {
            if (i->name().compare(name, Qt::CaseInsensitive) == 0)
                return i;
            if (MenuItem *found = search(*i))
                return found;
        }
        return nullptr;
    };
    return search(m_root);
}

// Finds hidden and disabled items too; handleEvent() is what checks whether they may be clicked.
MenuItem *MenuControl::itemById(int id) const
{
    std::function<MenuItem *(const MenuItem &)> search = [&](const MenuItem &parent) -> MenuItem * {
        for (MenuItem *i : parent.items()) {
            if (i->id() == id)
                return i;
            if (MenuItem *found = search(*i))
                return found;
        }
        return nullptr;
    };
    return search(m_root);
}

// Reaches three levels and leaves deeper items as they are. Because it goes through setVisible(),
// the actions behind these items are made visible as well.
void MenuControl::showAll()
{
    for (MenuItem *top : items()) {
        top->setVisible(true);
        for (MenuItem *second : top->items()) {
            second->setVisible(true);
            for (MenuItem *third : second->items())
                third->setVisible(true);
        }
    }
}

// A group can vanish with its contents: when the menu hides empty groups, one holding a separator
// and a single hidden item does not show, since separators do not count. Without that setting an
// item's own visibility decides.
bool MenuControl::itemShows(const MenuItem *item) const
{
    if (!item->isVisible())
        return false;
    const auto children = item->items();
    if (children.empty() || !hidesEmptyGroups())
        return true;
    for (const MenuItem *child : children)
        if (!child->isSeparator() && itemShows(child))
            return true;
    return false;
}

QJsonArray MenuControl::itemsJson(const MenuItem *parent) const
{
    QJsonArray out;
    for (const MenuItem *i : parent->items()) {
        // Hidden items and everything below them are left out of the JSON; disabled ones are sent
        // with their flag.
        if (!itemShows(i))
            continue;
        QJsonObject o{{"id", i->id()},
                      {"name", i->name()},
                      {"text", i->caption()},
                      {"enabled", i->isEnabled()},
                      {"image", i->imageIndex()}};
        const auto children = itemsJson(i);
        if (!children.isEmpty())
            o["items"] = children;
        out.append(o);
    }
    return out;
}

void MenuControl::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["items"] = itemsJson(&m_root);
}

bool MenuControl::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("click"))
        return Control::handleEvent(event);
    // A missing or unknown id gives a null item, which skips the loop and is turned down after it.
    // The loop stops short of m_root, which is only a container and never shown.
    MenuItem *item = itemById(event.value.toObject().value(QLatin1String("item")).toInt(-1));
    // The item and every group above it must show and be enabled: what the user sees.
    for (const MenuItem *i = item; i && i != &m_root; i = i->parentItem())
        if (!itemShows(i) || !i->isEnabled() || i->isSeparator()) {
            qCWarning(lcMenu) << "menu" << name() << "dropped a click on a hidden or disabled item";
            return false;
        }
    // A group has children and cannot be chosen itself.
    if (!item || !item->items().empty())
        return false;
    // The action takes the place of the item's own clicked signal; the two are not both run.
    if (Action *a = item->action())
        a->execute();
    else
        item->clicked().fire();
    return true;
}

// ---- PopupMenu, MenuButton ----

PopupMenu::~PopupMenu()
{
    // The buttons may live longer than the menu, so their pointers to it are cleared.
    for (MenuButton *button : m_buttons)
        button->m_menu = nullptr;
}

void PopupMenu::attachTo(Control *control)
{
    m_attached = control;
    changed();
}

void PopupMenu::popup(Control *at)
{
    // Records that code opened the menu, so that a click is accepted even if no attached control
    // or button can be reached. The page is told where to show it: beside `at`, else beside the
    // attached control, else 0 for neither.
    m_heldOpen = true;
    const Control *beside = at ? at : m_attached;
    if (Form *f = form(); f && f->session())
        f->session()->post(QJsonObject{{"op", "popup"}, {"id", id()}, {"at", beside ? beside->id() : 0}});
}

bool PopupMenu::openerReachable() const
{
    if (m_attached && m_attached->acceptsInput())
        return true;
    return std::any_of(m_buttons.begin(), m_buttons.end(), [](const MenuButton *b) { return b->acceptsInput(); });
}

bool PopupMenu::handleEvent(const UiEvent &event)
{
    // The page closed a menu the code held open, without choosing.
    if (event.type == QLatin1String("close"))
        return std::exchange(m_heldOpen, false);
    if (event.type != QLatin1String("click"))
        return MenuControl::handleEvent(event);
    if (!m_heldOpen && !openerReachable()) {
        qCWarning(lcMenu) << "popup menu" << name() << "dropped a click: nothing that opens it can be reached";
        return false;
    }
    // The choice closes the menu; an entry may open it again.
    const bool held = std::exchange(m_heldOpen, false);
    const bool ran = MenuControl::handleEvent(event);
    if (!ran)
        m_heldOpen = m_heldOpen || held;
    return ran;
}

void PopupMenu::writeProperties(QJsonObject &out) const
{
    MenuControl::writeProperties(out);
    out["target"] = m_attached ? m_attached->id() : 0;
}

MenuButton::~MenuButton()
{
    if (m_menu)
        std::erase(m_menu->m_buttons, this);
}

void MenuButton::setDropdownMenu(PopupMenu *menu)
{
    // The old link is removed first, so setting the same menu twice does not list the button
    // twice.
    if (m_menu)
        std::erase(m_menu->m_buttons, this);
    m_menu = menu;
    if (menu)
        menu->m_buttons.push_back(this);
    changed();
}

void MenuButton::writeProperties(QJsonObject &out) const
{
    Button::writeProperties(out);
    out["menu"] = m_menu ? m_menu->id() : 0;
}

// ---- TreeMenu ----

TreeNode *TreeMenu::addNode(TreeNode *parent, const QString &caption, int imageIndex)
{
    // The tree owns the node through its parent's list or the top list. The returned pointer stays
    // good while those lists grow, because they hold pointers to nodes, and ends with clear().
    auto node = std::make_unique<TreeNode>();
    node->id = m_nextId++;
    node->caption = caption;
    node->imageIndex = imageIndex;
    node->parent = parent;
    TreeNode *raw = node.get();
    (parent ? parent->children : m_nodes).push_back(std::move(node));
    changed();
    return raw;
}

void TreeMenu::clear()
{
    // The selection points into the tree, so it is dropped before the nodes are destroyed. Ids are
    // not restarted, so a late click on an old node does not hit a new one.
    m_selected = nullptr;
    m_nodes.clear();
    changed();
}

namespace {
void setExpanded(std::vector<std::unique_ptr<TreeNode>> &nodes, bool on)
{
    for (auto &n : nodes) {
        n->expanded = on;
        setExpanded(n->children, on);
    }
}
} // namespace

void TreeMenu::fullExpand()
{
    setExpanded(m_nodes, true);
    changed();
}

void TreeMenu::fullCollapse()
{
    setExpanded(m_nodes, false);
    changed();
}

// Opens the node and, if asked, everything below it. Its ancestors are not opened, so under a
// closed parent it remains out of reach.
void TreeMenu::expand(TreeNode *node, bool withChildren)
{
    if (!node)
        return;
    node->expanded = true;
    if (withChildren)
        setExpanded(node->children, true);
    changed();
}

void TreeMenu::setSelected(TreeNode *node)
{
    // Takes null for no selection; otherwise the node must belong to this tree, since
    // writeProperties() reads its id. The clicked signal is not fired from here.
    m_selected = node;
    changed();
}

void TreeMenu::setImages(const QStringList &icons)
{
    m_images = icons;
    changed();
}

TreeNode *TreeMenu::nodeById(int id) const
{
    std::function<TreeNode *(const std::vector<std::unique_ptr<TreeNode>> &)> search =
        [&](const std::vector<std::unique_ptr<TreeNode>> &nodes) -> TreeNode * {
        for (const auto &n : nodes) {
            if (n->id == id)
                return n.get();
            if (TreeNode *found = search(n->children))
                return found;
        }
        return nullptr;
    };
    return search(m_nodes);
}

void TreeMenu::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    std::function<QJsonArray(const std::vector<std::unique_ptr<TreeNode>> &)> json =
        [&](const std::vector<std::unique_ptr<TreeNode>> &nodes) {
            QJsonArray a;
            for (const auto &n : nodes) {
                // The icon is looked up on each write, so setImages() also affects nodes already
                // added; an index outside the list gives an empty text.
                QJsonObject o{{"id", n->id},
                              {"text", n->caption},
                              {"expanded", n->expanded},
                              {"icon", m_images.value(n->imageIndex)}};
                if (!n->children.empty())
                    o["nodes"] = json(n->children);
                a.append(o);
            }
            return a;
        };
    out["nodes"] = json(m_nodes);
    out["selected"] = m_selected ? m_selected->id : 0;
}

bool TreeMenu::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("click"))
        return Control::handleEvent(event);
    const QJsonObject v = event.value.toObject();
    TreeNode *node = nodeById(v.value(QLatin1String("node")).toInt(-1));
    if (!node)
        return false;
    // Only nodes whose parents are open can be reached.
    for (TreeNode *p = node->parent; p; p = p->parent)
        if (!p->expanded)
            return false;
    // Opening or closing a node records the state the page sends and ends there, without changing
    // the selection or firing clicked.
    if (v.contains(QLatin1String("expand"))) {
        node->expanded = v.value(QLatin1String("expand")).toBool();
        changed();
        return true;
    }
    // Set before the signal so the handler sees the new selection. The node is not used
    // afterwards, so a handler may call clear().
    m_selected = node;
    changed();
    m_clicked.fire();
    return true;
}

} // namespace web
