#include "platform/report/layout.h"

#include "platform/report/error.h"
#include "platform/report/fonts.h"
#include "platform/report/paginator.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace report {

namespace {

struct FontInfo {
    Font key;
    QFontMetricsF metrics;
    double ascent;      // mm
    double lineHeight;  // mm
    // Advances of Latin-1 characters in mm, measured on first use. Kerning is off, so a text's width
    // is the sum of its characters' advances: measuring every printed text stays cheap.
    mutable std::array<double, 256> latin1{};

    double width(const QString& text, double mmPerUnit) const
    {
        double w = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= 256 || ch.isSurrogate())
                return metrics.horizontalAdvance(text) * mmPerUnit;
            if (latin1[u] == 0)
                latin1[u] = metrics.horizontalAdvance(ch) * mmPerUnit + 1e-12;
            w += latin1[u];
        }
        return w;
    }
};

struct Accumulator {
    const Component* component;
    int resetGroup;  // -1: never (whole report)
    double sum = 0;
    double min = 0, max = 0;
    qint64 count = 0;
};

// What a component needs at print time, resolved once per print.
struct Prepared {
    Pipeline* pipeline = nullptr;
    int field = -1;
    bool mainRow = false;  // read from the section's row snapshot (footers see the previous row)
    int font = 0;
    int accumulator = -1;
    const BeforePrintHandler* beforePrint = nullptr;
    const CalcHandler* calc = nullptr;
    QVariant variable;              // value a calc handler keeps between calls
    QByteArray lastImageData;       // last decoded picture, so a header logo is decoded once
    QImage lastImage;
    QString lastBarText;
    std::shared_ptr<const BarPattern> lastBars;
    bool warned = false;
};

struct SectionState {
    const Section* section = nullptr;
    Pipeline* pipeline = nullptr;
    const QVariantList* row = nullptr;
    QVariantList lastRow;  // what the summary and the last page footer read once the rows are done
    std::vector<Accumulator> accumulators;
};

QString numberText(double v, const QString& format, const FormatSettings& fs)
{
    if (!format.isEmpty())
        return formatNumber(v, format, fs);
    return formatValue(QVariant(v), {}, fs);
}

bool isNumeric(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

class Engine {
public:
    Engine(Template& tmpl, const PipelineRegistry& pipelines, const Hooks& hooks,
           const LayoutOptions& options, QPaintDevice* device)
        : tmpl_(tmpl), pipelines_(pipelines), hooks_(hooks), options_(options), device_(device),
          mmPerUnit_(25.4 / device->logicalDpiX())
    {
    }

    LayoutResult run(const PageSink& sink)
    {
        SectionState main = prepareSection(tmpl_.body);
        const PrintBracket bracket(used_);
        main.pipeline->first();
        if (main.pipeline->eof() && tmpl_.noData == NoDataBehaviour::Nothing)
            throw NoDataError(QStringLiteral("Não há dados para impressão."));

        const Section& s = tmpl_.body;
        Paginator pager(tmpl_.page, s.columns, s.pageFooter.visible ? s.pageFooter.height : 0,
                        [&] { return build(s.pageHeader, main); },
                        [&] { return build(s.pageFooter, main); },
                        [&](Page&& page, int number) { sink(std::move(page), number, qfonts_); });
        pager_ = &pager;
        runSection(main, 0, true);
        LayoutResult result;
        result.pageCount = pager.finish();
        result.warnings = warnings_;
        return result;
    }

private:
    // Tells the pipelines a pass begins and, however it ends, that it is over.
    struct PrintBracket {
        explicit PrintBracket(const std::vector<Pipeline*>& pipelines) : pipelines_(pipelines)
        {
            for (Pipeline* p : pipelines_)
                p->beginPrint();
        }
        ~PrintBracket()
        {
            for (Pipeline* p : pipelines_)
                try {
                    p->endPrint();
                } catch (...) {
                    // The print's own outcome matters more than a cursor that could not go back.
                }
        }
        const std::vector<Pipeline*>& pipelines_;
    };

    void use(Pipeline* p)
    {
        if (std::find(used_.begin(), used_.end(), p) == used_.end())
            used_.push_back(p);
    }

    // ---- preparation -------------------------------------------------------------------------

    SectionState prepareSection(const Section& s)
    {
        SectionState st;
        st.section = &s;
        st.pipeline = &pipelines_.get(s.pipeline);
        use(st.pipeline);
        st.row = &emptyRow_;
        for (std::size_t g = 0; g < s.groups.size(); ++g) {
            if (st.pipeline->fieldIndex(s.groups[g].breakField) < 0)
                throw BindingError(QStringLiteral("Campo \"%1\" do grupo \"%2\" não encontrado no pipeline \"%3\".")
                                       .arg(s.groups[g].breakField, s.groups[g].name, s.pipeline));
            prepareBand(s.groups[g].header, st, int(g));
            prepareBand(s.groups[g].footer, st, int(g));
        }
        for (const Band* b : {&s.pageHeader, &s.title, &s.detail, &s.summary, &s.pageFooter})
            prepareBand(*b, st, -1);
        return st;
    }

    void prepareBand(const Band& band, SectionState& st, int group)
    {
        for (const auto& c : band.components)
            prepareComponent(*c, st, group);
    }

    void prepareComponent(const Component& c, SectionState& st, int group)
    {
        Prepared& p = prepared_[&c];
        p.font = fontIndex(c.font);
        p.beforePrint = c.name.isEmpty() ? nullptr : hooks_.beforePrint(c.name);
        p.calc = c.name.isEmpty() ? nullptr : hooks_.calc(c.name);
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
            int reset = group;
            if (!c.resetGroup.isEmpty()) {
                const auto& groups = st.section->groups;
                auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.name == c.resetGroup; });
                reset = it == groups.end() ? -1 : int(it - groups.begin());
            }
            p.accumulator = int(st.accumulators.size());
            st.accumulators.push_back({&c, reset});
        }
        for (const auto& child : c.children)
            prepareComponent(*child, st, group);
        if (c.subReport)
            prepareSection(*c.subReport);  // its bindings fail now, before any page is painted
    }

    int fontIndex(const Font& f)
    {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i].key == f)
                return int(i);
        qfonts_.push_back(resolveFont(f));
        QFontMetricsF m(qfonts_.back(), device_);
        fonts_.push_back({f, m, m.ascent() * mmPerUnit_, m.lineSpacing() * mmPerUnit_});
        return int(fonts_.size() - 1);
    }

    // ---- data --------------------------------------------------------------------------------

    QVariant value(const Prepared& p, const SectionState& st) const
    {
        if (p.mainRow)
            return p.field < st.row->size() ? st.row->at(p.field) : QVariant();
        return p.pipeline->value(p.field);
    }

    static QVariantList snapshot(const Pipeline& p)
    {
        QVariantList row;
        const int n = p.fieldCount();
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(p.value(i));
        return row;
    }

    void accumulate(SectionState& st)
    {
        for (Accumulator& a : st.accumulators) {
            const Component& c = *a.component;
            if (c.calc == CalcKind::Count) {
                ++a.count;
                continue;
            }
            const Prepared& p = prepared_[&c];
            if (p.field < 0)
                throw DataError(QStringLiteral("O cálculo \"%1\" precisa de um campo.").arg(c.name));
            const QVariant v = value(p, st);
            if (v.isNull() || !v.isValid())
                continue;
            if (!isNumeric(v))
                throw DataError(QStringLiteral("O campo \"%1\" não é numérico e não pode ser somado (componente \"%2\").")
                                    .arg(c.field, c.name));
            const double d = v.toDouble();
            a.min = a.count == 0 ? d : std::min(a.min, d);
            a.max = a.count == 0 ? d : std::max(a.max, d);
            a.sum += d;
            ++a.count;
        }
    }

    static void resetFrom(SectionState& st, int group)
    {
        for (Accumulator& a : st.accumulators)
            if (a.resetGroup >= group) {
                a.sum = a.min = a.max = 0;
                a.count = 0;
            }
    }

    // ---- sections ----------------------------------------------------------------------------

    void runSection(SectionState& st, double dx, bool isMain)
    {
        const Section& s = *st.section;
        Pipeline& pipe = *st.pipeline;
        QVariantList current, previous;
        pipe.first();
        // Title and the first page header read the first row, as the detail band will.
        if (!pipe.eof()) {
            current = snapshot(pipe);
            st.row = &current;
        }
        emitBand(s.title, st, dx, false);
        if (!isMain)
            emitBand(s.pageHeader, st, dx, false);

        const std::size_t groupCount = s.groups.size();
        std::vector<int> breakFields;
        for (const Group& g : s.groups)
            breakFields.push_back(pipe.fieldIndex(g.breakField));
        bool firstRow = true;
        const bool columnar = isMain && s.columns.count > 1;

        while (!pipe.eof()) {
            current = snapshot(pipe);
            std::size_t breakAt = firstRow ? 0 : groupCount;
            for (std::size_t g = 0; !firstRow && g < groupCount; ++g)
                if (current.value(breakFields[g]) != previous.value(breakFields[g])) {
                    breakAt = g;
                    break;
                }
            if (!firstRow && breakAt < groupCount) {
                st.row = &previous;
                closeGroups(st, breakAt, dx);
            }
            st.row = &current;
            for (std::size_t g = breakAt; g < groupCount; ++g) {
                const Group& group = s.groups[g];
                resetFrom(st, int(g));
                if (group.newPage && !firstRow && isMain)
                    pager_->breakPage();
                if (group.keepTogether)
                    pager_->beginKeep();
                emitBand(group.header, st, dx, false);
            }
            accumulate(st);
            emitBand(s.detail, st, dx, columnar);
            previous = std::move(current);
            st.row = &previous;
            pipe.next();
            firstRow = false;
        }
        if (!firstRow)
            closeGroups(st, 0, dx);
        st.lastRow = std::move(previous);
        st.row = &st.lastRow;
        emitBand(s.summary, st, dx, false);
    }

    void closeGroups(SectionState& st, std::size_t from, double dx)
    {
        const auto& groups = st.section->groups;
        for (std::size_t g = groups.size(); g-- > from;) {
            emitBand(groups[g].footer, st, dx, false);
            if (groups[g].keepTogether)
                pager_->endKeep();
        }
    }

    void emitBand(const Band& band, SectionState& st, double dx, bool columnar)
    {
        std::vector<const Component*> subReports;
        if (auto inst = build(band, st, &subReports))
            pager_->place(std::move(*inst), columnar, dx);
        for (const Component* c : subReports) {
            SectionState sub = prepareSection(*c->subReport);
            runSection(sub, dx + c->rect.left(), false);
        }
    }

    // ---- bands -------------------------------------------------------------------------------

    std::optional<BandInstance> build(const Band& constBand, SectionState& st,
                                      std::vector<const Component*>* subReports = nullptr)
    {
        auto& band = const_cast<Band&>(constBand);
        if (!band.name.isEmpty())
            if (const BeforePrintHandler* h = hooks_.beforePrint(band.name))
                (*h)(nullptr, &band);
        if (!band.visible || band.isEmpty())
            return std::nullopt;
        BandInstance inst;
        inst.height = band.height;
        std::vector<Piece> pieces;
        for (const auto& c : band.components)
            buildComponent(*c, st, pieces, subReports);
        // A stretched component pushes down whatever starts below its designed bottom.
        double bandGrowth = 0;
        for (const Piece& p : pieces) {
            double dy = 0;
            for (const Piece& q : pieces)
                if (q.growth > 0 && q.bottom <= p.top + 0.001)
                    dy = std::max(dy, q.growth);
            for (std::size_t i = p.first; i < p.last; ++i)
                items_[i].rect.translate(0, dy);
            bandGrowth = std::max(bandGrowth, dy + p.growth);
        }
        inst.height += bandGrowth;
        inst.items.assign(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
        items_.clear();
        return inst;
    }

    struct Piece {
        double top, bottom, growth;
        std::size_t first, last;  // range in items_
    };

    void buildComponent(const Component& constC, SectionState& st, std::vector<Piece>& pieces,
                        std::vector<const Component*>* subReports)
    {
        auto& c = const_cast<Component&>(constC);
        Prepared& p = prepared_[&c];
        if (p.beforePrint)
            (*p.beforePrint)(&c, nullptr);
        if (!c.visible)
            return;
        const std::size_t first = items_.size();
        double growth = 0;
        const QRectF& r = c.rect;
        switch (c.kind) {
        case ComponentKind::Label:
            textItem(c, p, c.text);
            break;
        case ComponentKind::DataText:
            textItem(c, p, formatValue(value(p, st), c.displayFormat, options_.formats));
            break;
        case ComponentKind::Memo:
            growth = memoItems(c, p, c.text);
            break;
        case ComponentKind::DataMemo:
            growth = memoItems(c, p, value(p, st).toString());
            break;
        case ComponentKind::Image:
            imageItem(c, p, c.imageData);
            break;
        case ComponentKind::DataImage:
            imageItem(c, p, value(p, st).toByteArray());
            break;
        case ComponentKind::Line: {
            DrawItem item;
            item.type = DrawItem::Type::Line;
            item.pen = c.color;
            item.penWidth = c.penWidth;
            item.rect = c.lineDirection == LineDirection::Horizontal
                ? QRectF(r.topLeft(), QPointF(r.right(), r.top()))
                : QRectF(r.topLeft(), QPointF(r.left(), r.bottom()));
            items_.push_back(std::move(item));
            break;
        }
        case ComponentKind::Shape: {
            DrawItem item;
            item.type = c.shape == ShapeKind::Ellipse ? DrawItem::Type::Ellipse
                : c.shape == ShapeKind::RoundRect ? DrawItem::Type::RoundRect : DrawItem::Type::Rect;
            item.rect = r;
            item.pen = c.color;
            item.penWidth = c.penWidth;
            item.fill = c.fill;
            items_.push_back(std::move(item));
            break;
        }
        case ComponentKind::Region:
            for (const auto& child : c.children)
                buildComponent(*child, st, pieces, subReports);
            return;
        case ComponentKind::SystemVariable:
            systemItem(c, p);
            break;
        case ComponentKind::Variable:
            if (p.calc)
                (*p.calc)(p.variable);
            textItem(c, p, formatValue(p.variable, c.displayFormat, options_.formats));
            break;
        case ComponentKind::DataCalc:
            textItem(c, p, calcText(c, st.accumulators[p.accumulator]));
            break;
        case ComponentKind::BarCode:
            barItems(c, p, p.field >= 0 ? formatValue(value(p, st), c.displayFormat, options_.formats) : c.text);
            break;
        case ComponentKind::SubReport:
            if (subReports && c.subReport)
                subReports->push_back(&c);
            return;
        }
        pieces.push_back({r.top(), r.bottom(), growth, first, items_.size()});
    }

    QString calcText(const Component& c, const Accumulator& a) const
    {
        switch (c.calc) {
        case CalcKind::Count: return numberText(double(a.count), c.displayFormat, options_.formats);
        case CalcKind::Sum: return numberText(a.sum, c.displayFormat, options_.formats);
        case CalcKind::Min: return a.count ? numberText(a.min, c.displayFormat, options_.formats) : QString();
        case CalcKind::Max: return a.count ? numberText(a.max, c.displayFormat, options_.formats) : QString();
        case CalcKind::Average:
            return a.count ? numberText(a.sum / double(a.count), c.displayFormat, options_.formats) : QString();
        }
        return {};
    }

    void background(const Component& c)
    {
        if (c.transparent)
            return;
        DrawItem item;
        item.type = DrawItem::Type::Rect;
        item.rect = c.rect;
        item.pen = Qt::transparent;
        item.fill = c.background;
        items_.push_back(std::move(item));
    }

    // One line of text inside the component's box, cut at the box's right edge.
    void textItem(const Component& c, const Prepared& p, QString text)
    {
        background(c);
        if (text.isEmpty())
            return;
        const FontInfo& f = fonts_[p.font];
        const double width = c.rect.width();
        double advance = f.width(text, mmPerUnit_);
        if (advance > width + 0.01 && width > 0) {
            while (!text.isEmpty() && advance > width + 0.01) {
                text.chop(1);
                advance = f.width(text, mmPerUnit_);
            }
            if (text.isEmpty())
                return;
        }
        double x = c.rect.left();
        if (c.align == Align::Right)
            x += width - advance;
        else if (c.align == Align::Center)
            x += (width - advance) / 2;
        DrawItem item;
        item.font = p.font;
        item.pen = c.color;
        item.rect = QRectF(x, c.rect.top() + f.ascent, advance, 0);
        item.text = std::move(text);
        items_.push_back(std::move(item));
    }

    // Wrapped lines; answers how much taller than designed the memo prints.
    double memoItems(const Component& c, const Prepared& p, const QString& text)
    {
        background(c);
        const FontInfo& f = fonts_[p.font];
        QStringList lines;
        const double width = c.rect.width();
        for (const QString& para : QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'))) {
            if (!c.wordWrap || f.width(para, mmPerUnit_) <= width) {
                lines << para;
                continue;
            }
            QString line;
            for (const QString& word : para.split(QLatin1Char(' '))) {
                const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (!line.isEmpty() && f.width(candidate, mmPerUnit_) > width) {
                    lines << line;
                    line = word;
                } else {
                    line = candidate;
                }
            }
            lines << line;
        }
        const double needed = lines.size() * f.lineHeight;
        std::size_t shown = std::size_t(lines.size());
        if (!c.stretch)
            shown = std::min<std::size_t>(shown, std::size_t(std::max(1.0, std::floor(c.rect.height() / f.lineHeight + 0.01))));
        Component line = Component();
        for (std::size_t i = 0; i < shown; ++i) {
            line.rect = QRectF(c.rect.left(), c.rect.top() + double(i) * f.lineHeight, width, f.lineHeight);
            line.align = c.align;
            line.color = c.color;
            textItem(line, p, lines[qsizetype(i)]);
        }
        return c.stretch ? std::max(0.0, needed - c.rect.height()) : 0.0;
    }

    void warnOnce(Prepared& p, const QString& message)
    {
        if (p.warned)
            return;
        p.warned = true;
        warnings_ << message;
    }

    void imageItem(const Component& c, Prepared& p, const QByteArray& data)
    {
        if (data.isEmpty())
            return;
        if (data.constData() != p.lastImageData.constData() || data != p.lastImageData) {
            p.lastImageData = data;
            p.lastImage = QImage::fromData(data);
        }
        if (p.lastImage.isNull()) {
            warnOnce(p, QStringLiteral("A imagem do componente \"%1\" não é uma figura legível; não foi impressa.").arg(c.name));
            return;
        }
        QRectF target = c.rect;
        if (!c.stretch || c.keepRatio) {
            // Fit inside the frame keeping the picture's proportions, centred.
            const QSizeF size = QSizeF(p.lastImage.size()).scaled(c.rect.size(), Qt::KeepAspectRatio);
            target = QRectF(QPointF(c.rect.center().x() - size.width() / 2, c.rect.center().y() - size.height() / 2), size);
        }
        DrawItem item;
        item.type = DrawItem::Type::Image;
        item.rect = target;
        item.image = p.lastImage;
        items_.push_back(std::move(item));
    }

    void barItems(const Component& c, Prepared& p, const QString& text)
    {
        if (text.isEmpty())
            return;
        if (text != p.lastBarText || !p.lastBars) {
            try {
                p.lastBars = std::make_shared<BarPattern>(encodeBarCode(c.symbology, text));
            } catch (const DataError& e) {
                p.lastBars.reset();
                warnings_ << QStringLiteral("Componente \"%1\": %2").arg(c.name, e.message());
                return;
            }
            p.lastBarText = text;
        }
        const FontInfo& f = fonts_[p.font];
        QRectF bars = c.rect;
        if (c.showText)
            bars.setHeight(std::max(0.0, bars.height() - f.lineHeight));
        DrawItem item;
        item.type = DrawItem::Type::Bars;
        item.rect = bars;
        item.pen = c.color;
        item.bars = p.lastBars;
        items_.push_back(std::move(item));
        if (c.showText) {
            Component caption;
            caption.rect = QRectF(c.rect.left(), bars.bottom(), c.rect.width(), f.lineHeight);
            caption.align = Align::Center;
            caption.color = c.color;
            textItem(caption, p, text);
        }
    }

    void systemItem(const Component& c, const Prepared& p)
    {
        const FormatSettings& fs = options_.formats;
        switch (c.systemValue) {
        case SystemValue::PrintDate:
            textItem(c, p, formatDateTime(options_.printTime, c.displayFormat.isEmpty() ? fs.shortDateFormat : c.displayFormat, fs));
            return;
        case SystemValue::PrintTime:
            textItem(c, p, formatDateTime(options_.printTime, c.displayFormat.isEmpty() ? fs.longTimeFormat : c.displayFormat, fs));
            return;
        case SystemValue::PrintDateTime:
            textItem(c, p, formatDateTime(options_.printTime, c.displayFormat.isEmpty()
                                              ? fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat : c.displayFormat, fs));
            return;
        default:
            break;
        }
        QString pattern = c.displayFormat;
        if (pattern.isEmpty())
            pattern = c.systemValue == SystemValue::PageNumber ? QStringLiteral("{page}")
                : c.systemValue == SystemValue::PageCount ? QStringLiteral("{pages}")
                : QStringLiteral("Página {page} de {pages}");
        background(c);
        DrawItem item;
        item.type = DrawItem::Type::PageText;
        item.font = p.font;
        item.pen = c.color;
        item.align = c.align;
        item.rect = QRectF(c.rect.left(), c.rect.top() + fonts_[p.font].ascent, c.rect.width(), 0);
        item.text = pattern;
        items_.push_back(std::move(item));
    }

    const Template& tmpl_;
    const PipelineRegistry& pipelines_;
    const Hooks& hooks_;
    const LayoutOptions& options_;
    QPaintDevice* device_;
    const double mmPerUnit_;

    Paginator* pager_ = nullptr;
    std::vector<Pipeline*> used_;
    std::vector<FontInfo> fonts_;
    std::vector<QFont> qfonts_;  // the same fonts, for painting
    std::unordered_map<const Component*, Prepared> prepared_;
    std::vector<DrawItem> items_;  // the band being built
    QStringList warnings_;
    const QVariantList emptyRow_;
};

}  // namespace

LayoutResult layOut(Template& tmpl, const PipelineRegistry& pipelines, const Hooks& hooks,
                    const LayoutOptions& options, QPaintDevice* metricsDevice, const PageSink& sink)
{
    return Engine(tmpl, pipelines, hooks, options, metricsDevice).run(sink);
}

namespace {

bool componentsPrintPageCount(const std::vector<std::unique_ptr<Component>>& list);

bool sectionPrintsPageCount(const Section& s)
{
    auto band = [](const Band& b) { return componentsPrintPageCount(b.components); };
    if (band(s.pageHeader) || band(s.title) || band(s.detail) || band(s.summary) || band(s.pageFooter))
        return true;
    return std::any_of(s.groups.begin(), s.groups.end(), [&](const Group& g) { return band(g.header) || band(g.footer); });
}

bool componentsPrintPageCount(const std::vector<std::unique_ptr<Component>>& list)
{
    return std::any_of(list.begin(), list.end(), [](const auto& c) {
        if (c->kind == ComponentKind::SystemVariable
            && (c->systemValue == SystemValue::PageCount || c->systemValue == SystemValue::PageNofM
                || c->displayFormat.contains(QLatin1String("{pages}"))))
            return true;
        return componentsPrintPageCount(c->children) || (c->subReport && sectionPrintsPageCount(*c->subReport));
    });
}

}  // namespace

bool printsPageCount(const Template& tmpl)
{
    return sectionPrintsPageCount(tmpl.body);
}

}  // namespace report
