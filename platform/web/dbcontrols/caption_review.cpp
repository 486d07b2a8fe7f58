/*
 * Walks one form and returns a line of text for each caption or label that a user could misread or
 * not hear. A first walk through containers and owned components gathers the placed controls in
 * page order, the ids that labels name and the field names of bound datasets. A second pass over
 * the visible controls checks captions against those names, then inputs, then the place and target
 * of labels. The state lives in one Review built per call, and the gathering must be complete
 * before the checks begin.
 */
#include "platform/web/dbcontrols/caption_review.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/web/access_keys.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace web {

namespace {

// What the review knows of one form: its controls in page order and the names of the
// fields of every dataset it binds.
struct Review {
    const Form &form;
    const QStringList &acronyms;
    std::vector<const Control *> controls;
    std::set<int> namedByLabel; // ids of the controls a label names
    std::set<QString> fieldNames;
    QStringList findings;

    // Goes depth first, each control before its children, so an index in `controls` is a place in
    // reading order. Visibility is not asked here: a hidden label still counts as naming its
    // control.
    void place(const Container &container)
    {
        for (const Control *child : container.children()) {
            controls.push_back(child);
            if (auto *label = dynamic_cast<const Label *>(child); label && label->focusControlId())
                namedByLabel.insert(label->focusControlId());
            if (auto *inner = dynamic_cast<const Container *>(child))
                place(*inner);
        }
    }

    void addFields(const DataSource *source)
    {
        if (const data::DataSet *ds = source ? source->dataSet() : nullptr)
            for (const data::Field *f : ds->fields())
                fieldNames.insert(f->fieldName());
    }

    void addBoundSources(const base::Component &owner)
    {
        // Data sources are looked for among the owned components, at every depth, since place()
        // collects only controls.
        for (const base::Component *c : owner.components()) {
            if (auto *source = dynamic_cast<const DataSource *>(c))
                addFields(source);
            addBoundSources(*c);
        }
    }

    void add(const Control &control, const QString &problem)
    {
        findings.append(QStringLiteral("%1.%2: %3").arg(form.name(), control.name(), problem));
    }

    bool looksLikeColumn(const QString &caption) const
    {
        static const QRegularExpression columnName(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
        // Surrounding blanks and one final colon are dropped first: "CPF:" becomes "CPF", which
        // passes when it is among the acronyms. "FLG_STATUS_REQ" matches the pattern, while "NOME"
        // has no underscore and is reported only if it is exactly a field name, case included.
        QString c = caption.trimmed();
        if (c.endsWith(QLatin1Char(':')))
            c = c.chopped(1).trimmed();
        if (c.isEmpty() || acronyms.contains(c))
            return false;
        return columnName.match(c).hasMatch() || fieldNames.count(c) > 0;
    }

    void checkCaption(const Control &control, const QString &caption, const QString &what)
    {
        if (looksLikeColumn(caption))
            add(control, QStringLiteral("%1 \"%2\" is a column name").arg(what, caption.trimmed()));
    }
};

// The caption a control shows of its own, for the column-name check (a data text shows a
// value, not a caption).
QString ownCaption(const Control &c)
{
    if (auto *field = dynamic_cast<const FieldControl *>(&c))
        return field->label();
    if (dynamic_cast<const Label *>(&c) || dynamic_cast<const CheckBox *>(&c) || dynamic_cast<const RadioGroup *>(&c) ||
        dynamic_cast<const GroupBox *>(&c) || dynamic_cast<const TabSheet *>(&c))
        return c.text();
    if (dynamic_cast<const Button *>(&c))
        return plainCaption(c.text());
    // looksLikeColumn passes an empty caption, so the kinds not listed above are not reported for
    // a caption of their own.
    return {};
}

// Controls that take a value and need a name a screen reader can say.
bool isInput(const Control &c)
{
    return dynamic_cast<const Edit *>(&c) || dynamic_cast<const FieldControl *>(&c) ||
        dynamic_cast<const ItemList *>(&c) || dynamic_cast<const CheckBox *>(&c);
}

// A caption of the control itself, or its hint (which the page gives as its title).
bool namesItself(const Control &c)
{
    if (!c.hint().trimmed().isEmpty())
        return true;
    if (auto *field = dynamic_cast<const FieldControl *>(&c))
        return !field->label().trimmed().isEmpty();
    if (dynamic_cast<const CheckBox *>(&c) || dynamic_cast<const RadioGroup *>(&c))
        return !c.text().trimmed().isEmpty();
    return false;
}

} // namespace

const QStringList &captionAcronyms()
{
    static const QStringList acronyms{QStringLiteral("CPF"), QStringLiteral("CNS"), QStringLiteral("CNES"),
                                      QStringLiteral("CEP"), QStringLiteral("RG"),  QStringLiteral("UF"),
                                      QStringLiteral("ABO"), QStringLiteral("RH"),  QStringLiteral("SUS")};
    return acronyms;
}

QStringList reviewCaptions(const Form &form, const QStringList &acronyms)
{
    // The form and the acronyms are held by reference, so the Review must not outlive the
    // arguments of this call.
    Review r{form, acronyms, {}, {}, {}, {}};
    r.place(form);
    r.addBoundSources(form);
    // All field names are gathered before any check, since a caption early on the page may repeat
    // a field bound by a control further down.
    for (const Control *c : r.controls) {
        if (auto *bound = dynamic_cast<const DataBound *>(c))
            r.addFields(bound->dataSource());
        if (auto *grid = dynamic_cast<const DBGrid *>(c))
            r.addFields(grid->dataSource());
        if (auto *lookup = dynamic_cast<const DBLookupComboBox *>(c))
            r.addFields(lookup->listSource());
    }
    auto named = [&r](const Control &c) { return namesItself(c) || r.namedByLabel.count(c.id()) > 0; };
    for (const Control *c : r.controls) {
        if (!c->isVisibleInTree())
            continue;
        r.checkCaption(*c, ownCaption(*c), QStringLiteral("caption"));
        if (auto *grid = dynamic_cast<const DBGrid *>(c))
            for (const GridColumn &column : grid->shownColumns())
                if (column.visible)
                    r.checkCaption(*c, grid->columnTitle(column), QStringLiteral("column title"));
        if (isInput(*c) && !named(*c))
            r.add(*c, QStringLiteral("nothing names this input"));
        auto *label = dynamic_cast<const Label *>(c);
        // Clickable and blank labels have had their caption checked above, but are not held to
        // naming an input.
        if (!label || label->isClickable() || label->text().trimmed().isEmpty())
            continue;
        if (label->focusControlId()) {
            // Positions in `controls` decide the order below: a label at 5 that names the control
            // at 3 is reported, a label at 3 that names the control at 5 is not.
            const Control *named = form.controlById(label->focusControlId());
            if (!named)
                r.add(*c, QStringLiteral("names a control that is not on its form"));
            else if (!label->styleClasses().contains(QStringLiteral("web-sr-only")) &&
                     std::find(r.controls.begin(), r.controls.end(), named) <
                         std::find(r.controls.begin(), r.controls.end(), c))
                r.add(*c,
                      QStringLiteral("label \"%1\" stands after %2, which it names")
                          .arg(label->text().trimmed(), named->name()));
            continue;
        }
        const std::vector<Control *> &siblings = c->parent()->children();
        const auto at = std::find(siblings.begin(), siblings.end(), c);
        // end() stands for a missing neighbour: the first child looks only at the one after it,
        // the last only at the one before. In a row of edit, label, edit the left edit is tried
        // first, and the break limits a label to one such finding.
        for (auto beside : {at == siblings.begin() ? siblings.end() : at - 1, at + 1})
            if (beside != siblings.end() && isInput(**beside) && (*beside)->isVisibleInTree() && !named(**beside)) {
                r.add(*c,
                      QStringLiteral("label \"%1\" stands beside %2 but does not name it")
                          .arg(label->text().trimmed(), (*beside)->name()));
                break;
            }
    }
    return r.findings;
}

QStringList reviewOpenForms(const QStringList &acronyms)
{
    QStringList out;
    // With no current session the list stays empty.
    if (Session *session = Session::current())
        for (const Form *f : session->openForms())
            out += reviewCaptions(*f, acronyms);
    return out;
}

} // namespace web
