/*
 * Keeps the state that diagram shapes share and tells the canvas when it changes: a setter stores
 * its value and calls changed(), which has every view update. Positions are canvas coordinates for
 * children too, so a move is passed down the tree as a distance. Subclasses supply handle() and
 * handleCount(), from which drawHandles() works, and usually paint through paintOutline(). Parent
 * and canvas links are plain pointers, and the destructor unties them in a fixed order.
 */
#include "ShapeObject.h"
#include "ShapeCanvas.h"

#include <QPainter>

#include <cmath>

#include <utility>

ShapeObject::ShapeObject(ShapeCanvas *canvas) : canvas(canvas)
{
    if (canvas)
        canvas->addShape(this);
    // During construction this call reaches ShapeObject's own setBrush(), not an override in a
    // subclass.
    setBrush(QBrush(Qt::white));
}

ShapeObject::~ShapeObject()
{
    // Other shapes drop their pointers to this one here. The subclass part is already gone, so if
    // this shape is still listed, its own objectRemoved() is the empty base version.
    if (canvas)
        canvas->removeShape(this);
    // A child destroyed alone leaves its parent's list, so the parent never destroys it twice.
    if (parentObject)
        parentObject->children.removeAll(this);
    // The list is emptied first and each child's parent cleared, so a dying child does not reach
    // back into the list being walked.
    const QList<ShapeObject *> owned = std::exchange(children, {});
    for (ShapeObject *child : owned) {
        child->parentObject = nullptr;
        delete child;
    }
}

void ShapeObject::changed()
{
    if (canvas)
        canvas->updateViews();
}

void ShapeObject::setSize(int width, int height)
{
    boxWidth = width;
    boxHeight = height;
    changed();
}

void ShapeObject::setWidth(int width)
{
    boxWidth = width;
    changed();
}

void ShapeObject::setHeight(int height)
{
    boxHeight = height;
    changed();
}

void ShapeObject::setText(const QString &text)
{
    caption = text;
    changed();
}

void ShapeObject::setX(int x)
{
    // Children move by the same distance: taking a parent from 10 to 25 takes a child at 40 to 55,
    // and that child passes the 15 on to its own children.
    const int by = x - left;
    left = x;
    for (ShapeObject *child : children)
        child->setX(child->x() + by);
    changed();
}

void ShapeObject::setY(int y)
{
    const int by = y - top;
    top = y;
    for (ShapeObject *child : children)
        child->setY(child->y() + by);
    changed();
}

void ShapeObject::setPen(const QPen &pen)
{
    outline = pen;
    changed();
}

void ShapeObject::setBrush(const QBrush &brush)
{
    fill = brush;
    changed();
}

void ShapeObject::setShadowColor(const QColor &color)
{
    // An unchanged value returns early and costs no repaint; the pen setters below do the same.
    if (color == shadow)
        return;
    shadow = color;
    changed();
}

void ShapeObject::setFillColor(const QColor &color)
{
    if (color == fillColour)
        return;
    fillColour = color;
    setBrush(QBrush(color));
    changed();
}

void ShapeObject::setExtraValue(double value)
{
    extra = value;
    changed();
}

void ShapeObject::setPenColor(const QColor &color)
{
    if (outline.color() == color)
        return;
    outline.setColor(color);
    changed();
}

void ShapeObject::setPenCapStyle(Qt::PenCapStyle style)
{
    if (outline.capStyle() == style)
        return;
    outline.setCapStyle(style);
    changed();
}

void ShapeObject::setPenJoinStyle(Qt::PenJoinStyle style)
{
    if (outline.joinStyle() == style)
        return;
    outline.setJoinStyle(style);
    changed();
}

void ShapeObject::setPenWidth(int width)
{
    if (outline.width() == width)
        return;
    outline.setWidth(width);
    changed();
}

void ShapeObject::setPenStyle(Qt::PenStyle style)
{
    if (outline.style() == style)
        return;
    outline.setStyle(style);
    changed();
}

bool ShapeObject::contains(const QPoint &point) const
{
    // The right and bottom edges are outside: left 10 with width 20 holds x from 10 to 29, and an
    // empty box holds no point.
    return QRect(left, top, boxWidth, boxHeight).contains(point);
}

void ShapeObject::drawHandle(QPainter *painter, const ShapeHandle &grip)
{
    const int x = grip.position.x(), y = grip.position.y();
    // The 7 by 7 square around the handle (a rectangle's stroke covers one pixel more than its size).
    const QRect square(x - 3, y - 3, 6, 6);
    painter->save();
    painter->setPen(QPen(Qt::black));
    painter->setBrush(QBrush(Qt::green));
    switch (grip.kind) {
    case ShapeHandle::HandleControlPoint:
        painter->drawEllipse(square);
        break;
    case ShapeHandle::HandleEndPoint:
        painter->drawRect(square);
        painter->drawLine(x - 1, y, x + 1, y);
        painter->drawLine(x, y - 1, x, y + 1);
        break;
    case ShapeHandle::HandleParameter:
        // fillRect() adds no stroke, so the size is 7 here to cover the same square.
        painter->fillRect(QRect(x - 3, y - 3, 7, 7), Qt::green);
        // Black dots on the odd cells make a checkerboard. The test is != 0 because a negative odd
        // sum such as -2 + 1 leaves a remainder of -1.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if ((dx + dy) % 2 != 0)
                    painter->drawPoint(x + dx, y + dy);
        break;
    case ShapeHandle::HandleConnector:
        // A blue X over the point, with white lines along both sides of each stroke to set it off
        // from what lies beneath.
        painter->setPen(QPen(Qt::blue));
        painter->drawLine(x + 2, y - 2, x - 2, y + 2);
        painter->drawLine(x - 2, y - 2, x + 2, y + 2);
        painter->setPen(QPen(Qt::white));
        painter->drawLine(x - 3, y - 2, x + 2, y + 3);
        painter->drawLine(x - 2, y - 3, x + 3, y + 2);
        painter->drawLine(x + 3, y - 2, x - 2, y + 3);
        painter->drawLine(x + 2, y - 3, x - 3, y + 2);
        break;
    default:
        painter->drawRect(square);
        break;
    }
    painter->restore();
}

void ShapeObject::paintOutline(QPainter *painter, const QPolygon &localOutline) const
{
    const QPolygon placed = localOutline.translated(left, top);
    painter->save();
    // A default QColor is invalid, which means no shadow. The shadow is painted first so that the
    // shape lies over it.
    if (shadow.isValid()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(shadow));
        painter->drawPolygon(placed.translated(5, 5), Qt::WindingFill);
    }
    painter->setPen(outline);
    painter->setBrush(fill);
    painter->drawPolygon(placed, Qt::WindingFill);
    painter->restore();
}

QPolygon ShapeObject::arrowHead(const QPoint &tip, double shaftAngle)
{
    // Half a turn makes the barbs point back along the shaft. For tip (100, 50) and angle 0 the
    // corners are (91, 53) and (91, 47), as int() cuts 9.2 and 3.9 towards zero.
    const double a = shaftAngle + 3.14159265358979;
    const auto corner = [&](double angle) {
        return tip + QPoint(int(10 * std::cos(angle)), int(10 * std::sin(angle)));
    };
    return QPolygon({tip, corner(a - 0.4), corner(a + 0.4)});
}

void ShapeObject::drawHandles(QPainter *painter, unsigned kindMask)
{
    for (int i = 0; i < handleCount(); ++i) {
        const ShapeHandle grip = handle(i);
        // HandleNone is left out even when the mask has every bit set. ConnectorMask alone draws
        // just the connector grips.
        if (grip.kind < ShapeHandle::HandleNone && (kindMask & (1u << grip.kind)))
            drawHandle(painter, grip);
    }
}

void ShapeObject::addChild(ShapeObject *child)
{
    // From here the parent destroys the child. The child keeps its current position and follows
    // only later moves.
    children.append(child);
    child->setParentShape(this);
}

ShapeHandle ShapeObject::boxHandle(int index, int topMiddleKind) const
{
    // These edges lie one pixel past the last point that contains() accepts.
    const int right = left + boxWidth, bottom = top + boxHeight;
    switch (index) {
    case 0: return {QPoint(left, top), ShapeHandle::HandleTopLeft};
    case 1: return {QPoint(left, bottom), ShapeHandle::HandleBottomLeft};
    case 2: return {QPoint(right, top), ShapeHandle::HandleTopRight};
    case 3: return {QPoint(right, bottom), ShapeHandle::HandleBottomRight};
    // Halves round down: left 10 and width 25 put the middle at 22.
    case 4: return {QPoint(left + boxWidth / 2, top), topMiddleKind};
    case 5: return {QPoint(right, top + boxHeight / 2), ShapeHandle::HandleRight};
    case 6: return {QPoint(left + boxWidth / 2, bottom), ShapeHandle::HandleBottom};
    case 7: return {QPoint(left, top + boxHeight / 2), ShapeHandle::HandleLeft};
    default: return {QPoint(0, 0), ShapeHandle::HandleNone};
    }
}
