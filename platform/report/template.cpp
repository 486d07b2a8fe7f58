#include "platform/report/template.h"

#include <functional>

namespace report {

QSizeF PageSetup::sizeMm() const
{
    QSizeF size;
    switch (paper) {
    case Paper::A4: size = {210, 297}; break;
    case Paper::Letter: size = {215.9, 279.4}; break;
    case Paper::Legal: size = {215.9, 355.6}; break;
    }
    return orientation == Orientation::Landscape ? size.transposed() : size;
}

bool Component::isDataAware() const
{
    switch (kind) {
    case ComponentKind::DataText:
    case ComponentKind::DataMemo:
    case ComponentKind::DataImage:
    case ComponentKind::DataCalc: return true;
    case ComponentKind::BarCode: return !field.isEmpty();
    default: return false;
    }
}

namespace {

// Visits bands and components in template order; the visitor answers true to stop.
bool walkSection(const Section &s, const std::function<bool(Band &)> &onBand,
                 const std::function<bool(Component &)> &onComponent);

bool walkComponents(const std::vector<std::unique_ptr<Component>> &list, const std::function<bool(Band &)> &onBand,
                    const std::function<bool(Component &)> &onComponent)
{
    for (const auto &c : list) {
        if (onComponent(*c))
            return true;
        if (walkComponents(c->children, onBand, onComponent))
            return true;
        if (c->subReport && walkSection(*c->subReport, onBand, onComponent))
            return true;
    }
    return false;
}

bool walkBand(Band &b, const std::function<bool(Band &)> &onBand, const std::function<bool(Component &)> &onComponent)
{
    return onBand(b) || walkComponents(b.components, onBand, onComponent);
}

bool walkSection(const Section &constSection, const std::function<bool(Band &)> &onBand,
                 const std::function<bool(Component &)> &onComponent)
{
    auto &s = const_cast<Section &>(constSection);
    if (walkBand(s.pageHeader, onBand, onComponent) || walkBand(s.title, onBand, onComponent))
        return true;
    for (Group &g : s.groups)
        if (walkBand(g.header, onBand, onComponent))
            return true;
    if (walkBand(s.detail, onBand, onComponent))
        return true;
    for (auto it = s.groups.rbegin(); it != s.groups.rend(); ++it)
        if (walkBand(it->footer, onBand, onComponent))
            return true;
    return walkBand(s.summary, onBand, onComponent) || walkBand(s.pageFooter, onBand, onComponent);
}

} // namespace

Component *Template::findComponent(const QString &wanted) const
{
    Component *found = nullptr;
    walkSection(
        body, [](Band &) { return false; },
        [&](Component &c) {
            if (c.name == wanted)
                found = &c;
            return found != nullptr;
        });
    return found;
}

Band *Template::findBand(const QString &wanted) const
{
    Band *found = nullptr;
    walkSection(
        body,
        [&](Band &b) {
            if (!b.name.isEmpty() && b.name == wanted)
                found = &b;
            return found != nullptr;
        },
        [](Component &) { return false; });
    return found;
}

QStringList Template::pipelineNames() const
{
    QStringList names;
    auto add = [&](const QString &name) {
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    add(body.pipeline);
    walkSection(
        body, [](Band &) { return false; },
        [&](Component &c) {
            add(c.pipeline);
            if (c.subReport)
                add(c.subReport->pipeline);
            return false;
        });
    return names;
}

} // namespace report
