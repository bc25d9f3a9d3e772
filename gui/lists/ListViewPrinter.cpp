/*
 * Turns the rows of one of two possible views into lines of padded text that can be printed,
 * copied or opened in an editor. Every route goes through forEachRow(), which hides the difference
 * between the two view types, and through measure(), which must run before lines are built because
 * lineOf() pads to the widths it found. For printing, prepare() fixes the font metrics,
 * setPageLayout() derives the lines per page from them and measures, and printPage() then draws
 * one slice of the rows.
 */
#include "ListViewPrinter.h"

#include "CorvelTreeWidget.h"

#include <gui/groups/ShellHost.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3ListView.h>
#include <gui/q3/Q3ListViewItem.h>
#include <gui/q3/Q3ListViewItemIterator.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPainter>
#include <QTreeWidgetItemIterator>

ListViewPrinter::ListViewPrinter() : printFont(defaultMonospaceFont(10))
{
    printFont.setPointSize(8);
}

ListViewPrinter::~ListViewPrinter() = default;

void ListViewPrinter::setListView(Q3ListView *view)
{
    // One source at a time: setting either view clears the other, since forEachRow() and measure()
    // test listView first.
    listView = view;
    treeWidget = nullptr;
}

void ListViewPrinter::setTreeWidget(CorvelTreeWidget *tree)
{
    listView = nullptr;
    treeWidget = tree;
}

void ListViewPrinter::prepare(const PrintContext &c)
{
    if (!c.painter)
        return;
    c.painter->setFont(printFont);
    const QFontMetrics fm = c.painter->fontMetrics();
    lineHeight = fm.lineSpacing();
    fontAscent = fm.ascent();
}

void ListViewPrinter::setPageLayout(const PrintContext &c)
{
    // The context is kept because printPage() receives only a page number and takes its painter
    // from here. Both device edges count as printable: 0 to 799 with a line height of 16 gives 800
    // / 16 = 50 lines.
    context = c;
    // A layout given before the font was measured still has at least one line per page.
    linesPerPage = lineHeight > 0 ? qMax(1, (c.deviceBottom - c.deviceTop + 1) / lineHeight) : 1;
    measure();
}

// Rounds up, so a partly filled last page counts: 101 rows at 50 lines give 150 / 50 = 3 pages,
// and no rows give 0.
int ListViewPrinter::pageCount() { return (rowCount + linesPerPage - 1) / linesPerPage; }

static int depthOf(const QTreeWidgetItem *item)
{
    int d = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++d;
    return d;
}

static int depthOf(const Q3ListViewItem *item) { return item->depth(); }
static QString cellText(const Q3ListViewItem *item, int column) { return item->text(column); }
static QString cellText(const QTreeWidgetItem *item, int column) { return item->data(column, Qt::DisplayRole).toString(); }

// The visitor is a generic lambda, instantiated for both item types; the overloads of depthOf(),
// cellText() and rowText() pick the matching access. Without a view nothing is visited.
template <typename Visit> void ListViewPrinter::forEachRow(Visit visit)
{
    if (listView) {
        for (Q3ListViewItemIterator it(listView); *it; ++it)
            visit(*it);
    } else if (treeWidget) {
        for (QTreeWidgetItemIterator it(treeWidget); *it; ++it)
            visit(*it);
    }
}

void ListViewPrinter::measure()
{
    // Maxima from an earlier measurement must go first, or the columns would stay as wide as the
    // widest text ever seen.
    std::fill(std::begin(columnChars), std::end(columnChars), 0);
    rowCount = 0;
    maxDepth = 0;
    const int columns = qMin(MaxColumns, listView ? listView->columns() : treeWidget ? treeWidget->columnCount() : 0);
    forEachRow([&](auto *row) {
        ++rowCount;
        maxDepth = qMax(maxDepth, depthOf(row));
        for (int c = 0; c < columns; ++c)
            columnChars[c] = qMax(columnChars[c], cellText(row, c).length());
    });
}

QString ListViewPrinter::lineOf(int depth, const QStringList &cells, const QList<bool> &shown) const
{
    QString line;
    for (int c = 0; c < cells.size(); ++c) {
        if (!shown[c])
            continue;
        QString cell = cells[c].leftJustified(columnChars[c], QLatin1Char(' '));
        // Indentation before the text and its complement after it add up to 4 * maxDepth for every
        // row, which keeps the second column aligned. With maxDepth 2, a row at depth 1 gets 4
        // spaces on each side.
        if (c == 0)
            cell = QString(4 * depth, QLatin1Char(' ')) + cell + QString(4 * (maxDepth - depth), QLatin1Char(' '));
        line += cell + QStringLiteral("    ");
    }
    return line;
}

QString ListViewPrinter::rowText(Q3ListViewItem *row) const
{
    QStringList cells;
    QList<bool> shown;
    for (int c = 0; c < qMin(MaxColumns, listView->columns()); ++c) {
        cells << row->text(c);
        // A zero-width column is flagged instead of left out, so that later cells keep the index
        // under which columnChars holds their width.
        shown << (listView->columnWidth(c) != 0);
    }
    return lineOf(row->depth(), cells, shown);
}

QString ListViewPrinter::rowText(QTreeWidgetItem *row) const
{
    QStringList cells;
    QList<bool> shown;
    for (int c = 0; c < qMin(MaxColumns, treeWidget->columnCount()); ++c) {
        cells << row->data(c, Qt::DisplayRole).toString();
        shown << (treeWidget->columnWidth(c) != 0 && !treeWidget->isColumnHidden(c));
    }
    return lineOf(depthOf(row), cells, shown);
}

void ListViewPrinter::printPage(int page)
{
    QPainter *p = context.painter;
    if (!p)
        return;
    p->setPen(Qt::black);
    p->setFont(printFont);
    const int first = page * linesPerPage;
    int index = 0;
    forEachRow([&](auto *row) {
        // Counts every row, including those of other pages, to find the line relative to this
        // page. With 50 lines per page, page 2 starts at row 100, so pages are numbered from 0.
        const int line = index++ - first;
        if (line < 0 || line >= linesPerPage)
            return;
        // The baseline of line i sits one ascent below its top, so the first line is on the page.
        p->drawText(QPoint(0, line * lineHeight + fontAscent), rowText(row));
    });
}

void ListViewPrinter::finish() {}

QString ListViewPrinter::allText()
{
    measure();
    QString text;
    forEachRow([&](auto *row) { text += rowText(row) + QLatin1Char('\n'); });
    return text;
}

void ListViewPrinter::exportAsText(const QString &title)
{
    QString text = allText();
    // Drops the newline after the last row, which split() would turn into an extra empty line. An
    // empty text is handled apart because splitting it would still yield one empty string.
    text.chop(1);
    ShellHost::current()->openTextInEditor(title, text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

void ListViewPrinter::copyToClipboard() { QApplication::clipboard()->setText(allText(), QClipboard::Clipboard); }
