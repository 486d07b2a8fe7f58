/*
 * Keeps a drawn copy of one page of a dataset's rows and turns page events into cursor moves,
 * sorting, selection and cell edits. Notices from the data source lead to rebuild(), which reads
 * the whole page again, or to drawCurrentRow(), which replaces a single row; both store into
 * m_rows, and writeProperties() sends that copy without reading the rows again. Rows are known by
 * key throughout: a bookmark id, -1 for a row being inserted, -2 for no current row. Events go
 * through moveTo() before they act on a row, so a row being typed is posted before the cursor
 * leaves it. m_busy keeps a rebuild from being entered again by what it sets off.
 */
#include "platform/web/dbcontrols/dbgrid.h"

#include "platform/data/error.h"
#include "platform/data/field.h"
#include "platform/text/position_text.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/dbcontrols/field_text.h"
#include "platform/web/dialogs.h"
#include "platform/web/protocol.h"

#include <QJsonArray>
#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcGrid, "web.grid")

namespace web {

namespace {

// Upper limit for the row count accepted from a "fit" event: 200 is taken, 201 is refused.
constexpr int MaxFittedRows = 200;

QString alignmentName(Alignment a)
{
    switch (a) {
    case Alignment::Left: return QStringLiteral("left");
    case Alignment::Center: return QStringLiteral("center");
    case Alignment::Right: return QStringLiteral("right");
    }
    // Reached only by a value outside the enum; it keeps the page from getting an empty alignment.
    return QStringLiteral("left");
}

bool isNumber(const data::Field *f)
{
    using data::FieldType;
    // A column without a field counts as not numeric, so it falls back to left alignment.
    if (!f)
        return false;
    switch (f->dataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Float:
    case FieldType::Numeric: return true;
    default: return false;
    }
}

} // namespace

QString positionText(const data::DataSet *ds)
{
    try {
        if (ds && ds->isActive())
            return text::positionText(ds->recNo(), ds->recordCount());
    } catch (const std::exception &) {
        // a position that cannot be read shows as none
    }
    return text::positionText(0, 0);
}

DBGrid::DBGrid(DataSource *source)
{
    setDataSource(source);
}

void DBGrid::setDataSource(DataSource *source)
{
    if (!m_link.setSource(source))
        return;
    // The keys are bookmark ids of the former dataset and could match unrelated rows of the new
    // one.
    m_selected.clear();
    rebuild(true);
}

GridColumn &DBGrid::addColumn(const QString &fieldName, const QString &title, int width)
{
    GridColumn c;
    c.fieldName = fieldName;
    c.title = title;
    c.width = width;
    m_columns.push_back(c);
    columnsChanged();
    // The rows were drawn with the column's defaults, so a caller that changes the returned column
    // in a way that affects the cells has to call columnsChanged() afterwards. The reference
    // points into a vector: adding another column may move the storage and leave it dangling.
    return m_columns.back();
}

GridColumn *DBGrid::column(const QString &fieldName)
{
    // Looks where shownColumns() looks, so field names from the page also match the automatic
    // columns. Case is ignored, and an unknown name gives nullptr.
    for (GridColumn &c : m_columns.empty() ? m_autoColumns : m_columns)
        if (c.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void DBGrid::clearColumns()
{
    m_columns.clear();
    columnsChanged();
}

void DBGrid::columnsChanged()
{
    rebuild(false);
}

void DBGrid::setLockedColumns(int count)
{
    // A negative count is taken as no locked columns.
    m_locked = std::max(0, count);
    changed();
}

void DBGrid::setRowSelect(bool on)
{
    m_rowSelect = on;
    changed();
}

void DBGrid::setMultiSelect(bool on)
{
    m_multiSelect = on;
    // Going back to single selection with several rows marked keeps just the cursor's row; a
    // single marked row stays as it is.
    if (!on && m_selected.size() > 1)
        m_selected = {currentKey()};
    changed();
}

void DBGrid::setPaged(bool on)
{
    m_paged = on;
    rebuild(true);
}

void DBGrid::setPageSize(int rows)
{
    m_pageSize = std::max(0, rows);
    // The same row falls on another page when the size changes, so the page is worked out again
    // from the cursor. With the cursor on row 30, 25 rows a page give page 1 (0-based) and 10 rows
    // a page give page 2.
    rebuild(true);
}

int DBGrid::pageCount() const
{
    // At least one page is reported even for an empty list, which keeps the range 0 to pageCount()
    // - 1 valid for the clamps in setPage() and rebuild().
    if (!m_paged || m_pageSize <= 0 || m_total == 0)
        return 1;
    // Rounds up: 51 rows at 25 a page give (51 + 24) / 25 = 3 pages, the last with one row.
    return (m_total + m_pageSize - 1) / m_pageSize;
}

void DBGrid::setPage(int page)
{
    m_page = std::clamp(page, 0, pageCount() - 1);
    // The cursor is not followed here, or the rebuild would jump back from the requested page to
    // the cursor's own.
    rebuild(false);
}

void DBGrid::setLoadMask(const QString &text)
{
    m_loadMask = text;
    changed();
}

void DBGrid::setTitleClickSorts(bool on)
{
    m_titleSort = on;
    changed();
}

void DBGrid::setF2ToScreen(bool on)
{
    m_f2ToScreen = on;
    changed();
}

void DBGrid::setFillsWindow(bool on)
{
    m_fillsWindow = on;
    changed();
}

std::vector<data::Bookmark> DBGrid::selectedRows() const
{
    std::vector<data::Bookmark> out;
    const data::DataSet *ds = dataSet();
    // Rows deleted since the last drawing are left out. The result is in ascending key order, as
    // the set holds them, not in the order of the list.
    for (qint64 key : m_selected)
        if (ds && ds->bookmarkValid(data::Bookmark{key}))
            out.push_back(data::Bookmark{key});
    return out;
}

void DBGrid::clearSelection()
{
    m_selected.clear();
    changed();
}

void DBGrid::setDrawCell(DrawCell hook)
{
    m_drawCell = std::move(hook);
    // What the hook sets is stored in the drawn cells, so a new hook shows only after the rows are
    // drawn again.
    rebuild(false);
}

void DBGrid::refresh()
{
    rebuild(false);
}

qint64 DBGrid::currentKey() const
{
    const data::DataSet *ds = dataSet();
    if (!ds || !ds->isActive())
        return -2;
    // Tested before isEmpty(), so the first row being typed into an empty list gets -1 and not the
    // "no row" key.
    if (ds->state() == data::DataSetState::Insert)
        return -1;
    return ds->isEmpty() ? -2 : ds->bookmark().id;
}

std::vector<data::Field *> DBGrid::shownFields(const data::DataSet &ds) const
{
    std::vector<data::Field *> fields;
    // Hidden columns get a nullptr entry instead of being skipped, because renderCurrent() pairs
    // fields and columns by index.
    for (const GridColumn &c : shownColumns())
        fields.push_back(c.visible ? ds.findField(c.fieldName) : nullptr);
    return fields;
}

DBGrid::Row DBGrid::renderCurrent(data::DataSet &ds, const std::vector<data::Field *> &fields)
{
    // Draws whichever row the dataset reads at this moment: the RowReader's row when called from
    // rebuild(), the cursor's row when called from drawCurrentRow(). The key and record number
    // come from that same row.
    Row row{currentKey(), ds.recNo(), {}};
    const std::vector<GridColumn> &columns = shownColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const GridColumn &c = columns[i];
        // writeProperties() leaves out the same columns, so the n-th cell sent belongs to the n-th
        // column sent.
        if (!c.visible)
            continue;
        data::Field *f = fields[i];
        QJsonObject cell{{"t", f ? fieldDisplayText(*f) : QString()}};
        if (m_drawCell) {
            CellStyle style;
            // The hook gets a fresh style for each cell, and only what it sets is added to the
            // cell, which keeps undecorated cells down to their text.
            m_drawCell(CellDraw{c, f, row.recNo, m_selected.count(row.key) > 0}, style);
            if (style.fontColor.isValid())
                cell["c"] = style.fontColor.name();
            if (style.background.isValid())
                cell["b"] = style.background.name();
            if (!style.icon.isEmpty())
                cell["i"] = style.icon;
            if (style.bold)
                cell["w"] = true;
        }
        row.cells.append(cell);
    }
    return row;
}

void DBGrid::rebuild(bool followCursor)
{
    // A draw hook that calls refresh(), or a notice raised while reading, would otherwise clear
    // m_rows while the loop below is filling it.
    if (m_busy)
        return;
    data::DataSet *ds = dataSet();
    if (ds && ds->isActive() && ds->isEditing()) {
        // Moving now would post the row being typed: the other rows stay as drawn.
        drawCurrentRow();
        return;
    }
    m_busy = true;
    m_rows.clear();
    m_autoColumns.clear();
    // Done before the rows are read, because shownFields() and renderCurrent() walk these columns.
    // They are made anew each time, so a change in the fields' visibility or in the dataset is
    // picked up.
    if (m_columns.empty() && ds && ds->isActive())
        for (data::Field *f : ds->fields())
            if (f->visible()) {
                GridColumn c;
                c.fieldName = f->fieldName();
                m_autoColumns.push_back(c);
            }
    // A std::exception while reading is logged and the rows read so far stay. m_busy is cleared
    // after the catch, so the grid can draw again later.
    try {
        if (!ds || !ds->isActive()) {
            m_total = 0;
            m_page = 0;
            m_current = -2;
        } else {
            m_total = ds->recordCount();
            // Taken before the loop: inside it currentKey() gives the key of the row being read,
            // not the cursor's.
            m_current = currentKey();
            const bool paging = m_paged && m_pageSize > 0;
            // Record numbers start at 1 and pages at 0: row 26 at 25 a page gives (26 - 1) / 25 =
            // page 1. When the record number is not positive, the page stays where it was.
            if (followCursor && paging && ds->recNo() > 0)
                m_page = (ds->recNo() - 1) / m_pageSize;
            // Needed after rows were deleted or filtered out, when the page may lie past the end.
            // It relies on m_total being set above, since pageCount() reads it.
            m_page = std::clamp(m_page, 0, pageCount() - 1);
            // Both bounds are record numbers, inclusive: page 1 at 25 a page covers 26 to 50, or
            // 26 to 40 when there are 40 rows.
            const int first = paging ? m_page * m_pageSize + 1 : 1;
            const int last = paging ? std::min(m_total, first + m_pageSize - 1) : m_total;
            // The rows are read where they stand: drawing a page is not the user moving
            // through the list, so the cursor and its scroll handlers stay still.
            // The columns' fields are found once for the page, not once per cell.
            const std::vector<data::Field *> fields = shownFields(*ds);
            for (int n = first; n <= last && n <= ds->viewRowCount(); ++n) {
                // The reader counts from 0, hence n - 1. It lasts for one turn of the loop, so
                // each row is rendered while its own reader is in place.
                data::DataSet::RowReader reader(*ds, n - 1);
                m_rows.push_back(renderCurrent(*ds, fields));
            }
            // Rows that went away leave the selection.
            for (auto it = m_selected.begin(); it != m_selected.end();)
                it = ds->bookmarkValid(data::Bookmark{*it}) ? std::next(it) : m_selected.erase(it);
        }
    } catch (const std::exception &e) {
        qCWarning(lcGrid) << "cannot draw grid" << name() << e.what();
    }
    m_busy = false;
    changed();
}

void DBGrid::drawCurrentRow()
{
    data::DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || m_busy)
        return;
    const qint64 key = currentKey();
    Row row = renderCurrent(*ds, shownFields(*ds));
    bool found = false;
    for (Row &r : m_rows)
        if (r.key == key) {
            // Replaced in place, so the other rows keep their order and content while one is
            // typed.
            r = row;
            found = true;
        }
    // A row being inserted has no place in the drawn page yet and is added at the end; later calls
    // find it by its key -1. Another row that is not on the page is not added, as that would show
    // it out of place.
    if (!found && key == -1)
        m_rows.push_back(row);
    m_current = key;
    changed();
}

void DBGrid::refreshCurrentRow()
{
    drawCurrentRow();
}

void DBGrid::dataSourceNotice(DataSource &, DataSource::Notice notice, data::Field *)
{
    if (m_busy)
        return;
    data::DataSet *ds = dataSet();
    switch (notice) {
    case DataSource::Notice::Data: rebuild(true); break;
    case DataSource::Notice::Moved: {
        const qint64 key = currentKey();
        bool shown = false;
        for (const Row &r : m_rows)
            shown = shown || r.key == key;
        // The cheap path below holds only while the drawn page still fits: a row outside it, or a
        // changed row count, needs the page and the totals worked out again.
        if (!shown || (ds && ds->recordCount() != m_total)) {
            rebuild(true);
        } else {
            m_current = key;
            // A single selection does not outlive a cursor move; a click sets it again after
            // moving. With multi-selection the marked rows stay.
            if (!m_multiSelect)
                m_selected.clear();
            changed();
        }
        break;
    }
    case DataSource::Notice::Record: drawCurrentRow(); break;
    case DataSource::Notice::State:
        // Back to browsing after a post or cancel: the row may have moved or gone.
        if (ds && ds->isEditing())
            drawCurrentRow();
        else
            rebuild(true);
        break;
    }
}

void DBGrid::dataSourceDestroyed(DataSource &)
{
    // Forgotten before the rebuild, so dataSet() gives nullptr and the grid empties itself instead
    // of reaching into a source that is being destroyed.
    m_link.forget();
    rebuild(true);
}

QString DBGrid::columnTitle(const GridColumn &c) const
{
    if (!c.title.isEmpty())
        return c.title;
    const data::DataSet *ds = dataSet();
    const data::Field *f = ds && ds->isActive() ? ds->findField(c.fieldName) : nullptr;
    return f ? f->displayLabel() : c.fieldName;
}

std::pair<QString, bool> DBGrid::sortState() const
{
    const data::DataSet *ds = dataSet();
    if (!ds)
        return {};
    // A field list wins over a named index and is taken as ascending. Only its first field is
    // reported, as the page gets a single sort mark: "CITY;NAME" gives CITY.
    if (!ds->indexFieldNames().isEmpty())
        return {ds->indexFieldNames().section(QLatin1Char(';'), 0, 0).trimmed(), true};
    if (!ds->indexName().isEmpty())
        if (const data::IndexDef *def = ds->indexDefs().find(ds->indexName())) {
            const QString first = def->fields.section(QLatin1Char(';'), 0, 0).trimmed();
            // Descending either as a whole or for its first field: fields "CITY;NAME" with
            // descFields "city" give CITY, descending. Other descending fields do not affect the
            // mark.
            const bool desc = def->options.testFlag(data::IndexOption::Descending) ||
                def->descFields.split(QLatin1Char(';')).contains(first, Qt::CaseInsensitive);
            return {first, !desc};
        }
    return {};
}

void DBGrid::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    const data::DataSet *ds = dataSet();
    QJsonArray columns;
    for (const GridColumn &c : shownColumns()) {
        if (!c.visible)
            continue;
        const data::Field *f = ds && ds->isActive() ? ds->findField(c.fieldName) : nullptr;
        // An alignment set on the column wins over the one derived from the field type. With the
        // dataset closed there is no field, so unset columns go left.
        const Alignment align = c.alignment.value_or(isNumber(f) ? Alignment::Right : Alignment::Left);
        QJsonObject col{
            {"field", c.fieldName},
            {"title", columnTitle(c)},
            {"width", c.width},
            {"align", alignmentName(align)},
            {"titleAlign", alignmentName(c.titleAlignment.value_or(Alignment::Left))},
            {"readOnly", c.readOnly || (f && f->readOnly())},
            {"sortable", c.sortable && m_titleSort},
        };
        // The editor's type decides what the page is told: a FieldControl also passes its mode, an
        // Edit is always text, and another control gives plain text without mask or case. Without
        // an editor the entry is left out.
        if (auto *fc = dynamic_cast<const FieldControl *>(c.editor)) {
            col["editor"] = QJsonObject{{"mode", fc->mode()},
                                        {"mask", fc->inputMask().mask},
                                        {"charCase",
                                         fc->charCase() == CharCase::Upper       ? "upper"
                                             : fc->charCase() == CharCase::Lower ? "lower"
                                                                                 : ""},
                                        {"maxLength", fc->maxLength()}};
        } else if (auto *edit = dynamic_cast<const Edit *>(c.editor)) {
            col["editor"] = QJsonObject{{"mode", "text"},
                                        {"mask", edit->inputMask()},
                                        {"charCase",
                                         edit->charCase() == CharCase::Upper       ? "upper"
                                             : edit->charCase() == CharCase::Lower ? "lower"
                                                                                   : ""},
                                        {"maxLength", edit->maxLength()}};
        } else if (c.editor) {
            col["editor"] = QJsonObject{{"mode", "text"}};
        }
        columns.append(col);
    }
    out["columns"] = columns;
    QJsonArray rows;
    // Keys travel as doubles, which hold whole numbers exactly up to 2^53; handleEvent() turns
    // them back into qint64.
    for (const Row &r : m_rows)
        rows.append(
            QJsonObject{{"k", double(r.key)}, {"n", r.recNo}, {"c", r.cells}, {"s", bool(m_selected.count(r.key))}});
    out["rows"] = rows;
    out["current"] = double(m_current);
    out["page"] = m_page;
    out["pages"] = pageCount();
    out["total"] = m_total;
    out["paged"] = m_paged && m_pageSize > 0;
    out["pageSize"] = m_pageSize;
    out["locked"] = m_locked;
    out["rowSelect"] = m_rowSelect;
    out["multiSelect"] = m_multiSelect;
    out["f2ToScreen"] = m_f2ToScreen;
    out["fill"] = m_fillsWindow;
    out["loadMask"] = m_loadMask;
    out["editing"] = ds && ds->isEditing();
    const auto [sortField, ascending] = sortState();
    out["sortField"] = sortField;
    out["sortDir"] = ascending ? "asc" : "desc";
}

bool DBGrid::moveTo(qint64 key)
{
    data::DataSet *ds = dataSet();
    if (!ds || !ds->isActive())
        return false;
    // Staying on the same row must not post it, so that several cells of a row can be edited in
    // turn. This comes before the test for negative keys because a row being inserted is addressed
    // by -1, which is valid only while it is the current one.
    if (key == currentKey())
        return true;
    if (key < 0 || !ds->bookmarkValid(data::Bookmark{key})) {
        qCInfo(lcGrid) << "grid" << name() << "ignored an event for a row that no longer exists";
        return false;
    }
    // Leaving a row being typed posts it, as moving in the list does.
    try {
        ds->checkBrowseMode();
    } catch (const data::Abort &) {
        // Abort stops the move without a word, while an Error is shown so the user knows why the
        // row could not be left. In both cases the cursor has not been sent to the new row.
        return false;
    } catch (const data::Error &e) {
        showMessage(e.message(), MessageKind::Alert);
        return false;
    }
    try {
        ds->gotoBookmark(data::Bookmark{key});
    } catch (const data::Abort &) {
        return false; // a scroll handler refused the move
    }
    return true;
}

void DBGrid::sort(const QString &fieldName, bool ascending)
{
    // A screen that handles the title click or the sort orders the list itself.
    if (m_titleClicked.isConnected() || m_columnSort.isConnected()) {
        // Both signals are raised even when only one has a handler, and the grid then leaves the
        // dataset's order alone.
        m_titleClicked.fire(fieldName);
        m_columnSort.fire(fieldName, ascending);
        return;
    }
    data::DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || ds->isEditing())
        return;
    if (ascending) {
        ds->setIndexFieldNames(fieldName);
        return;
    }
    // setIndexFieldNames() is used for ascending order only, so descending needs an index of its
    // own, "NAME_grid_desc" for NAME. It is added on first use and found again later; sortState()
    // reads the direction from its definition.
    const QString index = fieldName + QStringLiteral("_grid_desc");
    if (!ds->indexDefs().find(index))
        ds->addIndex(index, fieldName, data::IndexOption::Descending);
    ds->setIndexName(index);
}

// False refuses the event. True means it was dealt with, which includes a row that could not be
// reached and a value that was rejected with a message.
bool DBGrid::editCell(qint64 key, const QString &fieldName, const QString &typed)
{
    GridColumn *c = column(fieldName);
    data::DataSet *ds = dataSet();
    // Checked before moving, so an edit that is going to be refused neither posts another row nor
    // moves the cursor.
    if (!c || !c->visible || c->readOnly || isReadOnly() || !dataSource() || !dataSource()->isEditable())
        return false;
    if (!moveTo(key))
        return true; // the row went away: nothing to do, nothing to refuse
    data::Field *f = ds->findField(fieldName);
    if (!f || f->readOnly() || f->fieldKind() == data::FieldKind::Calculated)
        return false;
    QString text = typed;
    CharCase charCase = CharCase::Normal;
    EditMask mask;
    // An editor control brings its own case and mask. Without one, or with another kind of
    // control, the field's edit mask applies and the case is left as typed.
    if (auto *fc = dynamic_cast<FieldControl *>(c->editor)) {
        charCase = fc->charCase();
        mask = fc->inputMask();
    } else if (auto *edit = dynamic_cast<Edit *>(c->editor)) {
        charCase = edit->charCase();
        mask.mask = edit->inputMask();
    } else {
        mask = EditMask::fromFieldMask(f->editMask());
    }
    if (charCase == CharCase::Upper)
        text = text.toUpper();
    else if (charCase == CharCase::Lower)
        text = text.toLower();
    // Runs after the case change, so the mask works on the text in its final case.
    if (!mask.isEmpty())
        text = mask.store(text);
    QString error;
    try {
        // Comes after moveTo(), since it puts whichever row is current into edit.
        if (!dataSource()->edit())
            return false;
        error = writeFieldText(*ds->findField(fieldName), text, c->title);
    } catch (const data::Abort &) {
        error = QStringLiteral("Operação cancelada.");
    } catch (const data::Error &e) {
        error = e.message();
    }
    if (!error.isEmpty())
        showMessage(error, MessageKind::Alert);
    // Drawn after a failure too, so the cell shows what the field holds and not what was typed.
    // cellEdited comes last and only on success, when its handlers already find the new value in
    // place.
    drawCurrentRow();
    if (error.isEmpty())
        m_cellEdited.fire(fieldName);
    return true;
}

bool DBGrid::handleEvent(const UiEvent &event)
{
    // Clicks carry what was clicked: a row (with its column), a page number, a
    // column title to sort by, or the refresh button. A cell edit is a change.
    const QJsonObject v = event.value.toObject();
    const bool hasRow = v.contains(QLatin1String("row"));
    // A missing or non-numeric row becomes -3, which differs from the -1 and -2 of currentKey(),
    // so it cannot pass for the current row.
    const qint64 row = qint64(v.value(QLatin1String("row")).toDouble(-3));
    if (event.type == QLatin1String("click") && v.contains(QLatin1String("page"))) {
        const int page = v.value(QLatin1String("page")).toInt(-1);
        // The page may ask on the basis of an older state, so the number is checked against the
        // present page count instead of being clamped as in setPage().
        if (!m_paged || page < 0 || page >= pageCount())
            return false;
        setPage(page);
        return true;
    }
    if (event.type == QLatin1String("click") && v.contains(QLatin1String("sort"))) {
        const QString fieldName = v.value(QLatin1String("sort")).toString();
        const GridColumn *c = column(fieldName);
        if (!m_titleSort || !c || !c->visible || !c->sortable || !dataSet() || !dataSet()->findField(fieldName))
            return false;
        // Any direction other than "desc", a missing one included, sorts ascending.
        sort(c->fieldName, v.value(QLatin1String("dir")).toString() != QLatin1String("desc"));
        return true;
    }
    if (event.type == QLatin1String("click") && v.value(QLatin1String("refresh")).toBool()) {
        rebuild(false);
        return true;
    }
    if (event.type == QLatin1String("click") && v.contains(QLatin1String("fit"))) {
        // However tall the screen, a page stays small enough to draw at once.
        const int rows = v.value(QLatin1String("fit")).toInt(0);
        if (!m_fillsWindow || !m_paged || rows < 1 || rows > MaxFittedRows)
            return false;
        // A window that reports the same height again costs no rebuild.
        if (rows != m_pageSize)
            setPageSize(rows);
        return true;
    }
    // Has to follow the other click branches, which are told apart by the keys they carry; what is
    // left is a click on a row.
    if (event.type == QLatin1String("click")) {
        if (!hasRow || !moveTo(row))
            return true;
        if (m_multiSelect && v.value(QLatin1String("ctrl")).toBool()) {
            // erase() returns 0 for a row that was not marked, so Ctrl toggles: the first click
            // adds the row, the second removes it. The selection is set after moveTo() because a
            // Moved notice clears it in a single-selection grid.
            if (!m_selected.erase(row))
                m_selected.insert(row);
        } else {
            m_selected = {row};
        }
        changed();
        const QString col = v.value(QLatin1String("col")).toString();
        if (!col.isEmpty() && column(col))
            m_cellClicked.fire(col);
        return true;
    }
    if (event.type == QLatin1String("dblclick")) {
        // A double click without a row still counts and applies to the current row.
        if (hasRow && !moveTo(row))
            return true;
        m_dblClicked.fire();
        return true;
    }
    if (event.type == QLatin1String("keydown")) {
        // The cursor moves before the key handlers run, so they act on the row the key was pressed
        // on. If the move is refused, the key is dropped.
        if (hasRow && !moveTo(row))
            return true;
        const KeyEvent key = runKeyDown(event);
        if (key.key == Key::Enter && !key.handled && !key.shift && !key.ctrl && !key.alt)
            m_dblClicked.fire();
        return true;
    }
    if (event.type == QLatin1String("change")) {
        // A missing text would read as an empty string and blank the field, so the change is
        // refused instead.
        if (!hasRow || !v.value(QLatin1String("text")).isString())
            return false;
        return editCell(row, v.value(QLatin1String("field")).toString(), v.value(QLatin1String("text")).toString());
    }
    return Control::handleEvent(event);
}

} // namespace web
