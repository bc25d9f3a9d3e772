/*
 * Ranks rows by execution count and draws column 1 as a bar scaled to a shared maximum, read
 * through a pointer at each paint.
 */
#include "TopLevelCountItem.h"

#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3ListView.h>

#include <QPainter>

int TopLevelCountItem::compare(Q3ListViewItem *other, int, bool) const
{
    // The cast is unchecked, so rows compared with this one must also be TopLevelCountItem.
    const int theirs = static_cast<TopLevelCountItem *>(other)->executionCount;
    return executionCount < theirs ? -1 : executionCount > theirs ? 1 : 0;
}

void TopLevelCountItem::setExecutionCount(int count)
{
    executionCount = count;
    repaint();
}

void TopLevelCountItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    if (column != 1) {
        CorvelListViewItem::paintCell(p, cg, column, width, alignment);
        return;
    }
    p->fillRect(0, 0, width, height(), cg.base());
    const int largest = qMax(1, largestCount ? *largestCount : executionCount);
    // Both minimums of 1 matter: one avoids dividing by zero, the other keeps a sliver visible. A
    // count of 25 out of 100 in a 204-pixel cell gives 50 pixels.
    const int bar = qMax(1, int(float(executionCount) / float(largest) * float(width - 4)));
    const int rowHeight = listView()->itemRect(this).height();
    FillStyle style(0xF36);
    style.setBorderColor(FillStyle::AllSides, QColor(0xA3, 0xA3, 0xA3));
    style.paint(p, QRectF(2, 2, bar, qMax(rowHeight, height()) - 4), true, 0);
}
