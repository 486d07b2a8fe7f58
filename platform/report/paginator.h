#pragma once
// Places printed bands on pages: page header and footer on every page, detail bands in columns for
// label sheets, a new page when a band does not fit, and groups kept together (held back until the
// group ends, then moved to a fresh page when they do not fit the rest of the current one but fit a page).
// One instance per print.
#include "platform/report/document.h"

#include <functional>
#include <optional>

namespace report {

struct BandInstance {
    double height = 0;           // mm
    std::vector<DrawItem> items; // positions relative to the band's top-left
};

class Paginator {
public:
    using PageBand = std::function<std::optional<BandInstance>()>;

    // Finished pages go to `sink` as they close.
    Paginator(const PageSetup &page, const Columns &columns, double pageFooterHeight, PageBand pageHeader,
              PageBand pageFooter, std::function<void(Page &&, int pageNumber)> sink);

    // `columnar`: a detail band of a multi-column template; `dx`: indent from the left margin.
    void place(BandInstance band, bool columnar, double dx = 0);
    // Starts a page unless the current one holds no band yet.
    void breakPage();
    void beginKeep();
    void endKeep();
    // Closes the last page (opening one when nothing was printed); answers the page count.
    int finish();

private:
    struct Pending {
        BandInstance band;
        bool columnar;
        double dx;
    };

    void placeNow(BandInstance band, bool columnar, double dx);
    void openPage();
    void closePage();
    void endColumnRun();
    bool splitOff(BandInstance &band, double dx);
    void put(std::vector<DrawItem> &items, double x, double y);
    // Height the held-back bands from..to take when placed from the given column of a label row.
    double estimate(std::size_t from, std::size_t to, int startColumn, double startRowHeight) const;
    void flushOverflow();

    PageSetup page_;
    Columns columns_;
    double columnWidth_;
    double bodyTop_ = 0, bodyBottom_;
    PageBand header_, footer_;

    std::function<void(Page &&, int)> sink_;
    Page current_;
    int pageCount_ = 0;
    bool open_ = false;
    bool bodyEmpty_ = true;
    double y_ = 0;
    int column_ = 0;
    double rowHeight_ = 0; // across: tallest band of the current row
    double columnTop_ = 0; // down: where the columns of this run start
    double columnsBottom_ = 0;

    std::vector<Pending> pending_;
    std::vector<std::size_t> keeps_; // start of each open keep-together frame in pending_
};

} // namespace report
