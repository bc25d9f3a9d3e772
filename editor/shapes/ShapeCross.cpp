/*
 * Keeps the two bar sizes of a cross apart from its box and builds the twelve-cornered outline
 * from them at each paint, centring both bars.
 */
#include "ShapeCross.h"

#include <QPainter>

ShapeCross::ShapeCross(double x, double y, double width, double height, ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setX(int(x));
    setY(int(y));
    setSize(int(width), int(height));
    // Whole-number division: a width of 100 gives a bar of 33. The qualified call is needed
    // because the parameter hides width().
    verticalBar = ShapeObject::width() / 3;
    horizontalBar = ShapeObject::height() / 3;
}

void ShapeCross::moveHandle(int index, const QPoint &point)
{
    if (index == ShapeHandle::HandleParameter) {
        // The handle stays in the left half. With x 10, width 90 and the point at 40, the bar
        // becomes 90 - 2 * 30 = 30.
        const int c = qBound(x(), point.x(), x() + width() / 2);
        verticalBar = width() - 2 * (c - x());
    } else if (index == ShapeHandle::HandleEndPoint) {
        const int c = qBound(y(), point.y(), y() + height() / 2);
        horizontalBar = height() - 2 * (c - y());
    } else {
        return;
    }
    changed();
}

void ShapeCross::paint(QPainter *painter)
{
    const int w = width(), h = height();
    const double cx = (w - verticalBar) * 0.5, cy = (h - horizontalBar) * 0.5;
    const int l = int(cx), t = int(cy), r = int(w - 1 - cx), b = int(h - 1 - cy);
    paintOutline(painter, QPolygon({QPoint(0, t), QPoint(l, t), QPoint(l, 0), QPoint(r, 0), QPoint(r, t), QPoint(w - 1, t),
                                    QPoint(w - 1, b), QPoint(r, b), QPoint(r, h - 1), QPoint(l, h - 1), QPoint(l, b),
                                    QPoint(0, b)}));
}
