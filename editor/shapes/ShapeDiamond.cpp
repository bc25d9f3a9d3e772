/*
 * Paints a diamond through the middles of its box's edges, relative to the box's corner because
 * paintOutline() adds the position.
 */
#include "ShapeDiamond.h"

#include <QPainter>

ShapeDiamond::ShapeDiamond(ShapeCanvas *canvas) : ShapeObject(canvas) {}

ShapeDiamond::ShapeDiamond(int x, int y, int width, int height, ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setX(x);
    setY(y);
    setSize(width, height);
}

void ShapeDiamond::paint(QPainter *painter)
{
    const int w = width(), h = height();
    paintOutline(painter, QPolygon({QPoint(w / 2, 0), QPoint(w, h / 2), QPoint(w / 2, h), QPoint(0, h / 2)}));
}
