#pragma once
// A diamond in its bounding box, with the box's eight grips.
#include "ShapeObject.h"

class ShapeDiamond : public ShapeObject
{
    Q_OBJECT

public:
    explicit ShapeDiamond(ShapeCanvas *canvas);
    ShapeDiamond(int x, int y, int width, int height, ShapeCanvas *canvas);

    int handleCount() const override { return 8; }
    ShapeHandle handle(int index) const override { return boxHandle(index, ShapeHandle::HandleTop); }
    void paint(QPainter *painter) override;
};
