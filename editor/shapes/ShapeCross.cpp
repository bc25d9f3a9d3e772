#include "ShapeCross.h"

ShapeCross::ShapeCross(double x, double y, double width, double height, ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setX(int(x));
    setY(int(y));
    setSize(int(width), int(height));
    verticalBar = ShapeObject::width() / 3;
    horizontalBar = ShapeObject::height() / 3;
}

void ShapeCross::moveHandle(int index, const QPoint &point)
{
    if (index == ShapeHandle::HandleParameter) {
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
