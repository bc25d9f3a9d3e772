/*
 * Orders group rows by their flag before their text and gives them a drawn default icon. The flag
 * comparison ignores the column and the direction asked for. Rows with equal flags, and rows of
 * other kinds, are left to the base class.
 */
#include "BreakpointGroupItem.h"

#include <QPainter>

BreakpointGroupItem::BreakpointGroupItem(Q3ListView *parent, Q3ListViewItem *after, bool group)
    : CorvelListViewItem(parent, after), groupFlag(group)
{
}

int BreakpointGroupItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    if (auto *o = dynamic_cast<BreakpointGroupItem *>(other))
        if (o->groupFlag != groupFlag)
            return groupFlag ? 1 : -1;
    return CorvelListViewItem::compare(other, column, ascending);
}

namespace {
// Two overlapping breakpoint circles, the same open or closed.
const QPixmap &groupIcon()
{
    // Drawn on the first call and kept, because callers receive a pointer to it and a QPixmap
    // needs the running GUI application.
    static const QPixmap icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(90, 0, 0), 1));
        painter.setBrush(QColor(128, 0, 0));
        painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        painter.setBrush(QColor(200, 40, 40));
        painter.drawEllipse(QRectF(5.5, 5.5, 9, 9));
        return pixmap;
    }();
    return icon;
}
} // namespace

const QPixmap *BreakpointGroupItem::pixmap(int column) const
{
    if (const QPixmap *own = CorvelListViewItem::pixmap(column))
        return own;
    return column == 0 ? &groupIcon() : nullptr;
}
