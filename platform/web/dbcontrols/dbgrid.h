#pragma once
// web::DBGrid: the list grid of the register screens and search dialogs, over a
// data source.
//
// Columns come from the fields (title from DisplayLabel unless set, width,
// alignment, read-only and hidden columns, the first `lockedColumns` kept in
// place when the grid scrolls sideways). The server cuts the rows into pages of
// `pageSize` (0 or not paged: every row) and sends the page that holds the
// dataset's cursor; the page asks for other pages itself. The grid's current
// row is the dataset's current row, both ways: a click moves the cursor, and a
// move of the cursor by code shows and marks that row.
//
// Events: a title click raises `titleClicked(field)` and `columnSort(field,
// ascending)`; without a handler of either the grid sorts the dataset itself
// (ascending by its field list, or a descending index it adds), and the sort
// mark always follows the dataset's index. Row click (with Ctrl for multi-selection; the last clicked row is the
// current one), cell click with its column, double click, keys (Enter, Escape,
// Insert, Delete, Up, Down, F2, F4... through keyDown) and cell edits through a
// column's editor. Enter on a row that no key handler took does what a double click
// does. Rows are named in events by a key that stays valid while the row exists; an
// event for a row that no longer exists is ignored.
//
// A paged grid that fills its window (`setFillsWindow`) stretches over the window's
// height left by the other controls, and the page tells it how many rows fit there:
// that becomes its page size, so a tall screen shows more rows.
//
// What the page sends (all on the usual event types, so the session's checks
// apply unchanged): click {row, col, ctrl} | {page} | {sort, dir} | {refresh} |
// {fit: rows}, dblclick {row}, keydown with {row}, change {row, field, text} for a
// cell edit (refused by the session when the grid is read-only).
//
// Rows are drawn without moving the dataset's cursor (no scroll handlers run).
// The cell-drawing hook runs with the dataset reading the drawn row (its fields,
// recNo() and bookmark() give that row; see data::DataSet::RowReader) and may
// set, per cell, the font colour, the background and an icon shown instead
// of the text. Everything the page gets is text.

#include "platform/data/dataset.h"
#include "platform/web/control.h"
#include "platform/web/dbcontrols/datasource.h"

#include <QColor>
#include <QJsonArray>

#include <functional>
#include <set>

namespace web {

enum class Alignment { Left, Center, Right };

struct GridColumn {
    QString fieldName;
    QString title;                      // the field's DisplayLabel when empty
    int width = 0;                      // pixels; 0 lets the page decide
    std::optional<Alignment> alignment; // numbers right, the rest left when unset
    std::optional<Alignment> titleAlignment;
    bool readOnly = false;
    bool visible = true;
    bool sortable = true;
    // The control whose mask, case and kind the in-cell editor takes; none: the
    // column is edited as plain text of its field.
    Control *editor = nullptr;
};

struct CellStyle {
    QColor fontColor;
    QColor background;
    QString icon; // a style-sheet icon name drawn instead of the text
    bool bold = false;
};

struct CellDraw {
    const GridColumn &column;
    data::Field *field; // nullptr for a column without a field
    int recNo;
    bool selected;
};

class DBGrid : public Control, private DataSource::Client {
public:
    explicit DBGrid(DataSource *source = nullptr);

    QString kind() const override { return QStringLiteral("grid"); }

    DataSource *dataSource() const { return m_link.source(); }
    void setDataSource(DataSource *source);
    data::DataSet *dataSet() const { return dataSource() ? dataSource()->dataSet() : nullptr; }

    // ---- columns ----
    GridColumn &addColumn(const QString &fieldName, const QString &title = {}, int width = 0);
    std::vector<GridColumn> &columns() { return m_columns; }
    const std::vector<GridColumn> &columns() const { return m_columns; }
    // A grid without columns of its own shows one per visible field, in field order.
    GridColumn *column(const QString &fieldName);
    void clearColumns();
    // Call after changing columns through `columns()`.
    void columnsChanged();
    // The columns the grid shows (its own, else one per visible field) and the title a
    // column shows: its own, else its field's DisplayLabel, else its field name.
    const std::vector<GridColumn> &shownColumns() const { return m_columns.empty() ? m_autoColumns : m_columns; }
    QString columnTitle(const GridColumn &column) const;
    int lockedColumns() const { return m_locked; }
    void setLockedColumns(int count);

    // ---- options ----
    bool rowSelect() const { return m_rowSelect; }
    void setRowSelect(bool on);
    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool on);
    bool isPaged() const { return m_paged; }
    void setPaged(bool on);
    int pageSize() const { return m_pageSize; }
    void setPageSize(int rows);
    int page() const { return m_page; } // 0-based
    int pageCount() const;
    void setPage(int page);
    // Shown over the grid while the page waits for rows.
    const QString &loadMask() const { return m_loadMask; }
    void setLoadMask(const QString &text);
    bool titleClickSorts() const { return m_titleSort; }
    void setTitleClickSorts(bool on);
    // F2 goes to the screen's key handler (which opens a search for the current line)
    // instead of starting the current cell's editor.
    bool f2ToScreen() const { return m_f2ToScreen; }
    void setF2ToScreen(bool on);
    // Fills the height its window leaves it with rows (see above).
    bool fillsWindow() const { return m_fillsWindow; }
    void setFillsWindow(bool on);

    // ---- selection ----
    std::vector<data::Bookmark> selectedRows() const;
    int selectedCount() const { return int(m_selected.size()); }
    void clearSelection();

    // ---- drawing ----
    using DrawCell = std::function<void(const CellDraw &, CellStyle &)>;
    void setDrawCell(DrawCell hook);
    // Draws the current row again (after a lookup filled its fields, say).
    void refreshCurrentRow();
    // Draws the shown page again.
    void refresh();

    // ---- events ----
    base::Signal<const QString &, bool> &columnSort() { return m_columnSort; }
    base::Signal<const QString &> &titleClicked() { return m_titleClicked; }
    base::Signal<const QString &> &cellClicked() { return m_cellClicked; }
    base::Signal<> &dblClicked() { return m_dblClicked; }
    base::Signal<const QString &> &cellEdited() { return m_cellEdited; }

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    struct Row {
        qint64 key; // bookmark id; -1 for the row being inserted
        int recNo;
        QJsonArray cells;
    };
    void dataSourceNotice(DataSource &, DataSource::Notice notice, data::Field *field) override;
    void dataSourceDestroyed(DataSource &) override;
    void rebuild(bool followCursor);
    // The field of each shown column (nullptr for a hidden column or one without a field).
    std::vector<data::Field *> shownFields(const data::DataSet &ds) const;
    Row renderCurrent(data::DataSet &ds, const std::vector<data::Field *> &fields);
    void drawCurrentRow();
    qint64 currentKey() const;
    // Moves the cursor to the row of `key`; false when it no longer exists.
    bool moveTo(qint64 key);
    void sort(const QString &field, bool ascending);
    bool editCell(qint64 key, const QString &field, const QString &text);
    std::pair<QString, bool> sortState() const;

    DataSource::Link m_link{this};
    std::vector<GridColumn> m_columns;
    std::vector<GridColumn> m_autoColumns;
    int m_locked = 0;
    bool m_rowSelect = true;
    bool m_multiSelect = false;
    bool m_paged = false;
    int m_pageSize = 25;
    int m_page = 0;
    int m_total = 0;
    QString m_loadMask;
    bool m_titleSort = true;
    bool m_f2ToScreen = false;
    bool m_fillsWindow = false;
    std::set<qint64> m_selected;
    DrawCell m_drawCell;
    std::vector<Row> m_rows;
    qint64 m_current = -2;
    bool m_busy = false;
    base::Signal<const QString &, bool> m_columnSort;
    base::Signal<const QString &> m_titleClicked;
    base::Signal<const QString &> m_cellClicked;
    base::Signal<> m_dblClicked;
    base::Signal<const QString &> m_cellEdited;
};

// The dataset's position as its list shows it (platform/text/position_text.h): current row
// number and row count, "0/0" when there is none, the dataset is closed or its position cannot
// be read.
QString positionText(const data::DataSet *dataSet);

} // namespace web
