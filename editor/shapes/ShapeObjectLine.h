#pragma once
// A straight arrow between two points; a base without handles of its own.
#include "ShapeObject.h"

class ShapeObjectLine : public ShapeObject
{
    Q_OBJECT

public:
    explicit ShapeObjectLine(ShapeCanvas *canvas) : ShapeObject(canvas) {}

    QPoint startPoint() const { return from; }
    QPoint endPoint() const { return to; }
    void setStartPoint(const QPoint &point) { from = point; }
    void setEndPoint(const QPoint &point) { to = point; }
    // The shaft, the caption centred on it, then the black arrowhead at the end.
    void paint(QPainter *painter) override;

private:
    QPoint from;
    QPoint to;
};
