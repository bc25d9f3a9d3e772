/*
 * A single routine, doLayout, both places and measures: setGeometry runs it for real and
 * heightForWidth as a dry run, so both wrap by the same rule. The list order is the order on
 * screen, and moving an item just reorders the list and invalidates the layout. The layout owns
 * its items until takeAt hands one to the caller.
 */
#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget *parent, int margin, int spacing, const char *name) : QLayout(parent)
{
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(spacing);
    if (name)
        setObjectName(QLatin1String(name));
}

FlowLayout::FlowLayout(QLayout *parentLayout, int spacing, const char *name) : QLayout()
{
    setSpacing(spacing);
    if (name)
        setObjectName(QLatin1String(name));
    if (parentLayout)
        parentLayout->addItem(this);
}

FlowLayout::FlowLayout(int spacing, const char *name) : QLayout()
{
    setSpacing(spacing);
    if (name)
        setObjectName(QLatin1String(name));
}

FlowLayout::~FlowLayout()
{
    // This frees the layout items; a QWidgetItem does not delete its widget.
    qDeleteAll(items);
}

void FlowLayout::addItem(QLayoutItem *item)
{
    items.append(item);
}

QSize FlowLayout::minimumSize() const
{
    QSize size(0, 0);
    for (const QLayoutItem *item : items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // Code that walks a QLayout stops at the first null, so an index past the end must give null.
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    if (width != cachedWidth) {
        cachedHeight = doLayout(QRect(0, 0, width, 0), true);
        cachedWidth = width;
    }
    return cachedHeight;
}

int FlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    int x = rect.x();
    int y = rect.y();
    // A value of 0 also means that nothing with a height is in the row yet, which blocks wrapping.
    int rowHeight = 0;
    const int s = spacing();
    for (QLayoutItem *item : items) {
        const QSize hint = item->sizeHint();
        // nextX includes the gap after the item, so the edge test takes it off again. At width 80
        // with spacing 5, items 30, 30 and 20 wide start at 0, 35 and 70; the last would end at
        // 90, beyond 79, and wraps.
        int nextX = x + hint.width() + s;
        // The first item of a row stays on it however wide it is.
        if (nextX - s > rect.right() && rowHeight > 0) {
            x = rect.x();
            y += rowHeight + s;
            nextX = x + hint.width() + s;
            rowHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        rowHeight = std::max(rowHeight, hint.height());
        x = nextX;
    }
    return y + rowHeight - rect.y();
}

QLayoutItem *FlowLayout::itemForWidget(QWidget *widget) const
{
    for (QLayoutItem *item : items)
        if (item->widget() == widget)
            return item;
    return nullptr;
}

void FlowLayout::moveItem(QLayoutItem *item, QLayoutItem *target)
{
    if (!item || !target)
        return;
    // The index is read before the removal. In A B C, moving A onto C reads 2, leaves B C and
    // inserts at 2: B C A. A target that is not in the list gives -1, which becomes 0.
    const int index = items.indexOf(target);
    items.removeAll(item);
    items.insert(std::min<int>(std::max(index, 0), items.size()), item);
    invalidate();
}

void FlowLayout::moveWidget(QWidget *widget, QWidget *target)
{
    moveItem(itemForWidget(widget), itemForWidget(target));
}
