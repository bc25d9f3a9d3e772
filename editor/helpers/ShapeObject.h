#pragma once
// The base of the items on a diagram canvas: where the item stands, whether a drag may move it,
// and a second flag that the item only keeps.
#include <QPoint>
#include <QRect>

class ShapeObject
{
public:
    ShapeObject() = default;
    explicit ShapeObject(const QPoint &position) : at(position) {}
    virtual ~ShapeObject();

    virtual void setMovable(bool on) { movable = on; }
    virtual void setSecondFlag(bool on) { second = on; }
    virtual QPoint position() const { return at; }
    void setPosition(const QPoint &position) { at = position; }
    void setSize(const QSize &size) { extent = size; }
    // Where a click hits the item: its position and size.
    virtual QRect boundingRect() const { return QRect(at, extent); }
    bool isMovable() const { return movable; }
    bool secondFlag() const { return second; }

private:
    bool movable = true;
    bool second = true;
    QPoint at;
    QSize extent;
};
