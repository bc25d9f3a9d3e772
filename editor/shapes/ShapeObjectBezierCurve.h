#pragma once
// A connector between shapes: a cubic curve whose ends may be tied to another shape's handles
// (they then follow that handle), with control points kept relative to their ends so that moving
// an end carries its control along, and a caption placed along the curve.
#include "ShapeObject.h"

class ShapeObjectBezierCurve : public ShapeObject
{
    Q_OBJECT

public:
    // What a handle of the curve is tied to: a target's handle, or nothing (a null target).
    struct Connection {
        ShapeObject *target = nullptr;
        int targetIndex = -1;
    };

    explicit ShapeObjectBezierCurve(ShapeCanvas *canvas);

    // Handles 0 start, 1 first control, 2 second control, 3 end.
    int handleCount() const override { return 4; }
    ShapeHandle handle(int index) const override;
    // Lets go of the handle's connection, then puts the handle at the point.
    void moveHandle(int index, const QPoint &point) override;
    void connectHandle(int index, ShapeObject *target, int targetIndex) override;
    void objectRemoved(ShapeObject *shape) override;
    // Fifty straight pieces, the arrowhead at the end and the caption box on the piece's end
    // point that the caption position names.
    void paint(QPainter *painter) override;
    // The control arms, then the handles.
    void drawHandles(QPainter *painter, unsigned kindMask) override;
    // Within ten pixels (nine to the right and below) of a point of the curve past its start.
    bool contains(const QPoint &point) const override;
    // The curve's point at step / 50 of its parameter, each construction step in whole pixels.
    QPoint curvePoint(int step) const;
    void keyLeft() override { setCaptionPosition(captionPos - 1); }
    void keyRight() override { setCaptionPosition(captionPos + 1); }
    // A "bezier" element, then a "connect" element beside it for each tied end.
    void save(QDomDocument &document, QDomNode &parent) override;

    // Kept within 1 to 50.
    void setCaptionPosition(int position);
    int captionPosition() const { return captionPos; }
    void setStartPoint(const QPoint &point) { moveHandle(0, point); }
    void setEndPoint(const QPoint &point) { moveHandle(3, point); }
    void setFirstControl(const QPoint &point) { moveHandle(1, point); }
    void setSecondControl(const QPoint &point) { moveHandle(2, point); }
    QPoint startPoint() const { return handle(0).position; }
    QPoint endPoint() const { return handle(3).position; }
    QPoint firstControl() const { return handle(1).position; }
    QPoint secondControl() const { return handle(2).position; }
    Connection startConnection() const { return connections[0]; }
    Connection endConnection() const { return connections[3]; }
    void setStartConnection(ShapeObject *target, int index) { connections[0] = {target, index}; }
    void setEndConnection(ShapeObject *target, int index) { connections[3] = {target, index}; }

private:
    // The stored end, or the tied target's handle.
    QPoint endPosition(const QPoint &stored, const Connection &connection) const;

    QPoint start;
    QPoint end;
    QPoint firstOffset;
    QPoint secondOffset;
    Connection connections[4];
    int captionPos = 25;
};
