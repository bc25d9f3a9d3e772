#pragma once
// The sheet a diagram is drawn on: a box without handles.
#include "ShapeObject.h"

class ShapePage : public ShapeObject
{
    Q_OBJECT

public:
    ShapePage(int x, int y, int width, int height, ShapeCanvas *canvas);

    int shapeType() const override { return 1026; }
    int handleCount() const override { return 0; }
    ShapeHandle handle(int) const override { return {QPoint(0, 0), ShapeHandle::HandleNone}; }
    // A white sheet with its own shadow and a dotted grid of a fortieth of its width; the pen,
    // brush and shadow colour are not used.
    void paint(QPainter *painter) override;
};
