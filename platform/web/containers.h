#pragma once
// Containers that screens lay their controls out in: panel, group box, and the
// page control with its tab sheets. A page control shows one sheet at a time;
// a control on a sheet that is not active (or whose sheet is hidden) takes no
// events, like any hidden control.

#include "platform/web/control.h"

namespace web {

// A panel may be made collapsible: the user folds it away to the left edge, giving its
// room to what stands beside it. It then shows a header with its title and a button with
// the collapse caption; folded, only a strip with a button with the expand caption. Both
// buttons are ordinary buttons of the page, so the keyboard folds and unfolds it too.
// What lies inside a folded panel is not showing: it takes no events, as hidden controls.
class Panel : public Container {
public:
    QString kind() const override { return QStringLiteral("panel"); }

    void setCollapsible(const QString &title, const QString &collapseCaption, const QString &expandCaption);
    bool isCollapsible() const { return !m_collapseCaption.isEmpty(); }
    bool isCollapsed() const { return m_collapsed; }
    // Folds or unfolds the panel (only a collapsible one folds); runs `collapsedChanged`
    // when that changes.
    void setCollapsed(bool collapsed);
    base::Signal<> &collapsedChanged() { return m_collapsedChanged; }

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    QString m_title;
    QString m_collapseCaption;
    QString m_expandCaption;
    bool m_collapsed = false;
    base::Signal<> m_collapsedChanged;
};

// A part of a screen built as a class of its own: it owns the controls it puts
// in itself (and in its panels), wherever it is placed, so code that walks a
// frame's components finds them there.
class Frame : public Container {
public:
    QString kind() const override { return QStringLiteral("panel"); }
};

// A framed container whose text is its caption.
class GroupBox : public Container {
public:
    QString kind() const override { return QStringLiteral("group"); }
};

class TabSheet;

class PageControl : public Container {
public:
    QString kind() const override { return QStringLiteral("pages"); }

    TabSheet *addSheet(const QString &name, const QString &caption);
    std::vector<TabSheet *> sheets() const;

    TabSheet *activePage() const { return m_active; }
    // Makes `sheet` active; runs `pageChanged` when the active sheet changes.
    void setActivePage(TabSheet *sheet);
    int activePageIndex() const;

    // Hides the row of tabs; the active sheet still shows. The page then changes
    // only from code (the screen's own buttons): the browser's page change is refused.
    bool tabsVisible() const { return m_tabsVisible; }
    void setTabsVisible(bool visible);

    base::Signal<> &pageChanged() { return m_pageChanged; }

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    TabSheet *m_active = nullptr;
    bool m_tabsVisible = true;
    base::Signal<> m_pageChanged;
};

// One page of a page control; its text is the tab's caption.
class TabSheet : public Container {
public:
    QString kind() const override { return QStringLiteral("sheet"); }
    PageControl *pageControl() const;
};

} // namespace web
