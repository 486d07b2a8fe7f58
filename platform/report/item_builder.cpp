/*
 * Appends drawing items to one shared list, in millimetres, as the engine feeds it the components
 * of a band. A font must first be registered through fontIndex(), because the text methods index
 * the font tables with its result unchecked. Memos and bar code captions are broken down into
 * single lines that pass through text(), so alignment and cutting happen in one place. Unusable
 * pictures and bar codes become warnings and the print goes on.
 */
#include "platform/report/item_builder.h"

#include "platform/report/error.h"
#include "platform/report/fonts.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace report {

// An inch is 25.4 mm, so on a 254 dpi device one unit is 0.1 mm. The formats are held by reference
// and must outlive the builder.
ItemBuilder::ItemBuilder(QPaintDevice *device, const text::FormatSettings &formats, const QDateTime &printTime)
    : device_(device), formats_(formats), printTime_(printTime), mmPerUnit_(25.4 / device->logicalDpiX())
{
}

int ItemBuilder::fontIndex(const Font &f)
{
    // Equal fonts share one entry. Both font lists grow together, so the same index serves the
    // metrics here and the QFont list handed out with the pages.
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].key == f)
            return int(i);
    qfonts_.push_back(resolveFont(f));
    QFontMetricsF m(qfonts_.back(), device_);
    fonts_.push_back({f, m, m.ascent() * mmPerUnit_, m.lineSpacing() * mmPerUnit_});
    return int(fonts_.size() - 1);
}

void ItemBuilder::line(const Component &c)
{
    const QRectF &r = c.rect;
    DrawItem item;
    item.type = DrawItem::Type::Line;
    item.pen = c.color;
    item.penWidth = c.penWidth;
    // Only the top edge (horizontal) or the left edge (vertical) of the frame is drawn; its other
    // dimension has no effect.
    item.rect = c.lineDirection == LineDirection::Horizontal ? QRectF(r.topLeft(), QPointF(r.right(), r.top()))
                                                             : QRectF(r.topLeft(), QPointF(r.left(), r.bottom()));
    items_.push_back(std::move(item));
}

void ItemBuilder::shape(const Component &c)
{
    DrawItem item;
    item.type = c.shape == ShapeKind::Ellipse ? DrawItem::Type::Ellipse
        : c.shape == ShapeKind::RoundRect     ? DrawItem::Type::RoundRect
                                              : DrawItem::Type::Rect;
    item.rect = c.rect;
    item.pen = c.color;
    item.penWidth = c.penWidth;
    item.fill = c.fill;
    items_.push_back(std::move(item));
}

void ItemBuilder::background(const Component &c)
{
    if (c.transparent)
        return;
    DrawItem item;
    item.type = DrawItem::Type::Rect;
    item.rect = c.rect;
    // The pen is transparent so that the fill gets no outline.
    item.pen = Qt::transparent;
    item.fill = c.background;
    items_.push_back(std::move(item));
}

void ItemBuilder::text(const Component &c, int font, QString text)
{
    background(c);
    if (text.isEmpty())
        return;
    const FontInfo &f = fonts_[std::size_t(font)];
    const double width = c.rect.width();
    double advance = f.width(text, mmPerUnit_);
    // The 0.01 mm tolerance keeps rounding from costing a text that just fits its last character.
    // A box without width cuts nothing.
    if (advance > width + 0.01 && width > 0) {
        while (!text.isEmpty() && advance > width + 0.01) {
            text.chop(1);
            advance = f.width(text, mmPerUnit_);
        }
        if (text.isEmpty())
            return;
    }
    double x = c.rect.left();
    // With a box at 10 mm, 30 mm wide, and a text of 12 mm, right alignment starts at 28 and
    // centring at 19.
    if (c.align == Align::Right)
        x += width - advance;
    else if (c.align == Align::Center)
        x += (width - advance) / 2;
    DrawItem item;
    item.font = font;
    item.pen = c.color;
    // The item's top is the baseline, one ascent below the box's top, and its height is unused.
    item.rect = QRectF(x, c.rect.top() + f.ascent, advance, 0);
    item.ascent = f.ascent;
    item.text = std::move(text);
    items_.push_back(std::move(item));
}

double ItemBuilder::memo(const Component &c, int font, const QString &text)
{
    background(c);
    const FontInfo &f = fonts_[std::size_t(font)];
    QStringList lines;
    const double width = c.rect.width();
    for (const QString &para :
         QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'))) {
        // A paragraph kept whole here may still be too wide when wrapping is off; text() then cuts
        // it.
        if (!c.wordWrap || f.width(para, mmPerUnit_) <= width) {
            lines << para;
            continue;
        }
        QString line;
        for (const QString &word : para.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // Words are added until the next one would overflow. A single word wider than the box
            // gets a line of its own instead of an endless retry, and text() cuts it.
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
    // Without stretch only whole lines that fit are shown, but at least one: a 10 mm box with 4 mm
    // lines shows two. The added 0.01 keeps a 12 mm box at three despite rounding.
    if (!c.stretch)
        shown =
            std::min<std::size_t>(shown, std::size_t(std::max(1.0, std::floor(c.rect.height() / f.lineHeight + 0.01))));
    Component line = Component();
    for (std::size_t i = 0; i < shown; ++i) {
        line.rect = QRectF(c.rect.left(), c.rect.top() + double(i) * f.lineHeight, width, f.lineHeight);
        line.align = c.align;
        line.color = c.color;
        this->text(line, font, lines[qsizetype(i)]);
    }
    // Five lines of 4 mm in a 12 mm box answer 8. A memo shorter than its box answers 0, so
    // nothing moves up.
    return c.stretch ? std::max(0.0, needed - c.rect.height()) : 0.0;
}

void ItemBuilder::warnOnce(ComponentCache &cache, const QString &message)
{
    if (cache.warned)
        return;
    cache.warned = true;
    warnings_ << message;
}

void ItemBuilder::image(const Component &c, ComponentCache &cache, const QByteArray &data)
{
    if (data.isEmpty())
        return;
    // The cached picture is reused only when both buffer and bytes match. Keeping the data also
    // keeps its buffer alive, so another picture cannot turn up at the same address.
    if (data.constData() != cache.lastImageData.constData() || data != cache.lastImageData) {
        cache.lastImageData = data;
        cache.lastImage = QImage::fromData(data);
    }
    if (cache.lastImage.isNull()) {
        warnOnce(
            cache,
            QStringLiteral("A imagem do componente \"%1\" não é uma figura legível; não foi impressa.").arg(c.name));
        return;
    }
    QRectF target = c.rect;
    // A square picture in a 40 by 20 mm frame prints 20 by 20, starting 10 mm from the left. Only
    // stretch without keepRatio fills the frame and distorts.
    if (!c.stretch || c.keepRatio) {
        // Fit inside the frame keeping the picture's proportions, centred.
        const QSizeF size = QSizeF(cache.lastImage.size()).scaled(c.rect.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(c.rect.center().x() - size.width() / 2, c.rect.center().y() - size.height() / 2), size);
    }
    DrawItem item;
    item.type = DrawItem::Type::Image;
    item.rect = target;
    item.image = cache.lastImage;
    items_.push_back(std::move(item));
}

void ItemBuilder::barCode(const Component &c, int font, ComponentCache &cache, const QString &text)
{
    if (text.isEmpty())
        return;
    if (text != cache.lastBarText || !cache.lastBars) {
        try {
            cache.lastBars = std::make_shared<BarPattern>(encodeBarCode(c.symbology, text));
        } catch (const DataError &e) {
            // Dropping the bars forces a new attempt next time, even for a text that was encoded
            // before.
            cache.lastBars.reset();
            warnings_ << QStringLiteral("Componente \"%1\": %2").arg(c.name, e.message());
            return;
        }
        cache.lastBarText = text;
    }
    const FontInfo &f = fonts_[std::size_t(font)];
    QRectF bars = c.rect;
    // The caption takes one line from the bottom of the frame: 15 mm with a 4 mm line leaves 11 mm
    // of bars.
    if (c.showText)
        bars.setHeight(std::max(0.0, bars.height() - f.lineHeight));
    DrawItem item;
    item.type = DrawItem::Type::Bars;
    item.rect = bars;
    item.pen = c.color;
    item.bars = cache.lastBars;
    items_.push_back(std::move(item));
    if (c.showText) {
        Component caption;
        caption.rect = QRectF(c.rect.left(), bars.bottom(), c.rect.width(), f.lineHeight);
        caption.align = Align::Center;
        caption.color = c.color;
        this->text(caption, font, text);
    }
}

void ItemBuilder::systemValue(const Component &c, int font)
{
    const text::FormatSettings &fs = formats_;
    // Dates and times use the one print time given at construction, so they agree on every page
    // and are final here.
    switch (c.systemValue) {
    case SystemValue::PrintDate:
        this->text(
            c, font,
            text::formatDateTime(printTime_, c.displayFormat.isEmpty() ? fs.shortDateFormat : c.displayFormat, fs));
        return;
    case SystemValue::PrintTime:
        this->text(
            c, font,
            text::formatDateTime(printTime_, c.displayFormat.isEmpty() ? fs.longTimeFormat : c.displayFormat, fs));
        return;
    case SystemValue::PrintDateTime:
        this->text(c, font,
                   text::formatDateTime(printTime_,
                                        c.displayFormat.isEmpty()
                                            ? fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat
                                            : c.displayFormat,
                                        fs));
        return;
    default: break;
    }
    QString pattern = c.displayFormat;
    if (pattern.isEmpty())
        pattern = c.systemValue == SystemValue::PageNumber ? QStringLiteral("{page}")
            : c.systemValue == SystemValue::PageCount      ? QStringLiteral("{pages}")
                                                           : QStringLiteral("Página {page} de {pages}");
    background(c);
    DrawItem item;
    item.type = DrawItem::Type::PageText;
    item.font = font;
    item.pen = c.color;
    item.align = c.align;
    // The real page text is not known yet, so the item keeps the full box width for aligning at
    // painting time and is not cut here.
    item.rect = QRectF(c.rect.left(), c.rect.top() + fonts_[std::size_t(font)].ascent, c.rect.width(), 0);
    item.ascent = fonts_[std::size_t(font)].ascent;
    item.text = pattern;
    items_.push_back(std::move(item));
}

} // namespace report
