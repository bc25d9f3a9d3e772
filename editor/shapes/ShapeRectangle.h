#pragma once
// A box whose top middle is where connector curves attach.
#include "ShapeObject.h"

class ShapeRectangle : public ShapeObject
{
    Q_OBJECT

public:
    explicit ShapeRectangle(ShapeCanvas *canvas);
    ShapeRectangle(int x, int y, int width, int height, ShapeCanvas *canvas);

    int handleCount() const override { return 8; }
    ShapeHandle handle(int index) const override { return boxHandle(index, ShapeHandle::HandleConnector); }
    void paint(QPainter *painter) override;
};
