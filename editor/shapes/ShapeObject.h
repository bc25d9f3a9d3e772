#pragma once
// The base of a diagram's shapes: a bounding box with caption, pen, brush and shadow, child shapes
// that move with it (and die with it), and the handles a view draws and drags. Every change that
// shows asks the canvas's views to repaint.
#include "ShapeHandle.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPen>
#include <QPolygon>
#include <QUuid>

class QDomDocument;
class QDomNode;
class QPainter;
class ShapeCanvas;

class ShapeObject : public QObject
{
    Q_OBJECT

public:
    // Registers the shape with the canvas, when there is one.
    explicit ShapeObject(ShapeCanvas *canvas);
    // Leaves the canvas, then destroys the children.
    ~ShapeObject() override;

    virtual void setSize(int width, int height);
    virtual void setMovable(bool on) { movable = on; }
    virtual void setSpareFlag(bool on) { spareFlagValue = on; }
    virtual void save(QDomDocument &, QDomNode &) {}
    // Moves the shape and every shape below it.
    virtual void setX(int x);
    virtual void setY(int y);
    virtual void setPen(const QPen &pen);
    virtual void setBrush(const QBrush &brush);
    virtual QPoint position() const { return QPoint(left, top); }
    virtual void setShadowColor(const QColor &color);
    virtual void setFillColor(const QColor &color);
    virtual void setExtraValue(double value);
    virtual void setPenColor(const QColor &color);
    virtual void setPenCapStyle(Qt::PenCapStyle style);
    virtual void setPenJoinStyle(Qt::PenJoinStyle style);
    virtual void setPenWidth(int width);
    virtual void setPenStyle(Qt::PenStyle style);
    virtual int shapeType() const { return 1024; }
    virtual bool contains(const QPoint &point) const;
    virtual void drawHandle(QPainter *painter, const ShapeHandle &handle);
    // The handles whose kinds the mask holds.
    virtual void drawHandles(QPainter *painter, unsigned kindMask);
    virtual void moveHandle(int, const QPoint &) {}
    virtual void connectHandle(int, ShapeObject *, int) {}
    virtual void paint(QPainter *) {}
    virtual void addChild(ShapeObject *child);
    virtual int handleCount() const = 0;
    virtual ShapeHandle handle(int index) const = 0;
    virtual void keyLeft() {}
    virtual void keyRight() {}
    // Another shape is leaving the canvas.
    virtual void objectRemoved(ShapeObject *) {}
    virtual void reserved1() {}
    virtual void reserved2() {}
    virtual void reserved3() {}

    void setWidth(int width);
    void setHeight(int height);
    void setText(const QString &text);
    void setTag(int value) { tagValue = value; }
    void setParentShape(ShapeObject *parent) { parentObject = parent; }

    int x() const { return left; }
    int y() const { return top; }
    int width() const { return boxWidth; }
    int height() const { return boxHeight; }
    QString text() const { return caption; }
    QPen pen() const { return outline; }
    QBrush brush() const { return fill; }
    QColor shadowColor() const { return shadow; }
    QColor fillColor() const { return fillColour; }
    double extraValue() const { return extra; }
    bool isMovable() const { return movable; }
    bool spareFlag() const { return spareFlagValue; }
    int tag() const { return tagValue; }
    ShapeObject *parentShape() const { return parentObject; }
    QUuid id() const { return identity; }
    const QList<ShapeObject *> &childShapes() const { return children; }
    QPoint centre() const { return QPoint(left + boxWidth / 2, top + boxHeight / 2); }
    ShapeCanvas *shapeCanvas() const { return canvas; }

protected:
    // Asks the canvas's views to repaint.
    void changed();
    // The eight grips of the bounding box: corners, then the middles of the top, right, bottom
    // and left edges; the top middle is of the given kind.
    ShapeHandle boxHandle(int index, int topMiddleKind) const;
    // The outline, given relative to the box's corner: its shadow (5, 5) further when the shadow
    // colour is valid, then the outline itself with the pen and brush.
    void paintOutline(QPainter *painter, const QPolygon &localOutline) const;
    // The triangle of an arrow whose tip is at the point and whose shaft comes from the direction.
    static QPolygon arrowHead(const QPoint &tip, double shaftAngle);

private:
    ShapeCanvas *canvas;
    QUuid identity = QUuid::createUuid();
    QList<ShapeObject *> children;
    bool movable = true;
    bool spareFlagValue = true;
    double extra = 0;
    QColor shadow;
    QColor fillColour;
    QPen outline;
    QBrush fill;
    int boxWidth = 0;
    int boxHeight = 0;
    QString caption;
    int left = 0;
    int top = 0;
    ShapeObject *parentObject = nullptr;
    int tagValue = 0;
};
