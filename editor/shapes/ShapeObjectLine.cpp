/*
 * Draws the arrow and leaves the painter's own pen and brush as they were.
 */
#include "ShapeObjectLine.h"

#include <QPainter>

#include <cmath>

void ShapeObjectLine::paint(QPainter *painter)
{
    painter->save();
    painter->setPen(pen());
    painter->setBrush(brush());
    painter->drawLine(from, to);
    if (!text().isEmpty())
        painter->drawText(QRect(from - QPoint(100, 100), to + QPoint(99, 99)), Qt::AlignCenter, text());
    painter->setBrush(QBrush(Qt::black));
    // Equal end points give an angle of 0, so a line of no length needs no special case.
    painter->drawPolygon(arrowHead(to, std::atan2(to.y() - from.y(), to.x() - from.x())), Qt::OddEvenFill);
    painter->restore();
}
