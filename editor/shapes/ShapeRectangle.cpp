/*
 * Places a box and paints it by passing its four corners, relative to the box, to paintOutline.
 */
#include "ShapeRectangle.h"

#include <QPainter>

ShapeRectangle::ShapeRectangle(ShapeCanvas *canvas) : ShapeObject(canvas) {}

ShapeRectangle::ShapeRectangle(int x, int y, int width, int height, ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setX(x);
    setY(y);
    setSize(width, height);
}

void ShapeRectangle::paint(QPainter *painter)
{
    const int w = width(), h = height();
    // Stroked corners are inclusive, so a width of 10 ends at 9.
    paintOutline(painter, QPolygon({QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1)}));
}
