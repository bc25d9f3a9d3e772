/*
 * Paints the sheet in layers, each over the last: shadow, white ground, dotted grid, black
 * outline.
 */
#include "ShapePage.h"

#include <QPainter>

ShapePage::ShapePage(int x, int y, int width, int height, ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setX(x);
    setY(y);
    setSize(width, height);
}

void ShapePage::paint(QPainter *painter)
{
    const int left = x(), top = y(), w = width(), h = height();
    painter->save();
    painter->fillRect(QRect(left + 4, top + 3, w, h), Qt::lightGray);
    painter->fillRect(QRect(left, top, w, h), Qt::white);
    // A sheet narrower than 40 pixels has no grid: its spacing would be 0.
    if (const int spacing = w / 40) {
        painter->setPen(QPen(Qt::lightGray, 0, Qt::DotLine));
        for (int k = 0; k < 40; ++k)
            painter->drawLine(left + k * spacing, top, left + k * spacing, top + h - 1);
        // Rows use the column spacing, so the cells are square: 400 by 100 gives a spacing of 10
        // and rows at 0 to 90.
        for (int i = 0; i < h / spacing; ++i)
            painter->drawLine(left, top + i * spacing, left + w - 1, top + i * spacing);
    }
    painter->setPen(QPen(Qt::black));
    painter->setBrush(Qt::NoBrush);
    // The pen strokes one pixel past the given size, so the outline ends on the sheet's last
    // pixels.
    painter->drawRect(left, top, w - 1, h - 1);
    painter->restore();
}
