/*
 * Walks the main pipeline once and turns the template's bands into pages. Components are first
 * bound to fields, fonts, hooks and accumulators; then each row opens and closes groups, feeds the
 * calcs and emits its detail band. A band is built by the item builder and placed by the
 * paginator, which calls back for page headers and footers, so these read whatever row the section
 * state points to at that moment. Sub-reports run through the same section code, shifted to the
 * right. A second part searches a template for components that print the page count.
 */
#include "platform/report/layout.h"

#include "platform/report/error.h"
#include "platform/report/item_builder.h"
#include "platform/report/paginator.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace report {

namespace {

// Running totals of one calc component. All of them are kept whatever the calc kind, and
// calcText() picks the one to print.
struct Accumulator {
    const Component *component;
    int resetGroup; // -1: never (whole report)
    double sum = 0;
    double min = 0, max = 0;
    qint64 count = 0;
};

// What a component needs at print time, resolved once per print.
struct Prepared {
    Pipeline *pipeline = nullptr;
    int field = -1;
    bool mainRow = false; // read from the section's row snapshot (footers see the previous row)
    int font = 0;
    int accumulator = -1;
    const BeforePrintHandler *beforePrint = nullptr;
    const CalcHandler *calc = nullptr;
    QVariant variable; // value a calc handler keeps between calls
    ComponentCache cache;
};

// The state of one run of a section. `row` is only a pointer: it moves between the empty row, the
// rows held by runSection() and lastRow, and must be set again whenever the row behind it is moved
// away.
struct SectionState {
    const Section *section = nullptr;
    Pipeline *pipeline = nullptr;
    const QVariantList *row = nullptr;
    QVariantList lastRow; // what the summary and the last page footer read once the rows are done
    std::vector<Accumulator> accumulators;
};

QString numberText(double v, const QString &format, const text::FormatSettings &fs)
{
    if (!format.isEmpty())
        return text::formatNumber(v, format, fs);
    return text::formatValue(QVariant(v), {}, fs);
}

// Goes by the stored type, not the content: the text "12" is not numeric, and neither is a bool.
bool isNumeric(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// One layout pass. Accumulators, variables, caches and warnings live here or in the section
// states, so an engine is used for a single run().
class Engine {
public:
    Engine(Template &tmpl, const PipelineRegistry &pipelines, const Hooks &hooks, const LayoutOptions &options,
           QPaintDevice *device)
        : tmpl_(tmpl), pipelines_(pipelines), hooks_(hooks), options_(options),
          builder_(device, options.formats, options.printTime)
    {
    }

    LayoutResult run(const PageSink &sink)
    {
        // Preparation comes first because it fills used_, which the bracket then walks, and
        // because a binding error should surface before any pipeline has been told that a print
        // begins.
        SectionState main = prepareSection(tmpl_.body);
        const PrintBracket bracket(used_);
        main.pipeline->first();
        if (main.pipeline->eof() && tmpl_.noData == NoDataBehaviour::Nothing)
            throw NoDataError(QStringLiteral("Não há dados para impressão."));

        const Section &s = tmpl_.body;
        // The callbacks hold `main` by reference, so it must outlive the paginator. A footer that
        // is hidden at this point reserves no height.
        Paginator pager(
            tmpl_.page, s.columns, s.pageFooter.visible ? s.pageFooter.height : 0,
            [&] { return build(s.pageHeader, main); }, [&] { return build(s.pageFooter, main); },
            [&](Page &&page, int number) { sink(std::move(page), number, builder_.fonts()); });
        pager_ = &pager;
        runSection(main, 0, true);
        LayoutResult result;
        // The warnings are copied after finish(), so those from a band built while closing the
        // last page are included.
        result.pageCount = pager.finish();
        result.warnings = builder_.warnings();
        return result;
    }

private:
    // Tells the pipelines a pass begins and, however it ends, that it is over.
    struct PrintBracket {
        explicit PrintBracket(const std::vector<Pipeline *> &pipelines) : pipelines_(pipelines)
        {
            for (Pipeline *p : pipelines_)
                p->beginPrint();
        }
        ~PrintBracket()
        {
            for (Pipeline *p : pipelines_)
                try {
                    // An exception leaving a destructor would end the program, and the remaining
                    // pipelines would not get their endPrint().
                    p->endPrint();
                } catch (...) {
                    // The print's own outcome matters more than a cursor that could not go back.
                }
        }
        const std::vector<Pipeline *> &pipelines_;
    };

    void use(Pipeline *p)
    {
        // Many components share a pipeline, yet it must get one beginPrint() and one endPrint(),
        // so it is listed once.
        if (std::find(used_.begin(), used_.end(), p) == used_.end())
            used_.push_back(p);
    }

    // ---- preparation -------------------------------------------------------------------------

    SectionState prepareSection(const Section &s)
    {
        SectionState st;
        st.section = &s;
        st.pipeline = &pipelines_.get(s.pipeline);
        use(st.pipeline);
        // Until a row is read, fields of the section's own pipeline come out null instead of
        // through a null pointer.
        st.row = &emptyRow_;
        for (std::size_t g = 0; g < s.groups.size(); ++g) {
            if (st.pipeline->fieldIndex(s.groups[g].breakField) < 0)
                throw BindingError(QStringLiteral("Campo \"%1\" do grupo \"%2\" não encontrado no pipeline \"%3\".")
                                       .arg(s.groups[g].breakField, s.groups[g].name, s.pipeline));
            // The group's index goes along so that a calc in its header or footer restarts with
            // that group by default.
            prepareBand(s.groups[g].header, st, int(g));
            prepareBand(s.groups[g].footer, st, int(g));
        }
        for (const Band *b : {&s.pageHeader, &s.title, &s.detail, &s.summary, &s.pageFooter})
            prepareBand(*b, st, -1);
        return st;
    }

    void prepareBand(const Band &band, SectionState &st, int group)
    {
        for (const auto &c : band.components)
            prepareComponent(*c, st, group);
    }

    void prepareComponent(const Component &c, SectionState &st, int group)
    {
        // Keyed by address, so the template's components must stay where they are during the
        // print. A sub-report is prepared again for each run: bindings are overwritten, but its
        // variables and picture cache carry on.
        Prepared &p = prepared_[&c];
        p.font = builder_.fontIndex(c.font);
        p.beforePrint = c.name.isEmpty() ? nullptr : hooks_.beforePrint(c.name);
        p.calc = c.name.isEmpty() ? nullptr : hooks_.calc(c.name);
        // A calc without a field is let through unbound, since counting rows needs none;
        // accumulate() refuses the other kinds.
        if (c.isDataAware() && !(c.kind == ComponentKind::DataCalc && c.field.isEmpty())) {
            const QString name = c.pipeline.isEmpty() ? st.section->pipeline : c.pipeline;
            p.pipeline = &pipelines_.get(name);
            use(p.pipeline);
            p.field = p.pipeline->fieldIndex(c.field);
            if (p.field < 0)
                throw BindingError(QStringLiteral("Campo \"%1\" não encontrado no pipeline \"%2\" (componente \"%3\").")
                                       .arg(c.field, name, c.name));
            p.mainRow = p.pipeline == st.pipeline;
        }
        if (c.kind == ComponentKind::DataCalc) {
            // A reset group named by the component wins over the group whose band holds it. A name
            // that matches no group gives -1, a total over the whole section.
            int reset = group;
            if (!c.resetGroup.isEmpty()) {
                const auto &groups = st.section->groups;
                auto it =
                    std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.name == c.resetGroup; });
                reset = it == groups.end() ? -1 : int(it - groups.begin());
            }
            // An index is stored, not a pointer, because the vector still grows while other
            // components are prepared.
            p.accumulator = int(st.accumulators.size());
            st.accumulators.push_back({&c, reset});
        }
        for (const auto &child : c.children)
            prepareComponent(*child, st, group);
        // The state is thrown away, but this step also lists the sub-report's pipelines in used_,
        // so the bracket covers them, nested ones included.
        if (c.subReport)
            prepareSection(*c.subReport); // its bindings fail now, before any page is painted
    }

    // ---- data --------------------------------------------------------------------------------

    QVariant value(const Prepared &p, const SectionState &st) const
    {
        // The section's own pipeline is read from the stored row, since its cursor may already be
        // further on. Other pipelines are read at their current position.
        if (p.mainRow)
            return p.field < st.row->size() ? st.row->at(p.field) : QVariant();
        return p.pipeline->value(p.field);
    }

    // Copies every field, so a row can still be printed after the cursor has left it.
    static QVariantList snapshot(const Pipeline &p)
    {
        QVariantList row;
        const int n = p.fieldCount();
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(p.value(i));
        return row;
    }

    void accumulate(SectionState &st)
    {
        for (Accumulator &a : st.accumulators) {
            const Component &c = *a.component;
            // Count takes every row, even those whose field is null.
            if (c.calc == CalcKind::Count) {
                ++a.count;
                continue;
            }
            const Prepared &p = prepared_[&c];
            if (p.field < 0)
                throw DataError(QStringLiteral("O cálculo \"%1\" precisa de um campo.").arg(c.name));
            const QVariant v = value(p, st);
            // Nulls are skipped without counting, so 10, null and 20 average 15, not 10.
            if (v.isNull() || !v.isValid())
                continue;
            if (!isNumeric(v))
                throw DataError(
                    QStringLiteral("O campo \"%1\" não é numérico e não pode ser somado (componente \"%2\").")
                        .arg(c.field, c.name));
            const double d = v.toDouble();
            // The first value seeds both limits; starting from 0 would make the minimum of 5 and 8
            // come out as 0.
            a.min = a.count == 0 ? d : std::min(a.min, d);
            a.max = a.count == 0 ? d : std::max(a.max, d);
            a.sum += d;
            ++a.count;
        }
    }

    static void resetFrom(SectionState &st, int group)
    {
        for (Accumulator &a : st.accumulators)
            if (a.resetGroup >= group) {
                a.sum = a.min = a.max = 0;
                a.count = 0;
            }
    }

    // ---- sections ----------------------------------------------------------------------------

    void runSection(SectionState &st, double dx, bool isMain)
    {
        const Section &s = *st.section;
        Pipeline &pipe = *st.pipeline;
        QVariantList current, previous;
        pipe.first();
        // Title and the first page header read the first row, as the detail band will.
        if (!pipe.eof()) {
            current = snapshot(pipe);
            st.row = &current;
        }
        emitBand(s.title, st, dx, false);
        // A sub-report prints its page header once, under its title; the main section's page
        // header is left to the paginator.
        if (!isMain)
            emitBand(s.pageHeader, st, dx, false);

        const std::size_t groupCount = s.groups.size();
        std::vector<int> breakFields;
        for (const Group &g : s.groups)
            breakFields.push_back(pipe.fieldIndex(g.breakField));
        bool firstRow = true;
        const bool columnar = isMain && s.columns.count > 1;

        while (!pipe.eof()) {
            current = snapshot(pipe);
            // breakAt is the outermost group to open. The first row opens all of them, and
            // groupCount means no group changed.
            std::size_t breakAt = firstRow ? 0 : groupCount;
            // Groups are compared from the outside in, and the first change also breaks everything
            // inside it. Grouped by city and client, the rows (A,1), (A,2), (B,2) break at 1 and
            // then at 0, so client 2 starts a new group under city B.
            for (std::size_t g = 0; !firstRow && g < groupCount; ++g)
                if (current.value(breakFields[g]) != previous.value(breakFields[g])) {
                    breakAt = g;
                    break;
                }
            if (!firstRow && breakAt < groupCount) {
                // Footers belong to the group that just ended and must show its last row, not the
                // one that caused the break.
                st.row = &previous;
                closeGroups(st, breakAt, dx);
            }
            st.row = &current;
            for (std::size_t g = breakAt; g < groupCount; ++g) {
                const Group &group = s.groups[g];
                // Restarting waits until the footers have printed the old totals.
                resetFrom(st, int(g));
                // The first row never forces a page, which would leave an empty one ahead of it,
                // and groups of sub-reports do not break pages.
                if (group.newPage && !firstRow && isMain)
                    pager_->breakPage();
                // closeGroups() ends the keep after the footer. Each group opened here is closed
                // there, on a break or after the last row, so the calls stay paired.
                if (group.keepTogether)
                    pager_->beginKeep();
                emitBand(group.header, st, dx, false);
            }
            // Adding before the detail band makes a calc printed there include its own row, a
            // running total. The group header was emitted earlier and sees the totals still empty.
            accumulate(st);
            emitBand(s.detail, st, dx, columnar);
            previous = std::move(current);
            // `current` has just been emptied by the move, so the pointer must follow the values.
            st.row = &previous;
            pipe.next();
            firstRow = false;
        }
        // With no rows no group was opened, so there are no footers; title and summary are still
        // emitted.
        if (!firstRow)
            closeGroups(st, 0, dx);
        // `previous` dies with this call, while the last page footer is built later from the same
        // state, so the row moves into the state.
        st.lastRow = std::move(previous);
        st.row = &st.lastRow;
        emitBand(s.summary, st, dx, false);
    }

    void closeGroups(SectionState &st, std::size_t from, double dx)
    {
        const auto &groups = st.section->groups;
        // Closes from the innermost outwards: with three groups and `from` 1 it handles 2, then 1.
        // Testing before the decrement lets the unsigned index stop correctly at 0.
        for (std::size_t g = groups.size(); g-- > from;) {
            emitBand(groups[g].footer, st, dx, false);
            if (groups[g].keepTogether)
                pager_->endKeep();
        }
    }

    void emitBand(const Band &band, SectionState &st, double dx, bool columnar)
    {
        std::vector<const Component *> subReports;
        // The band is placed before its sub-reports run, so their bands follow it on the page.
        if (auto inst = build(band, st, &subReports))
            pager_->place(std::move(*inst), columnar, dx);
        for (const Component *c : subReports) {
            // A new state per run makes the sub-report's calcs start from zero for each parent
            // row. Offsets add up: at 20 mm inside a section shifted by 10 it starts at 30.
            SectionState sub = prepareSection(*c->subReport);
            runSection(sub, dx + c->rect.left(), false);
        }
    }

    // ---- bands -------------------------------------------------------------------------------

    std::optional<BandInstance> build(const Band &constBand, SectionState &st,
                                      std::vector<const Component *> *subReports = nullptr)
    {
        // Hooks may change the template in place, hence the cast. What they set stays for later
        // rows, so a handler that hides a band must also show it again.
        auto &band = const_cast<Band &>(constBand);
        // The hook runs before the visibility test, so it can also bring back a hidden band.
        if (!band.name.isEmpty())
            if (const BeforePrintHandler *h = hooks_.beforePrint(band.name))
                (*h)(nullptr, &band);
        if (!band.visible || band.isEmpty())
            return std::nullopt;
        BandInstance inst;
        inst.height = band.height;
        std::vector<Piece> pieces;
        for (const auto &c : band.components)
            buildComponent(*c, st, pieces, subReports);
        // A stretched component pushes down whatever starts below its designed bottom.
        double bandGrowth = 0;
        std::vector<DrawItem> &items = builder_.items();
        // A memo designed to end at 10 mm that grows by 6 moves a label starting at 12 down to 18.
        // A label beside the memo starts above that bottom and stays. The band becomes 6 mm
        // taller.
        for (const Piece &p : pieces) {
            double dy = 0;
            for (const Piece &q : pieces)
                if (q.growth > 0 && q.bottom <= p.top + 0.001)
                    dy = std::max(dy, q.growth);
            for (std::size_t i = p.first; i < p.last; ++i)
                items[i].rect.translate(0, dy);
            bandGrowth = std::max(bandGrowth, dy + p.growth);
        }
        inst.height += bandGrowth;
        inst.items.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        // The list is shared by all bands and must be empty before the next build, which may be a
        // page header requested while this band is being placed.
        items.clear();
        return inst;
    }

    // The designed extent and growth of one printed component, with a half-open range of its
    // items. Indexes are used because the item list may reallocate while the band is built.
    struct Piece {
        double top, bottom, growth;
        std::size_t first, last; // range in the builder's items
    };

    void buildComponent(const Component &constC, SectionState &st, std::vector<Piece> &pieces,
                        std::vector<const Component *> *subReports)
    {
        auto &c = const_cast<Component &>(constC);
        Prepared &p = prepared_[&c];
        // Runs before the visibility test and before any property is read, so changes to text,
        // picture or visibility count for this very print.
        if (p.beforePrint)
            (*p.beforePrint)(&c, nullptr);
        if (!c.visible)
            return;
        const std::size_t first = builder_.items().size();
        double growth = 0;
        const QRectF &r = c.rect;
        switch (c.kind) {
        case ComponentKind::Label: builder_.text(c, p.font, c.text); break;
        case ComponentKind::DataText:
            builder_.text(c, p.font, text::formatValue(value(p, st), c.displayFormat, options_.formats));
            break;
        case ComponentKind::Memo: growth = builder_.memo(c, p.font, c.text); break;
        case ComponentKind::DataMemo: growth = builder_.memo(c, p.font, value(p, st).toString()); break;
        case ComponentKind::Image: builder_.image(c, p.cache, c.imageData); break;
        case ComponentKind::DataImage: builder_.image(c, p.cache, value(p, st).toByteArray()); break;
        case ComponentKind::Line: builder_.line(c); break;
        case ComponentKind::Shape: builder_.shape(c); break;
        // A region draws nothing itself. Its children add their own pieces to the band's list, so
        // each moves or stretches separately.
        case ComponentKind::Region:
            for (const auto &child : c.children)
                buildComponent(*child, st, pieces, subReports);
            return;
        case ComponentKind::SystemVariable: builder_.systemValue(c, p.font); break;
        case ComponentKind::Variable:
            // The handler changes the value kept from the last time; without a handler the
            // variable stays null and prints as empty text.
            if (p.calc)
                (*p.calc)(p.variable);
            builder_.text(c, p.font, text::formatValue(p.variable, c.displayFormat, options_.formats));
            break;
        case ComponentKind::DataCalc: builder_.text(c, p.font, calcText(c, st.accumulators[p.accumulator])); break;
        case ComponentKind::BarCode:
            builder_.barCode(c, p.font, p.cache,
                             p.field >= 0 ? text::formatValue(value(p, st), c.displayFormat, options_.formats)
                                          : c.text);
            break;
        case ComponentKind::SubReport:
            // Only collected here, as emitBand() runs them after the band is placed. Page headers
            // and footers pass no list, so sub-reports in them are not run.
            if (subReports && c.subReport)
                subReports->push_back(&c);
            return;
        }
        pieces.push_back({r.top(), r.bottom(), growth, first, builder_.items().size()});
    }

    QString calcText(const Component &c, const Accumulator &a) const
    {
        switch (c.calc) {
        case CalcKind::Count: return numberText(double(a.count), c.displayFormat, options_.formats);
        case CalcKind::Sum: return numberText(a.sum, c.displayFormat, options_.formats);
        // Without any value there is no minimum, maximum or average, so these print empty, while a
        // sum or count prints zero. The test also prevents dividing by zero.
        case CalcKind::Min: return a.count ? numberText(a.min, c.displayFormat, options_.formats) : QString();
        case CalcKind::Max: return a.count ? numberText(a.max, c.displayFormat, options_.formats) : QString();
        case CalcKind::Average:
            return a.count ? numberText(a.sum / double(a.count), c.displayFormat, options_.formats) : QString();
        }
        return {};
    }

    const Template &tmpl_;
    const PipelineRegistry &pipelines_;
    const Hooks &hooks_;
    const LayoutOptions &options_;

    // Points to a local of run() and is valid only while that runs.
    Paginator *pager_ = nullptr;
    std::vector<Pipeline *> used_;
    std::unordered_map<const Component *, Prepared> prepared_;
    ItemBuilder builder_;
    const QVariantList emptyRow_;
};

} // namespace

LayoutResult layOut(Template &tmpl, const PipelineRegistry &pipelines, const Hooks &hooks, const LayoutOptions &options,
                    QPaintDevice *metricsDevice, const PageSink &sink)
{
    // A new engine for each call means that a second pass inherits no totals, variables or
    // warnings from the first, though changes that hooks made to the template remain.
    return Engine(tmpl, pipelines, hooks, options, metricsDevice).run(sink);
}

namespace {

// Declared ahead because the two functions call each other: sections hold components, and
// components hold sub-report sections.
bool componentsPrintPageCount(const std::vector<std::unique_ptr<Component>> &list);

bool sectionPrintsPageCount(const Section &s)
{
    auto band = [](const Band &b) { return componentsPrintPageCount(b.components); };
    if (band(s.pageHeader) || band(s.title) || band(s.detail) || band(s.summary) || band(s.pageFooter))
        return true;
    return std::any_of(s.groups.begin(), s.groups.end(),
                       [&](const Group &g) { return band(g.header) || band(g.footer); });
}

bool componentsPrintPageCount(const std::vector<std::unique_ptr<Component>> &list)
{
    return std::any_of(list.begin(), list.end(), [](const auto &c) {
        // A custom format counts as well when it contains {pages}. Visibility is not considered,
        // as a hook may show a hidden component during the print.
        if (c->kind == ComponentKind::SystemVariable &&
            (c->systemValue == SystemValue::PageCount || c->systemValue == SystemValue::PageNofM ||
             c->displayFormat.contains(QLatin1String("{pages}"))))
            return true;
        return componentsPrintPageCount(c->children) || (c->subReport && sectionPrintsPageCount(*c->subReport));
    });
}

} // namespace

bool printsPageCount(const Template &tmpl)
{
    return sectionPrintsPageCount(tmpl.body);
}

} // namespace report
