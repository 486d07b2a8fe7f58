/*
 * Turns a stream of bands, measured in millimetres, into pages and hands each page to the sink
 * when it closes. place() puts a band down at once through placeNow(), or queues it in pending_
 * while a keep is open, until endKeep(), breakPage() or flushOverflow() releases it. placeNow()
 * advances y_ and the column state, opening a page when none is open and closing it when a band
 * would pass bodyBottom_. finish() must come last, since it releases open keeps and delivers the
 * page in progress.
 */
#include "platform/report/paginator.h"

#include <algorithm>

namespace report {

Paginator::Paginator(const PageSetup &page, const Columns &columns, double pageFooterHeight, PageBand pageHeader,
                     PageBand pageFooter, std::function<void(Page &&, int)> sink)
    : page_(page), columns_(columns), header_(std::move(pageHeader)), footer_(std::move(pageFooter)),
      sink_(std::move(sink))
{
    const double printable = page.sizeMm().width() - page.leftMargin - page.rightMargin;
    columns_.count = std::max(1, columns.count);
    // Without a set width the columns share what the gaps leave: 190 mm printable, 3 columns and a
    // 5 mm gap give (190 - 10) / 3 = 60 mm.
    columnWidth_ =
        columns.width > 0 ? columns.width : (printable - columns.gap * (columns_.count - 1)) / columns_.count;
    // The footer's height is set aside on every page, even on one where footer_ yields no band.
    bodyBottom_ = page.sizeMm().height() - page.bottomMargin - pageFooterHeight;
}

void Paginator::put(std::vector<DrawItem> &items, double x, double y)
{
    Page &p = current_;
    for (DrawItem &item : items) {
        item.rect.translate(x, y);
        p.items.push_back(std::move(item));
    }
}

void Paginator::openPage()
{
    current_ = Page();
    ++pageCount_;
    open_ = true;
    bodyEmpty_ = true;
    column_ = 0;
    rowHeight_ = 0;
    y_ = page_.topMargin;
    // The header does not clear bodyEmpty_, so a page holding only its header still counts as
    // empty.
    if (auto h = header_ ? header_() : std::nullopt) {
        put(h->items, page_.leftMargin, y_);
        y_ += h->height;
    }
    bodyTop_ = y_;
    columnTop_ = columnsBottom_ = y_;
}

void Paginator::closePage()
{
    if (!open_)
        return;
    if (auto f = footer_ ? footer_() : std::nullopt)
        put(f->items, page_.leftMargin, bodyBottom_);
    open_ = false;
    sink_(std::move(current_), pageCount_);
}

void Paginator::breakPage()
{
    if (!keeps_.empty()) {
        // A page break inside a kept group: what is held back goes out first.
        for (Pending &p : pending_)
            placeNow(std::move(p.band), p.columnar, p.dx);
        pending_.clear();
        // The frames stay open but now start at the emptied queue; their old indexes would point
        // past its end.
        for (std::size_t &k : keeps_)
            k = 0;
    }
    if (open_ && bodyEmpty_)
        return;
    closePage();
    openPage();
}

void Paginator::endColumnRun()
{
    if (columns_.count == 1 || (column_ == 0 && rowHeight_ == 0 && columnsBottom_ <= y_))
        return;
    // Across, y_ is still at the top of an unfinished row and must pass its tallest label. Down,
    // y_ may stand in a short column: with columns ending at 120 and 80, the next band starts at
    // 120.
    if (columns_.traversal == ColumnTraversal::Across)
        y_ += column_ > 0 ? rowHeight_ : 0;
    else
        y_ = std::max(y_, columnsBottom_);
    column_ = 0;
    rowHeight_ = 0;
    columnTop_ = columnsBottom_ = y_;
}

void Paginator::placeNow(BandInstance band, bool columnar, double dx)
{
    if (!open_)
        openPage();
    double h = band.height;
    if (columnar && columns_.count > 1) {
        const double step = columnWidth_ + columns_.gap;
        if (columns_.traversal == ColumnTraversal::Across) {
            // Only the first label of a row may change the page, so a row is not divided between
            // pages. The bodyEmpty_ test keeps a label taller than the page from leaving blank
            // pages behind.
            if (column_ == 0 && y_ + h > bodyBottom_ && !bodyEmpty_) {
                closePage();
                openPage();
            }
            put(band.items, page_.leftMargin + dx + column_ * step, y_);
            rowHeight_ = std::max(rowHeight_, h);
            if (++column_ == columns_.count) {
                y_ += rowHeight_;
                column_ = 0;
                rowHeight_ = 0;
            }
        } else {
            if (columnsBottom_ <= columnTop_)
                columnTop_ = y_;
            // The next column starts at columnTop_, below any full-width band printed earlier on
            // the page; a new page is opened only after the last column.
            if (y_ + h > bodyBottom_ && !bodyEmpty_) {
                if (column_ + 1 < columns_.count) {
                    ++column_;
                    y_ = columnTop_;
                } else {
                    closePage();
                    openPage();
                }
            }
            put(band.items, page_.leftMargin + dx + column_ * step, y_);
            y_ += h;
            columnsBottom_ = std::max(columnsBottom_, y_);
        }
        bodyEmpty_ = false;
        return;
    }
    endColumnRun();
    if (y_ + h > bodyBottom_ && !bodyEmpty_) {
        closePage();
        openPage();
    }
    // Each successful split prints one page's worth and leaves the remainder in band, so h has to
    // be read again before the next test.
    while (y_ + h > bodyBottom_ && splitOff(band, dx))
        h = band.height;
    put(band.items, page_.leftMargin + dx, y_);
    y_ += h;
    columnTop_ = columnsBottom_ = y_;
    bodyEmpty_ = false;
}

namespace {

// For text, rect.top() is the baseline, so the glyphs start one ascent higher.
double visualTop(const DrawItem &item)
{
    return item.rect.top() - item.ascent;
}

double visualBottom(const DrawItem &item)
{
    // Text hangs below its baseline by about a quarter of its ascent.
    return item.ascent > 0 ? item.rect.top() + item.ascent / 4 : std::max(item.rect.top(), item.rect.bottom());
}

} // namespace

// A band taller than what is left of an empty page (a long stretching memo): what fits stays, the
// rest moves up to continue on a new page. Answers false when nothing can move (a frame taller than
// the page), and the band is then printed as it is.
bool Paginator::splitOff(BandInstance &band, double dx)
{
    const double cut = bodyBottom_ - y_;
    if (cut <= 0)
        return false;
    std::vector<DrawItem> kept, rest;
    for (DrawItem &item : band.items)
        (visualBottom(item) > cut ? rest : kept).push_back(std::move(item));
    // Items crossing the cut move whole, so the shift is the highest top among them. With a cut at
    // 100, text with baseline 101 and ascent 4 reaches 102 and moves; its top gives a shift of 97,
    // and its baseline becomes 4 on the new page.
    double shift = cut;
    for (const DrawItem &item : rest)
        shift = std::min(shift, visualTop(item));
    // A shift of zero or less would not shorten the band, and placeNow() would loop forever. The
    // items were moved out above, so they go back before answering false.
    if (rest.empty() || kept.empty() || shift <= 0) {
        kept.insert(kept.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
        band.items = std::move(kept);
        return false;
    }
    put(kept, page_.leftMargin + dx, y_);
    bodyEmpty_ = false;
    closePage();
    openPage();
    for (DrawItem &item : rest)
        item.rect.translate(0, -shift);
    band.items = std::move(rest);
    band.height -= shift;
    return true;
}

void Paginator::place(BandInstance band, bool columnar, double dx)
{
    if (keeps_.empty()) {
        placeNow(std::move(band), columnar, dx);
        return;
    }
    pending_.push_back({std::move(band), columnar, dx});
    flushOverflow();
}

// Columnar bands count by rows, each as tall as its tallest: with 3 columns, heights 20, 30, 25
// and 20 give 30 + 20 = 50. A full-width band first closes the row in progress.
double Paginator::estimate(std::size_t from, std::size_t to, int startColumn, double startRowHeight) const
{
    double total = 0, row = startRowHeight;
    int inRow = startColumn;
    for (std::size_t i = from; i < to; ++i) {
        const Pending &p = pending_[i];
        if (p.columnar && columns_.count > 1) {
            row = std::max(row, p.band.height);
            if (++inRow == columns_.count) {
                total += row;
                row = 0;
                inRow = 0;
            }
            continue;
        }
        total += row + p.band.height;
        row = 0;
        inRow = 0;
    }
    return total + row;
}

// A held-back group taller than a whole page cannot be kept together: the outermost one goes out as it comes.
void Paginator::flushOverflow()
{
    const double pageBody = bodyBottom_ - (open_ ? bodyTop_ : page_.topMargin);
    while (!keeps_.empty() && estimate(keeps_.front(), pending_.size(), 0, 0) > pageBody) {
        // Only the bands before the next inner frame are released; that frame becomes the
        // outermost and may still fit. Starts of 0, 3 and 5 become 0 and 2.
        const std::size_t end = keeps_.size() > 1 ? keeps_[1] : pending_.size();
        for (std::size_t i = 0; i < end; ++i)
            placeNow(std::move(pending_[i].band), pending_[i].columnar, pending_[i].dx);
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(end));
        keeps_.erase(keeps_.begin());
        for (std::size_t &k : keeps_)
            k -= end;
    }
}

void Paginator::beginKeep()
{
    keeps_.push_back(pending_.size());
}

void Paginator::endKeep()
{
    // flushOverflow() may already have dropped this frame, so a call with none left is normal.
    if (keeps_.empty())
        return;
    keeps_.pop_back();
    if (!keeps_.empty())
        return; // an inner group stays held back with its outer one
    if (!open_)
        openPage();
    // Across label rows the group goes on from the row in progress; what it needs on a fresh page
    // decides whether moving it helps at all.
    const bool across = columns_.count > 1 && columns_.traversal == ColumnTraversal::Across;
    const double here = across ? estimate(0, pending_.size(), column_, column_ > 0 ? rowHeight_ : 0)
                               : estimate(0, pending_.size(), 0, 0);
    const double fresh = estimate(0, pending_.size(), 0, 0);
    // With y_ at 200, the body from 30 to 280 and a group of 100, the group would end at 300 here
    // but fits a fresh page, so it moves.
    if (!bodyEmpty_ && y_ + here > bodyBottom_ && fresh <= bodyBottom_ - bodyTop_) {
        closePage();
        openPage();
    }
    for (Pending &p : pending_)
        placeNow(std::move(p.band), p.columnar, p.dx);
    pending_.clear();
}

int Paginator::finish()
{
    while (!keeps_.empty())
        endKeep();
    // An empty report still gets one page, with its header and footer.
    if (!open_ && pageCount_ == 0)
        openPage();
    closePage();
    return pageCount_;
}

} // namespace report
