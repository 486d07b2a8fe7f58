#pragma once
// Turns one component into drawing commands relative to its band: text measured and aligned, memos
// wrapped, pictures decoded, bar codes encoded, page patterns left for painting. Keeps the fonts and the
// warnings of one print; used by the band engine only.
#include "platform/report/document.h"
#include "platform/text/display_format.h"

#include <QFontMetricsF>

#include <array>

class QPaintDevice;

namespace report {

// What a component's last picture and bar code were, so a logo repeated on every page is decoded once.
struct ComponentCache {
    QByteArray lastImageData;
    QImage lastImage;
    QString lastBarText;
    std::shared_ptr<const BarPattern> lastBars;
    bool warned = false;
};

class ItemBuilder {
public:
    ItemBuilder(QPaintDevice *device, const text::FormatSettings &formats, const QDateTime &printTime);

    int fontIndex(const Font &font);
    const std::vector<QFont> &fonts() const { return qfonts_; }
    const QStringList &warnings() const { return warnings_; }
    // The band being built; the engine takes the items when the band is done.
    std::vector<DrawItem> &items() { return items_; }

    // One line inside the component's box, cut at its right edge.
    void text(const Component &c, int font, QString text);
    // Wrapped lines; answers how much taller than designed the memo prints.
    double memo(const Component &c, int font, const QString &text);
    void image(const Component &c, ComponentCache &cache, const QByteArray &data);
    void barCode(const Component &c, int font, ComponentCache &cache, const QString &text);
    void systemValue(const Component &c, int font);
    void line(const Component &c);
    void shape(const Component &c);

private:
    struct FontInfo {
        Font key;
        QFontMetricsF metrics;
        double ascent;     // mm
        double lineHeight; // mm
        // Advances of Latin-1 characters in mm, measured on first use. Kerning is off, so a text's width
        // is the sum of its characters' advances: measuring every printed text stays cheap.
        mutable std::array<double, 256> latin1{};

        double width(const QString &text, double mmPerUnit) const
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

    void background(const Component &c);
    void warnOnce(ComponentCache &cache, const QString &message);

    QPaintDevice *device_;
    const text::FormatSettings &formats_;
    const QDateTime printTime_;
    const double mmPerUnit_;
    std::vector<FontInfo> fonts_;
    std::vector<QFont> qfonts_;
    std::vector<DrawItem> items_;
    QStringList warnings_;
};

} // namespace report
