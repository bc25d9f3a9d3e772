/*
 * Builds a star's outline from its point count and inner radius, and works the radius back from a
 * dragged handle.
 */
#include "ShapeStar.h"

#include <QPainter>

#include <cmath>

ShapeStar::ShapeStar(int x, int y, int width, int height, int points, ShapeCanvas *canvas)
    : ShapeObject(canvas), points(points)
{
    setX(x);
    setY(y);
    setSize(width, height);
}

void ShapeStar::moveHandle(int index, const QPoint &point)
{
    // A star without points or width has no radius to follow.
    if (index != ShapeHandle::HandleParameter || points <= 0 || width() == 0)
        return;
    // The sine of vertex 1's angle turns the handle's horizontal offset into a radius: 5 points, a
    // width of 100 and a handle 10 right of the middle give 2 * 10 / 0.588 / 100, about 0.34.
    const double half = std::sin(6.283185307 / (2 * points));
    ratio = std::max(0.0, 2.0 * (point.x() - x() - width() / 2) / half) / width();
    changed();
}

void ShapeStar::paint(QPainter *painter)
{
    const int w = width(), h = height();
    QPolygon outline;
    for (int i = 0; i < 2 * points; ++i) {
        // Each step is half a point's angle, clockwise from the top.
        const double a = i * 6.283185307 / (2 * points);
        const double r = i % 2 == 0 ? 1.0 : ratio;
        outline << QPoint(w / 2 + int(w * r * 0.5 * std::sin(a)), h / 2 + int(h * r * 0.5 * -std::cos(a)));
    }
    paintOutline(painter, outline);
}
