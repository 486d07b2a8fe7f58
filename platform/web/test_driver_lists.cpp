// The driver's verbs for grids, menus, the side tree and choice controls: each reads
// what the page was last sent and sends the event the page sends for that gesture.
#include "platform/web/test_driver.h"

#include <QJsonArray>

#include <functional>

namespace web {

namespace {

// A cell without text still adds an empty string, so positions in the result match the row's
// cells.
QStringList cellTexts(const QJsonObject &row)
{
    QStringList texts;
    for (const auto &cell : row.value("c").toArray())
        texts << cell.toObject().value("t").toString();
    return texts;
}

// The field of the column titled `column`, else of the column bound to that field.
QString columnField(const QJsonObject &grid, const QString &column)
{
    // Two passes, so a title match in any column wins over a field match in an earlier one. Titles
    // must match exactly; fields ignore case, and the grid's own spelling is returned.
    const QJsonArray columns = grid.value("columns").toArray();
    for (const auto &c : columns)
        if (c.toObject().value("title").toString() == column)
            return c.toObject().value("field").toString();
    for (const auto &c : columns)
        if (c.toObject().value("field").toString().compare(column, Qt::CaseInsensitive) == 0)
            return c.toObject().value("field").toString();
    // Callers take an empty result as "no such column".
    return {};
}

// Walks menu items ("items") or tree nodes ("nodes"), depth first, until `visit` says stop.
bool walk(const QJsonArray &entries, const QString &children, int depth,
          const std::function<bool(const QJsonObject &, int)> &visit)
{
    for (const auto &e : entries) {
        const QJsonObject entry = e.toObject();
        // The entry is visited before its children, and a true result passes up through every
        // level, ending the whole walk. An entry without children gives an empty array, which ends
        // the recursion.
        if (visit(entry, depth) || walk(entry.value(children).toArray(), children, depth + 1, visit))
            return true;
    }
    return false;
}

// The id of the first entry, depth first, whose `key` equals `wanted`. The result is 0 when none
// does, which lets callers test the id as a condition.
int entryId(const QJsonArray &entries, const QString &children, const QString &key, const QString &wanted,
            Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    int id = 0;
    walk(entries, children, 0, [&](const QJsonObject &entry, int) {
        if (entry.value(key).toString().compare(wanted, cs) != 0)
            return false;
        id = entry.value("id").toInt();
        return true;
    });
    return id;
}

QStringList indentedTexts(const QJsonArray &entries, const QString &children)
{
    QStringList out;
    walk(entries, children, 0, [&](const QJsonObject &entry, int depth) {
        out << QString(depth * 2, QLatin1Char(' ')) + entry.value("text").toString();
        // Never asks to stop, so the walk reaches every entry. One at depth 2 gets four spaces.
        return false;
    });
    return out;
}

} // namespace

// Turns a position on the shown page into the key that events carry. An unknown grid has no rows,
// so it gives none as well, and the verbs then send nothing.
std::optional<double> TestDriver::rowKey(const QString &grid, int row) const
{
    const QJsonArray rows = properties(grid).value("rows").toArray();
    if (row < 0 || row >= rows.size())
        return std::nullopt;
    return rows.at(row).toObject().value("k").toDouble();
}

bool TestDriver::pick(const QString &control, const QString &itemText)
{
    // The index is -1 both for an empty text and for one not found, and the next test tells them
    // apart. With items "A" and "B", "B" selects 1, "C" returns false unsent, and an empty text
    // sends -1 to clear the choice. Of equal items the first is taken.
    const int index =
        itemText.isEmpty() ? -1 : int(properties(control).value("items").toVariant().toStringList().indexOf(itemText));
    if (index < 0 && !itemText.isEmpty())
        return false;
    return select(control, index);
}

// The page number is not checked against the grid here; the outcome is the session's answer.
bool TestDriver::showPage(const QString &grid, int page)
{
    return act(grid, QStringLiteral("click"), QJsonObject{{"page", page}});
}

// The column is resolved to its field first, since the event names the field and not the title.
bool TestDriver::sortByColumn(const QString &grid, const QString &column, bool ascending)
{
    const QString field = columnField(properties(grid), column);
    if (field.isEmpty())
        return false;
    return act(grid, QStringLiteral("click"), QJsonObject{{"sort", field}, {"dir", ascending ? "asc" : "desc"}});
}

bool TestDriver::clickRow(const QString &grid, int row, const QString &column, bool ctrl)
{
    const auto key = rowKey(grid, row);
    const QString field = column.isEmpty() ? QString() : columnField(properties(grid), column);
    // The second test catches a column that was named but not found: an empty field with a
    // non-empty name differ, so it returns false. With no column given both are empty, and the
    // click goes to the row as a whole.
    if (!key || field.isEmpty() != column.isEmpty())
        return false;
    QJsonObject value{{"row", *key}, {"ctrl", ctrl}};
    if (!field.isEmpty())
        value["col"] = field;
    return act(grid, QStringLiteral("click"), value);
}

// Rows 2 and 4 become a plain click on 2 and a Ctrl+click on 4. Each key is looked up again just
// before its click, as the previous one may have changed the rows. If a click fails, the earlier
// ones stay done. An empty list returns false.
bool TestDriver::selectRows(const QString &grid, const QList<int> &rows)
{
    bool first = true;
    for (int row : rows) {
        if (!clickRow(grid, row, {}, !first))
            return false;
        first = false;
    }
    return !rows.isEmpty();
}

bool TestDriver::doubleClickRow(const QString &grid, int row)
{
    const auto key = rowKey(grid, row);
    // Without a key the right side is not evaluated, so no event goes out for a row the page does
    // not show.
    return key && act(grid, QStringLiteral("dblclick"), QJsonObject{{"row", *key}});
}

bool TestDriver::pressKeyOnRow(const QString &grid, int row, Key key)
{
    const auto rowKeyShown = rowKey(grid, row);
    // The row travels as the event's value and the keystroke separately, in its key.
    return rowKeyShown && act(grid, QStringLiteral("keydown"), QJsonObject{{"row", *rowKeyShown}}, int(key));
}

bool TestDriver::editCell(const QString &grid, int row, const QString &column, const QString &text)
{
    const auto key = rowKey(grid, row);
    const QString field = columnField(properties(grid), column);
    // Unlike in clickRow(), the column is required here: an empty name is refused unless the grid
    // itself has a column with an empty title.
    if (!key || field.isEmpty())
        return false;
    return act(grid, QStringLiteral("change"), QJsonObject{{"row", *key}, {"field", field}, {"text", text}});
}

bool TestDriver::clickMenuItem(const QString &menu, const QString &item)
{
    const QJsonArray items = properties(menu).value("items").toArray();
    // The whole menu is searched by name, ignoring case, before any caption is tried, so a name
    // deep in a submenu wins over an equal caption at the top. The caption must match exactly.
    int id = entryId(items, QStringLiteral("items"), QStringLiteral("name"), item, Qt::CaseInsensitive);
    if (!id)
        id = entryId(items, QStringLiteral("items"), QStringLiteral("text"), item);
    return id && act(menu, QStringLiteral("click"), QJsonObject{{"item", id}});
}

bool TestDriver::clickTreeNode(const QString &tree, const QString &caption)
{
    const int id =
        entryId(properties(tree).value("nodes").toArray(), QStringLiteral("nodes"), QStringLiteral("text"), caption);
    return id && act(tree, QStringLiteral("click"), QJsonObject{{"node", id}});
}

bool TestDriver::expandTreeNode(const QString &tree, const QString &caption, bool expand)
{
    const int id =
        entryId(properties(tree).value("nodes").toArray(), QStringLiteral("nodes"), QStringLiteral("text"), caption);
    // Sent as a click like clickTreeNode(); the added "expand" value is what sets the two events
    // apart.
    return id && act(tree, QStringLiteral("click"), QJsonObject{{"node", id}, {"expand", expand}});
}

QString TestDriver::shownText(const QString &control) const
{
    const QJsonObject p = properties(control);
    // A radio group's shown text is the item at its index. A missing or negative index falls
    // outside the array, which yields an empty text.
    if (p.value("kind").toString() == QLatin1String("radio"))
        return p.value("items").toArray().at(p.value("index").toInt(-1)).toString();
    return p.value("text").toString();
}

QList<QStringList> TestDriver::gridRows(const QString &grid) const
{
    QList<QStringList> out;
    for (const auto &row : properties(grid).value("rows").toArray())
        out << cellTexts(row.toObject());
    return out;
}

QList<QStringList> TestDriver::selectedGridRows(const QString &grid) const
{
    QList<QStringList> out;
    // Filters on each row's "s" flag, so rows selected on another page do not appear.
    for (const auto &row : properties(grid).value("rows").toArray())
        if (row.toObject().value("s").toBool())
            out << cellTexts(row.toObject());
    return out;
}

QStringList TestDriver::menuItems(const QString &menu) const
{
    return indentedTexts(properties(menu).value("items").toArray(), QStringLiteral("items"));
}

QStringList TestDriver::treeNodes(const QString &tree) const
{
    return indentedTexts(properties(tree).value("nodes").toArray(), QStringLiteral("nodes"));
}

} // namespace web
