#pragma once
// A state of a state diagram: an oval in its box, drawn dashed and grey, green when it is the
// start state. Its four corner grips are drawn but move nothing.
#include "ShapeObject.h"

class ShapeOval : public ShapeObject
{
    Q_OBJECT

public:
    explicit ShapeOval(ShapeCanvas *canvas);
    ShapeOval(int x, int y, int width, int height, ShapeCanvas *canvas);

    void setStart(bool on);
    bool isStart() const { return start; }
    // A "state" element, then a "child" element beside it for each child.
    void save(QDomDocument &document, QDomNode &parent) override;
    int handleCount() const override { return 4; }
    ShapeHandle handle(int index) const override;
    void paint(QPainter *painter) override;

private:
    void setOutline();

    bool start = false;
};
