#pragma once
// The template model: a tree of named components inside bands, as read from and written to the XML
// format of template_xml.h. Positions and sizes are millimetres from the band's top-left corner
// (inside the page margins); font sizes are points. A Template owns its whole tree. Screens may change
// a template between prints (a title set at run time, a filter memo); a print reads it without changing it.
#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

enum class Paper { A4, Letter, Legal };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10; // mm

    // Page size in mm after orientation.
    QSizeF sizeMm() const;
};

// Detail bands side by side: label sheets. Across fills a row left to right, Down fills a column first.
enum class ColumnTraversal { Across, Down };
struct Columns {
    int count = 1;
    double width = 0; // mm; 0 means the printable width divided by count
    double gap = 0;   // mm between columns
    ColumnTraversal traversal = ColumnTraversal::Across;
};

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font &) const = default;
};

enum class Align { Left, Center, Right };

enum class ComponentKind {
    Label,
    DataText,
    Memo,
    DataMemo,
    Image,
    DataImage,
    Line,
    Shape,
    Region,
    SystemVariable,
    Variable,
    DataCalc,
    BarCode,
    SubReport
};
enum class LineDirection { Horizontal, Vertical };
enum class ShapeKind { Rectangle, RoundRect, Ellipse };
enum class SystemValue { PageNumber, PageCount, PageNofM, PrintDate, PrintTime, PrintDateTime };
enum class CalcKind { Count, Sum, Min, Max, Average };
enum class Symbology { Code39, Code128, Ean13, Interleaved2of5 };

struct Section;

struct Component {
    ComponentKind kind = ComponentKind::Label;
    QString name;
    QRectF rect; // mm, relative to the band's top-left
    bool visible = true;

    Font font;
    QColor color = Qt::black;
    Align align = Align::Left;
    bool transparent = true; // text components: no background fill
    QColor background = Qt::white;

    QString text;     // label and memo text; bar code text when no field is bound
    QString pipeline; // empty: the main pipeline of the section
    QString field;
    QString displayFormat; // number and date patterns (platform/text/display_format.h); page-variable pattern
    bool wordWrap = false;
    bool stretch = false; // memos grow their band; images fill their frame

    QByteArray imageData; // image: encoded picture (JPEG, BMP, PNG)
    bool keepRatio = true;

    LineDirection lineDirection = LineDirection::Horizontal;
    double penWidth = 0.2; // mm
    ShapeKind shape = ShapeKind::Rectangle;
    QColor fill; // invalid: no fill

    SystemValue systemValue = SystemValue::PageNumber;
    CalcKind calc = CalcKind::Count;
    QString resetGroup; // data calc: the group that restarts it; empty: the enclosing group or the report

    Symbology symbology = Symbology::Code39;
    bool showText = true;

    std::vector<std::unique_ptr<Component>> children; // region
    std::unique_ptr<Section> subReport;               // sub-report

    // Visible text for label and memo; the bar code's fixed text. Runtime changes go through here.
    void setText(const QString &value) { text = value; }
    bool isDataAware() const;
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 0; // mm; a stretching memo may make one printed band taller
    bool visible = true;
    std::vector<std::unique_ptr<Component>> components;

    bool isEmpty() const { return height <= 0 && components.empty(); }
};

struct Group {
    QString name;
    QString breakField; // field of the section's main pipeline
    bool keepTogether = false;
    bool newPage = false; // every group after the first starts a page
    Band header{BandKind::GroupHeader};
    Band footer{BandKind::GroupFooter};
};

// A report body: the whole report, or a sub-report printed inline where its component stands.
struct Section {
    QString pipeline; // main pipeline driving the detail band
    Columns columns;
    Band title{BandKind::Title};
    Band pageHeader{BandKind::PageHeader}; // sub-report: printed once after its title
    std::vector<Group> groups;             // outermost first
    Band detail{BandKind::Detail};
    Band summary{BandKind::Summary};
    Band pageFooter{BandKind::PageFooter}; // ignored in a sub-report
};

// What an empty main pipeline prints: the bands without details, or nothing at all (NoDataError).
enum class NoDataBehaviour { BlankReport, Nothing };

struct Template {
    static constexpr int kFormatVersion = 1;

    QString name;
    // Where the user meant the print to go: "Screen" (shown) or "Printer" (the viewer opens the print
    // dialog). The engine always writes a PDF; the caller reads this to choose how to show it.
    QString deviceType = QStringLiteral("Screen");
    PageSetup page;
    NoDataBehaviour noData = NoDataBehaviour::BlankReport;
    Section body;

    // First component or band of this name (letter case kept), searched through regions and
    // sub-reports; nullptr when there is none.
    Component *findComponent(const QString &name) const;
    Band *findBand(const QString &name) const;
    // Names of every pipeline the template reads (main first, then in template order, each once,
    // letter case as written): what a layout package must carry data for.
    QStringList pipelineNames() const;
};

} // namespace report
