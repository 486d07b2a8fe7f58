#include "platform/report/template_xml.h"

#include "platform/report/error.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <utility>

namespace report {

namespace {

const QString kRoot = QStringLiteral("bsreport");

// Name tables for the enums; the first entry of each is the default value.
template <typename E, std::size_t N> using Names = std::array<std::pair<E, const char *>, N>;

constexpr Names<ComponentKind, 14> kKinds{{
    {ComponentKind::Label, "label"},
    {ComponentKind::DataText, "dataText"},
    {ComponentKind::Memo, "memo"},
    {ComponentKind::DataMemo, "dataMemo"},
    {ComponentKind::Image, "image"},
    {ComponentKind::DataImage, "dataImage"},
    {ComponentKind::Line, "line"},
    {ComponentKind::Shape, "shape"},
    {ComponentKind::Region, "region"},
    {ComponentKind::SystemVariable, "systemVariable"},
    {ComponentKind::Variable, "variable"},
    {ComponentKind::DataCalc, "dataCalc"},
    {ComponentKind::BarCode, "barCode"},
    {ComponentKind::SubReport, "subReport"},
}};
constexpr Names<BandKind, 7> kBands{{
    {BandKind::Detail, "detail"},
    {BandKind::Title, "title"},
    {BandKind::PageHeader, "pageHeader"},
    {BandKind::GroupHeader, "groupHeader"},
    {BandKind::GroupFooter, "groupFooter"},
    {BandKind::Summary, "summary"},
    {BandKind::PageFooter, "pageFooter"},
}};
constexpr Names<Paper, 3> kPapers{{{Paper::A4, "A4"}, {Paper::Letter, "Letter"}, {Paper::Legal, "Legal"}}};
constexpr Names<Orientation, 2> kOrientations{
    {{Orientation::Portrait, "portrait"}, {Orientation::Landscape, "landscape"}}};
constexpr Names<ColumnTraversal, 2> kTraversals{{{ColumnTraversal::Across, "across"}, {ColumnTraversal::Down, "down"}}};
constexpr Names<Align, 3> kAligns{{{Align::Left, "left"}, {Align::Center, "center"}, {Align::Right, "right"}}};
constexpr Names<LineDirection, 2> kDirections{
    {{LineDirection::Horizontal, "horizontal"}, {LineDirection::Vertical, "vertical"}}};
constexpr Names<ShapeKind, 3> kShapes{
    {{ShapeKind::Rectangle, "rectangle"}, {ShapeKind::RoundRect, "roundRect"}, {ShapeKind::Ellipse, "ellipse"}}};
constexpr Names<SystemValue, 6> kSystemValues{{
    {SystemValue::PageNumber, "pageNumber"},
    {SystemValue::PageCount, "pageCount"},
    {SystemValue::PageNofM, "pageNofM"},
    {SystemValue::PrintDate, "printDate"},
    {SystemValue::PrintTime, "printTime"},
    {SystemValue::PrintDateTime, "printDateTime"},
}};
constexpr Names<CalcKind, 5> kCalcs{{{CalcKind::Count, "count"},
                                     {CalcKind::Sum, "sum"},
                                     {CalcKind::Min, "min"},
                                     {CalcKind::Max, "max"},
                                     {CalcKind::Average, "average"}}};
constexpr Names<Symbology, 4> kSymbologies{{{Symbology::Code39, "code39"},
                                            {Symbology::Code128, "code128"},
                                            {Symbology::Ean13, "ean13"},
                                            {Symbology::Interleaved2of5, "interleaved2of5"}}};
constexpr Names<NoDataBehaviour, 2> kNoData{
    {{NoDataBehaviour::BlankReport, "blankReport"}, {NoDataBehaviour::Nothing, "nothing"}}};

template <typename E, std::size_t N> const char *nameOf(const Names<E, N> &names, E value)
{
    for (const auto &[v, n] : names)
        if (v == value)
            return n;
    return names[0].second;
}

[[noreturn]] void fail(const QXmlStreamReader &xml, const QString &what)
{
    throw TemplateError(QStringLiteral("Layout de relatório ilegível (linha %1): %2").arg(xml.lineNumber()).arg(what));
}

// Attribute access with defaults; a malformed value is an error naming the attribute.
class Attrs {
public:
    explicit Attrs(const QXmlStreamReader &xml) : xml_(xml), attrs_(xml.attributes()) {}

    bool has(const char *name) const { return attrs_.hasAttribute(QLatin1String(name)); }
    QString text(const char *name, const QString &def = {}) const
    {
        return has(name) ? attrs_.value(QLatin1String(name)).toString() : def;
    }
    double number(const char *name, double def) const
    {
        if (!has(name))
            return def;
        bool ok = false;
        const double v = attrs_.value(QLatin1String(name)).toDouble(&ok);
        if (!ok || v < -10000 || v > 10000)
            fail(xml_, QStringLiteral("valor inválido em \"%1\"").arg(QLatin1String(name)));
        return v;
    }
    // A size or position on the page: never negative, never beyond a few metres.
    double length(const char *name, double def) const
    {
        const double v = number(name, def);
        if (v < 0 || v > 2000)
            fail(xml_, QStringLiteral("medida fora dos limites em \"%1\"").arg(QLatin1String(name)));
        return v;
    }
    bool flag(const char *name, bool def) const
    {
        if (!has(name))
            return def;
        const auto v = attrs_.value(QLatin1String(name));
        if (v == QLatin1String("true"))
            return true;
        if (v == QLatin1String("false"))
            return false;
        fail(xml_, QStringLiteral("valor inválido em \"%1\"").arg(QLatin1String(name)));
    }
    QColor color(const char *name, const QColor &def) const
    {
        if (!has(name))
            return def;
        const QColor c = QColor::fromString(attrs_.value(QLatin1String(name)));
        if (!c.isValid())
            fail(xml_, QStringLiteral("cor inválida em \"%1\"").arg(QLatin1String(name)));
        return c;
    }
    template <typename E, std::size_t N> E choice(const char *name, const Names<E, N> &names, E def) const
    {
        if (!has(name))
            return def;
        const auto v = attrs_.value(QLatin1String(name));
        for (const auto &[value, n] : names)
            if (v == QLatin1String(n))
                return value;
        fail(xml_, QStringLiteral("valor \"%1\" inválido em \"%2\"").arg(v.toString(), QLatin1String(name)));
    }

private:
    const QXmlStreamReader &xml_;
    QXmlStreamAttributes attrs_;
};

class Reader {
public:
    explicit Reader(QIODevice &in) : xml_(&in) {}

    Template read()
    {
        if (!xml_.readNextStartElement())
            fail(xml_, xml_.hasError() ? xml_.errorString() : QStringLiteral("documento vazio"));
        if (xml_.name() != kRoot)
            fail(xml_, QStringLiteral("o elemento raiz não é <%1>").arg(kRoot));
        Template t;
        const Attrs a(xml_);
        const int version = int(a.number("version", 0));
        if (version < 1 || version > Template::kFormatVersion)
            fail(xml_, QStringLiteral("versão %1 do formato não suportada").arg(a.text("version")));
        t.name = a.text("name");
        t.body.pipeline = a.text("mainPipeline");
        t.deviceType = a.text("deviceType", t.deviceType);
        t.noData = a.choice("noData", kNoData, NoDataBehaviour::BlankReport);
        readSectionContent(t.body, &t.page);
        // Anything after the root, or a document cut short, is not a template of ours.
        while (!xml_.atEnd())
            xml_.readNext();
        if (xml_.hasError())
            fail(xml_, xml_.errorString());
        return t;
    }

private:
    void readSectionContent(Section &s, PageSetup *page)
    {
        while (nextChild()) {
            const auto n = xml_.name();
            if (n == QLatin1String("page") && page)
                readPage(*page);
            else if (n == QLatin1String("columns"))
                readColumns(s.columns);
            else if (n == QLatin1String("band"))
                readTopBand(s);
            else if (n == QLatin1String("group"))
                readGroup(s);
            else
                fail(xml_, QStringLiteral("elemento <%1> inesperado").arg(n.toString()));
        }
    }

    // Moves to the next child element of the current one; false at its end tag.
    bool nextChild()
    {
        const bool more = xml_.readNextStartElement();
        if (xml_.hasError())
            fail(xml_, xml_.errorString());
        return more;
    }

    void skipEmpty()
    {
        if (nextChild())
            fail(xml_, QStringLiteral("elemento <%1> inesperado").arg(xml_.name().toString()));
    }

    void readPage(PageSetup &p)
    {
        const Attrs a(xml_);
        // Custom or unknown papers print on A4.
        const QString paper = a.text("paper");
        p.paper = Paper::A4;
        for (const auto &[value, n] : kPapers)
            if (paper == QLatin1String(n))
                p.paper = value;
        p.orientation = a.choice("orientation", kOrientations, Orientation::Portrait);
        p.leftMargin = a.length("left", p.leftMargin);
        p.topMargin = a.length("top", p.topMargin);
        p.rightMargin = a.length("right", p.rightMargin);
        p.bottomMargin = a.length("bottom", p.bottomMargin);
        skipEmpty();
    }

    void readColumns(Columns &c)
    {
        const Attrs a(xml_);
        c.count = int(a.number("count", 1));
        if (c.count < 1 || c.count > 50)
            fail(xml_, QStringLiteral("número de colunas inválido"));
        c.width = a.length("width", 0);
        c.gap = a.length("gap", 0);
        c.traversal = a.choice("traversal", kTraversals, ColumnTraversal::Across);
        skipEmpty();
    }

    void readTopBand(Section &s)
    {
        const BandKind kind = Attrs(xml_).choice("kind", kBands, BandKind::Detail);
        Band *target = nullptr;
        switch (kind) {
        case BandKind::Title: target = &s.title; break;
        case BandKind::PageHeader: target = &s.pageHeader; break;
        case BandKind::Detail: target = &s.detail; break;
        case BandKind::Summary: target = &s.summary; break;
        case BandKind::PageFooter: target = &s.pageFooter; break;
        case BandKind::GroupHeader:
        case BandKind::GroupFooter: fail(xml_, QStringLiteral("banda de grupo fora de <group>"));
        }
        readBand(*target, kind);
    }

    void readGroup(Section &s)
    {
        Group g;
        const Attrs a(xml_);
        g.name = a.text("name");
        g.breakField = a.text("field");
        if (g.breakField.isEmpty())
            fail(xml_, QStringLiteral("grupo \"%1\" sem campo de quebra").arg(g.name));
        g.keepTogether = a.flag("keepTogether", false);
        g.newPage = a.flag("newPage", false);
        while (nextChild()) {
            if (xml_.name() != QLatin1String("band"))
                fail(xml_, QStringLiteral("elemento <%1> inesperado em grupo").arg(xml_.name().toString()));
            const BandKind kind = Attrs(xml_).choice("kind", kBands, BandKind::Detail);
            if (kind == BandKind::GroupHeader)
                readBand(g.header, kind);
            else if (kind == BandKind::GroupFooter)
                readBand(g.footer, kind);
            else
                fail(xml_, QStringLiteral("banda inválida em grupo"));
        }
        s.groups.push_back(std::move(g));
    }

    void readBand(Band &b, BandKind kind)
    {
        const Attrs a(xml_);
        b.kind = kind;
        b.name = a.text("name");
        b.height = a.length("height", 0);
        b.visible = a.flag("visible", true);
        b.components.clear();
        readComponents(b.components);
    }

    void readComponents(std::vector<std::unique_ptr<Component>> &list)
    {
        while (nextChild())
            list.push_back(readComponent());
    }

    std::unique_ptr<Component> readComponent()
    {
        auto c = std::make_unique<Component>();
        const Attrs a(xml_);
        const auto elementName = xml_.name().toString();
        bool known = false;
        for (const auto &[kind, n] : kKinds)
            if (elementName == QLatin1String(n)) {
                c->kind = kind;
                known = true;
            }
        if (!known)
            fail(xml_, QStringLiteral("componente <%1> desconhecido").arg(elementName));

        c->name = a.text("name");
        c->rect = QRectF(a.length("left", 0), a.length("top", 0), a.length("width", 0), a.length("height", 0));
        c->visible = a.flag("visible", true);
        c->font.family = a.text("font", c->font.family);
        c->font.size = a.number("size", c->font.size);
        if (c->font.size <= 0 || c->font.size > 500)
            fail(xml_, QStringLiteral("tamanho de fonte inválido"));
        const QStringList style = a.text("style").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        c->font.bold = style.contains(QLatin1String("bold"));
        c->font.italic = style.contains(QLatin1String("italic"));
        c->font.underline = style.contains(QLatin1String("underline"));
        c->color = a.color("color", c->color);
        c->align = a.choice("align", kAligns, Align::Left);
        c->transparent = !a.has("background");
        c->background = a.color("background", c->background);
        c->pipeline = a.text("pipeline");
        c->field = a.text("field");
        c->displayFormat = a.text("format");
        c->wordWrap = a.flag("wordWrap", false);
        c->stretch = a.flag("stretch", false);
        c->keepRatio = a.flag("keepRatio", true);
        c->lineDirection = a.choice("direction", kDirections, LineDirection::Horizontal);
        c->penWidth = a.length("penWidth", c->penWidth);
        c->shape = a.choice("shape", kShapes, ShapeKind::Rectangle);
        c->fill = a.has("fill") ? a.color("fill", {}) : QColor();
        c->systemValue = a.choice("value", kSystemValues, SystemValue::PageNumber);
        c->calc = a.choice("calc", kCalcs, CalcKind::Count);
        c->resetGroup = a.text("reset");
        c->symbology = a.choice("symbology", kSymbologies, Symbology::Code39);
        c->showText = a.flag("showText", true);

        if (c->isDataAware() && c->kind != ComponentKind::DataCalc && c->field.isEmpty())
            fail(xml_, QStringLiteral("componente \"%1\" sem campo").arg(c->name));

        switch (c->kind) {
        case ComponentKind::Region:
            enter();
            readComponents(c->children);
            --depth_;
            break;
        case ComponentKind::SubReport:
            enter();
            c->subReport = std::make_unique<Section>();
            c->subReport->pipeline = c->pipeline;
            readSectionContent(*c->subReport, nullptr);
            --depth_;
            break;
        case ComponentKind::Image: {
            const QString data = xml_.readElementText();
            if (xml_.hasError())
                fail(xml_, xml_.errorString());
            c->imageData = QByteArray::fromBase64(data.toLatin1());
            break;
        }
        default:
            c->text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (xml_.hasError())
                fail(xml_, xml_.errorString());
        }
        return c;
    }

    // Regions and sub-reports nest; a crafted layout must not nest deep enough to exhaust the stack.
    void enter()
    {
        if (++depth_ > kMaxDepth)
            fail(xml_, QStringLiteral("componentes aninhados demais"));
    }

    static constexpr int kMaxDepth = 16;
    QXmlStreamReader xml_;
    int depth_ = 0;
};

class Writer {
public:
    explicit Writer(QIODevice &out) : xml_(&out) { xml_.setAutoFormatting(true); }

    void write(const Template &t)
    {
        xml_.writeStartDocument();
        xml_.writeStartElement(kRoot);
        xml_.writeAttribute(QStringLiteral("version"), QString::number(Template::kFormatVersion));
        attr("name", t.name);
        attr("mainPipeline", t.body.pipeline);
        attr("deviceType", t.deviceType);
        xml_.writeAttribute(QStringLiteral("noData"), QLatin1String(nameOf(kNoData, t.noData)));
        xml_.writeEmptyElement(QStringLiteral("page"));
        xml_.writeAttribute(QStringLiteral("paper"), QLatin1String(nameOf(kPapers, t.page.paper)));
        xml_.writeAttribute(QStringLiteral("orientation"), QLatin1String(nameOf(kOrientations, t.page.orientation)));
        number("left", t.page.leftMargin);
        number("top", t.page.topMargin);
        number("right", t.page.rightMargin);
        number("bottom", t.page.bottomMargin);
        writeSectionContent(t.body);
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    void attr(const char *name, const QString &value)
    {
        if (!value.isEmpty())
            xml_.writeAttribute(QLatin1String(name), value);
    }
    void number(const char *name, double v) { xml_.writeAttribute(QLatin1String(name), QString::number(v, 'g', 10)); }
    void flag(const char *name, bool v, bool def)
    {
        if (v != def)
            xml_.writeAttribute(QLatin1String(name), v ? QStringLiteral("true") : QStringLiteral("false"));
    }
    template <typename E, std::size_t N> void choice(const char *name, const Names<E, N> &names, E v, E def)
    {
        if (v != def)
            xml_.writeAttribute(QLatin1String(name), QLatin1String(nameOf(names, v)));
    }

    void writeSectionContent(const Section &s)
    {
        const Columns defaults;
        if (s.columns.count != defaults.count || s.columns.width != 0 || s.columns.gap != 0) {
            xml_.writeEmptyElement(QStringLiteral("columns"));
            number("count", s.columns.count);
            number("width", s.columns.width);
            number("gap", s.columns.gap);
            choice("traversal", kTraversals, s.columns.traversal, ColumnTraversal::Across);
        }
        writeBand(s.pageHeader);
        writeBand(s.title);
        for (const Group &g : s.groups) {
            xml_.writeStartElement(QStringLiteral("group"));
            attr("name", g.name);
            attr("field", g.breakField);
            flag("keepTogether", g.keepTogether, false);
            flag("newPage", g.newPage, false);
            writeBand(g.header, true);
            writeBand(g.footer, true);
            xml_.writeEndElement();
        }
        writeBand(s.detail);
        writeBand(s.summary);
        writeBand(s.pageFooter);
    }

    void writeBand(const Band &b, bool always = false)
    {
        if (!always && b.isEmpty() && b.name.isEmpty())
            return;
        xml_.writeStartElement(QStringLiteral("band"));
        xml_.writeAttribute(QStringLiteral("kind"), QLatin1String(nameOf(kBands, b.kind)));
        attr("name", b.name);
        number("height", b.height);
        flag("visible", b.visible, true);
        for (const auto &c : b.components)
            writeComponent(*c);
        xml_.writeEndElement();
    }

    void writeComponent(const Component &c)
    {
        const Component d;
        xml_.writeStartElement(QLatin1String(nameOf(kKinds, c.kind)));
        attr("name", c.name);
        number("left", c.rect.left());
        number("top", c.rect.top());
        number("width", c.rect.width());
        number("height", c.rect.height());
        flag("visible", c.visible, true);
        if (!(c.font == d.font)) {
            xml_.writeAttribute(QStringLiteral("font"), c.font.family);
            number("size", c.font.size);
            QStringList style;
            if (c.font.bold)
                style << QStringLiteral("bold");
            if (c.font.italic)
                style << QStringLiteral("italic");
            if (c.font.underline)
                style << QStringLiteral("underline");
            attr("style", style.join(QLatin1Char(' ')));
        }
        if (c.color != d.color)
            xml_.writeAttribute(QStringLiteral("color"), c.color.name());
        choice("align", kAligns, c.align, d.align);
        if (!c.transparent)
            xml_.writeAttribute(QStringLiteral("background"), c.background.name());
        attr("pipeline", c.pipeline);
        attr("field", c.field);
        attr("format", c.displayFormat);
        flag("wordWrap", c.wordWrap, d.wordWrap);
        flag("stretch", c.stretch, d.stretch);
        flag("keepRatio", c.keepRatio, d.keepRatio);
        choice("direction", kDirections, c.lineDirection, d.lineDirection);
        if (c.penWidth != d.penWidth)
            number("penWidth", c.penWidth);
        choice("shape", kShapes, c.shape, d.shape);
        if (c.fill.isValid())
            xml_.writeAttribute(QStringLiteral("fill"), c.fill.name());
        choice("value", kSystemValues, c.systemValue, d.systemValue);
        choice("calc", kCalcs, c.calc, d.calc);
        attr("reset", c.resetGroup);
        choice("symbology", kSymbologies, c.symbology, d.symbology);
        flag("showText", c.showText, d.showText);

        switch (c.kind) {
        case ComponentKind::Region:
            for (const auto &child : c.children)
                writeComponent(*child);
            break;
        case ComponentKind::SubReport:
            if (c.subReport)
                writeSectionContent(*c.subReport);
            break;
        case ComponentKind::Image:
            if (!c.imageData.isEmpty())
                xml_.writeCharacters(QString::fromLatin1(c.imageData.toBase64()));
            break;
        default:
            if (!c.text.isEmpty())
                xml_.writeCharacters(c.text);
        }
        xml_.writeEndElement();
    }

    QXmlStreamWriter xml_;
};

} // namespace

Template readTemplate(QIODevice &in)
{
    if (!in.isOpen() && !in.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("Layout de relatório ilegível: %1").arg(in.errorString()));
    return Reader(in).read();
}

Template readTemplateBlob(const QByteArray &blob)
{
    QBuffer buffer;
    buffer.setData(blob);
    buffer.open(QIODevice::ReadOnly);
    return readTemplate(buffer);
}

Template readTemplateFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("Não foi possível abrir o layout \"%1\": %2").arg(path, file.errorString()));
    return readTemplate(file);
}

void writeTemplate(const Template &tmpl, QIODevice &out)
{
    Writer(out).write(tmpl);
}

QByteArray templateToBlob(const Template &tmpl)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeTemplate(tmpl, buffer);
    return buffer.data();
}

void writeTemplateFile(const Template &tmpl, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw OutputError(QStringLiteral("Não foi possível gravar o layout \"%1\": %2").arg(path, file.errorString()));
    writeTemplate(tmpl, file);
    if (!file.commit())
        throw OutputError(QStringLiteral("Não foi possível gravar o layout \"%1\": %2").arg(path, file.errorString()));
}

Template cloneTemplate(const Template &tmpl)
{
    return readTemplateBlob(templateToBlob(tmpl));
}

} // namespace report
