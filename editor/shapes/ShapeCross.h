#pragma once
// A cross in its box whose bar width and bar height follow the two parameter handles; a base
// without handles of its own.
#include "ShapeObject.h"

class ShapeCross : public ShapeObject
{
    Q_OBJECT

public:
    explicit ShapeCross(ShapeCanvas *canvas) : ShapeObject(canvas) {}
    // The sizes are taken in whole pixels; each bar is a third of the box.
    ShapeCross(double x, double y, double width, double height, ShapeCanvas *canvas);

    // Handle 8 sets the vertical bar's width from x, handle 9 the horizontal bar's height from y.
    void moveHandle(int index, const QPoint &point) override;
    void paint(QPainter *painter) override;
    double barWidth() const { return verticalBar; }
    double barHeight() const { return horizontalBar; }

private:
    double verticalBar = 0;
    double horizontalBar = 0;
};
