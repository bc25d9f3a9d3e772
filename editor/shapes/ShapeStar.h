#pragma once
// A star in its box whose inner radius, as a share of the outer, follows the parameter handle;
// a base without handles of its own.
#include "ShapeObject.h"

class ShapeStar : public ShapeObject
{
    Q_OBJECT

public:
    explicit ShapeStar(ShapeCanvas *canvas) : ShapeObject(canvas) {}
    ShapeStar(int x, int y, int width, int height, int points, ShapeCanvas *canvas);

    // Handle 8 only: the inner radius from the handle's distance to the centre line.
    void moveHandle(int index, const QPoint &point) override;
    // Vertex 0 is the top point; the odd vertices lie on the inner radius.
    void paint(QPainter *painter) override;
    int pointCount() const { return points; }
    double innerRadiusRatio() const { return ratio; }

private:
    int points = 5;
    double ratio = 0.3;
};
