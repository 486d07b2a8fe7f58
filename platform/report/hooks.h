#pragma once
// Screen code attached to a template by component name: before-print handlers (hide a band, change a
// label, load the photo of the current row) and calculation handlers of variables. Templates carry no
// handlers, so a stored layout loaded in place of the built-in one keeps the screen's hooks; a name the
// layout lacks is simply never called. Names compare exactly. Hooks belong to the screen that sets them.
// A template that prints the page count is laid out twice (the first pass counts the pages), so
// handlers run in both passes: they should work from the current row, and a variable's value starts
// afresh in each pass.
#include "platform/report/template.h"

#include <QHash>
#include <QVariant>

#include <functional>

namespace report {

// Called before a component or band is printed, each time; it may change the component (visible,
// text, picture) or, for a band, its visibility.
using BeforePrintHandler = std::function<void(Component *component, Band *band)>;
// Called when a variable prints; `value` keeps what the previous call left, so sums can run.
using CalcHandler = std::function<void(QVariant &value)>;

class Hooks {
public:
    void onBeforePrint(const QString &name, BeforePrintHandler handler)
    {
        beforePrint_.insert(name, std::move(handler));
    }
    void onCalc(const QString &name, CalcHandler handler) { calc_.insert(name, std::move(handler)); }

    const BeforePrintHandler *beforePrint(const QString &name) const
    {
        auto it = beforePrint_.constFind(name);
        return it == beforePrint_.cend() ? nullptr : &it.value();
    }
    const CalcHandler *calc(const QString &name) const
    {
        auto it = calc_.constFind(name);
        return it == calc_.cend() ? nullptr : &it.value();
    }

private:
    QHash<QString, BeforePrintHandler> beforePrint_;
    QHash<QString, CalcHandler> calc_;
};

} // namespace report
