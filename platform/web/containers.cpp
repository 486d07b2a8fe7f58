/*
 * Keeps the state of folding panels and tabbed pages on the server and accepts the browser's
 * requests to change it. An event is checked in handleEvent and then goes through the same setter
 * that code uses, which ignores a call that changes nothing, marks the control changed and fires
 * its signal last. Handlers therefore already see the new state. Event types not dealt with here
 * go on to Container.
 */
#include "platform/web/containers.h"

#include "platform/web/protocol.h"

namespace web {

void Panel::setCollapsible(const QString &title, const QString &collapseCaption, const QString &expandCaption)
{
    m_title = title;
    m_collapseCaption = collapseCaption;
    m_expandCaption = expandCaption;
    // The captions have to be stored first, because isCollapsible reads the collapse caption. An
    // empty one unfolds a folded panel, which could not be unfolded from the page any more.
    if (!isCollapsible())
        setCollapsed(false);
    changed();
}

void Panel::setCollapsed(bool collapsed)
{
    collapsed = collapsed && isCollapsible();
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    changed();
    m_collapsedChanged.fire();
}

void Panel::writeProperties(QJsonObject &out) const
{
    Container::writeProperties(out);
    if (!isCollapsible())
        return;
    out["title"] = m_title;
    out["collapseCaption"] = m_collapseCaption;
    out["expandCaption"] = m_expandCaption;
    out["collapsed"] = m_collapsed;
}

bool Panel::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("collapse"))
        return Container::handleEvent(event);
    // A value that is no boolean is refused; toBool would read it as false and unfold the panel.
    if (!isCollapsible() || !event.value.isBool())
        return false;
    setCollapsed(event.value.toBool());
    return true;
}

TabSheet *PageControl::addSheet(const QString &name, const QString &caption)
{
    auto *sheet = add<TabSheet>(name);
    sheet->setText(caption);
    // The first sheet becomes active directly, so pageChanged does not run for it.
    if (!m_active)
        m_active = sheet;
    return sheet;
}

std::vector<TabSheet *> PageControl::sheets() const
{
    std::vector<TabSheet *> out;
    for (Control *c : children())
        if (auto *sheet = dynamic_cast<TabSheet *>(c))
            out.push_back(sheet);
    return out;
}

void PageControl::setActivePage(TabSheet *sheet)
{
    // A sheet of another page control is ignored, while nullptr is accepted and leaves no page
    // active.
    if (sheet == m_active || (sheet && sheet->parent() != this))
        return;
    m_active = sheet;
    changed();
    m_pageChanged.fire();
}

int PageControl::activePageIndex() const
{
    const auto all = sheets();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == m_active)
            return int(i);
    return -1;
}

void PageControl::setTabsVisible(bool visible)
{
    if (m_tabsVisible == visible)
        return;
    m_tabsVisible = visible;
    changed();
}

void PageControl::writeProperties(QJsonObject &out) const
{
    Container::writeProperties(out);
    // Control ids start at 1, so 0 can tell the page that no sheet is active.
    out["active"] = m_active ? m_active->id() : 0;
    out["tabs"] = m_tabsVisible;
}

bool PageControl::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("select"))
        return Container::handleEvent(event);
    if (!m_tabsVisible)
        return false;
    const auto all = sheets();
    // A value that is no number becomes -1 and fails the range check. The sheet's own flags are
    // tested rather than isShowing(), which is false for every sheet that is not yet active.
    const int index = event.value.toInt(-1);
    if (index < 0 || index >= int(all.size()) || !all[index]->isVisible() || !all[index]->isEnabled())
        return false;
    setActivePage(all[index]);
    return true;
}

PageControl *TabSheet::pageControl() const
{
    return dynamic_cast<PageControl *>(parent());
}

} // namespace web
