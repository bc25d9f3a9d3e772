#pragma once
// A one-pixel outline drawn as four filled edges: the same pixels as a stroked rectangle at a
// fraction of its cost.
#include <QPainter>

inline void fillOutline(QPainter &painter, const QRect &r, const QColor &colour)
{
    painter.fillRect(r.left(), r.top(), r.width(), 1, colour);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, colour);
    painter.fillRect(r.left(), r.top(), 1, r.height(), colour);
    painter.fillRect(r.right(), r.top(), 1, r.height(), colour);
}
