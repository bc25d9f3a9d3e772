/*
 * Turns mouse and key events into selection, moves and new curves, and paints the canvas's shapes.
 * A press sets the selection and perhaps pressed with its index; moves go through dragTo, which
 * waits for the threshold and then shifts the body or calls dragHandle; release runs a last move
 * and clears the drag. The view holds plain pointers to shapes, so shapeRemoved or
 * resetInteraction must be called when shapes go. Shapes are painted from the list's front and
 * searched from its back, so the one seen on top is found first.
 */
#include "ShapeView.h"
#include "ShapeCanvas.h"
#include "ShapeObject.h"
#include "ShapeObjectBezierCurve.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

namespace {

// The value ShapePage::shapeType returns; pages are passed over when a handle or body is looked
// for.
constexpr int PageType = 1026;

} // namespace

ShapeView::ShapeView(ShapeCanvas *canvas, QWidget *parent) : Q3Frame(parent), canvas(canvas)
{
    setFrameStyle(0);
    // Qt does not clear the background first; drawContents copies a fully filled picture instead.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    canvas->addView(this);
}

ShapeView::~ShapeView()
{
    canvas->removeView(this);
}

void ShapeView::setSelectedShape(ShapeObject *shape)
{
    if (shape == selected)
        return;
    selected = shape;
    update();
    emit shapeSelected(shape);
}

void ShapeView::resetInteraction()
{
    selected = pressed = curveSource = hoverTarget = nullptr;
    newCurve = nullptr;
}

void ShapeView::shapeRemoved(ShapeObject *shape)
{
    if (pressed == shape || newCurve == shape || curveSource == shape) {
        // The drag under way was about the shape: it ends here.
        pressed = curveSource = nullptr;
        newCurve = nullptr;
        dragging = false;
    }
    if (hoverTarget == shape)
        hoverTarget = nullptr;
    // Comes last, so that a receiver of shapeSelected finds no other pointer to the shape here.
    if (selected == shape)
        setSelectedShape(nullptr);
}

std::pair<ShapeObject *, int> ShapeView::findHandle(const QPoint &position, unsigned kindMask) const
{
    const std::list<ShapeObject *> &shapes = canvas->shapeList();
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        if ((*shape)->shapeType() == PageType)
            continue;
        for (int index = 0; index < (*shape)->handleCount(); ++index) {
            const ShapeHandle grip = (*shape)->handle(index);
            if (grip.kind < 0 || grip.kind >= ShapeHandle::HandleNone || !(kindMask & (1u << grip.kind)))
                continue;
            const QPoint off = position - grip.position;
            if (std::abs(off.x()) <= 5 && std::abs(off.y()) <= 5)
                return {*shape, index};
        }
    }
    return {nullptr, -1};
}

double ShapeView::handleAngle(int index)
{
    // Box handles 4 to 7 map to top, right, bottom and left. controlPoint subtracts the cosine and
    // sine, so pi / 2 leads up on the screen and pi leads right.
    static const double angles[4] = {1.57079632675, 3.1415926535, 4.71238898025, 6.283185307};
    return index < 0 ? 0.0 : angles[index % 4];
}

QPoint ShapeView::controlPoint(ShapeObjectBezierCurve *curve, const QPoint &anchor, double angle)
{
    const QPoint span = curve->endPoint() - curve->startPoint();
    // A fifth of the distance between the ends plus 20: a span of (300, 400) gives 500 / 5 + 20 =
    // 120. The doubles keep the squares from overflowing an int.
    const double length = std::trunc(std::sqrt(double(span.x()) * span.x() + double(span.y()) * span.y()) / 5 + 20);
    return QPoint(int(std::trunc(anchor.x() - std::cos(angle) * length)),
                  int(std::trunc(anchor.y() - std::sin(angle) * length)));
}

void ShapeView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    pressPosition = event->pos();
    std::tie(pressed, pressedIndex) = findHandle(event->pos(), ~0u);
    if (pressed) {
        setSelectedShape(pressed);
        return;
    }
    const std::list<ShapeObject *> &shapes = canvas->shapeList();
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
        if ((*shape)->shapeType() == PageType || !(*shape)->contains(event->pos()))
            continue;
        setSelectedShape(*shape);
        // A shape that cannot be moved is selected, but pressed stays null and no drag can start.
        if ((*shape)->isMovable()) {
            pressed = *shape;
            pressedIndex = -1;
            lastDragPosition = event->pos();
        }
        return;
    }
    setSelectedShape(nullptr);
}

void ShapeView::mouseMoveEvent(QMouseEvent *event)
{
    lastMovePosition = event->pos();
    dragTo(lastMovePosition);
}

void ShapeView::mouseReleaseEvent(QMouseEvent *event)
{
    // A last move at the release point, so the drag ends where the button was let go.
    QMouseEvent move(QEvent::MouseMove, event->localPos(), event->windowPos(), event->screenPos(), Qt::NoButton,
                     event->buttons(), event->modifiers());
    mouseMoveEvent(&move);
    newCurve = nullptr;
    pressed = nullptr;
    hoverTarget = nullptr;
    dragging = false;
}

void ShapeView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
        showConnectors = !showConnectors;
        update();
        break;
    case Qt::Key_Left:
        if (selected)
            selected->keyLeft();
        break;
    case Qt::Key_Right:
        if (selected)
            selected->keyRight();
        break;
    default:
        event->ignore();
        break;
    }
    // Repeats the step at the last pointer position after a key; a body being moved shifts by 0.
    if (dragging)
        dragTo(lastMovePosition);
}

void ShapeView::dragTo(const QPoint &position)
{
    // An offset of (5, 5) sums to 10 and does not start a drag, (6, 5) does; once begun, going
    // back near the press does not stop it.
    if (!dragging && !(pressed && (position - pressPosition).manhattanLength() > 10))
        return;
    dragging = true;
    if (!pressed)
        return;
    if (pressedIndex >= 0) {
        dragHandle(position);
        return;
    }
    // lastDragPosition still holds the press point at the first step, so the distance covered
    // before the threshold is not lost.
    pressed->setX(pressed->x() + position.x() - lastDragPosition.x());
    pressed->setY(pressed->y() + position.y() - lastDragPosition.y());
    lastDragPosition = position;
    update();
}

void ShapeView::dragHandle(const QPoint &position)
{
    if (pressed->handle(pressedIndex).kind == ShapeHandle::HandleConnector) {
        // One curve per drag: later steps find newCurve set and only move its end.
        if (!newCurve) {
            newCurve = new ShapeObjectBezierCurve(canvas);
            newCurve->setMovable(false);
            newCurve->setStartConnection(pressed, pressedIndex);
            newCurve->setEndPoint(position);
            curveSource = pressed;
        }
        newCurve->setEndPoint(position);
        setSelectedShape(newCurve);
        std::tie(hoverTarget, hoverIndex) = findHandle(position, ShapeHandle::ConnectorMask);
        if (!hoverTarget) {
            newCurve->setEndPoint(position);
            newCurve->setText(QString());
        } else {
            newCurve->setEndConnection(hoverTarget, hoverIndex);
        }
        // The controls come after the ends, as their length depends on the final span and moving
        // an end carries its control along.
        newCurve->setFirstControl(controlPoint(newCurve, newCurve->startPoint(), handleAngle(pressedIndex)));
        const QPoint span = newCurve->endPoint() - newCurve->startPoint();
        // A loose end uses the direction from start to end, so its control lies back towards the
        // start.
        const double endAngle = hoverTarget ? handleAngle(hoverIndex) : std::atan2(span.y(), span.x());
        newCurve->setSecondControl(controlPoint(newCurve, newCurve->endPoint(), endAngle));
        return;
    }
    pressed->moveHandle(pressedIndex, position);
    auto *curve = qobject_cast<ShapeObjectBezierCurve *>(pressed);
    if (curve && pressed->handle(pressedIndex).kind == ShapeHandle::HandleEndPoint) {
        const auto [hover, hoverAt] = findHandle(position, ShapeHandle::ConnectorMask);
        curve->connectHandle(pressedIndex, hover, hoverAt);
        // Handle 3 is the end and 0 the start. Only a tied end has its control aimed anew; a loose
        // end clears the caption, a loose start changes nothing more.
        if (pressedIndex == 3 && !hover)
            curve->setText(QString());
        else if (pressedIndex == 3)
            curve->setSecondControl(controlPoint(curve, curve->endPoint(), handleAngle(hoverAt)));
        else if (pressedIndex == 0 && hover)
            curve->setFirstControl(controlPoint(curve, curve->startPoint(), handleAngle(hoverAt)));
    }
    update();
}

void ShapeView::drawContents(QPainter *painter)
{
    Q3Frame::drawContents(painter);
    for (ShapeObject *shape : canvas->shapeList())
        if (auto *curve = qobject_cast<ShapeObjectBezierCurve *>(shape))
            curve->setPenColor(curve->startConnection().target && curve->endConnection().target ? Qt::black : Qt::red);
    QPixmap picture(size());
    picture.fill(palette().color(QPalette::Base));
    QPainter off(&picture);
    for (ShapeObject *shape : canvas->shapeList()) {
        shape->paint(&off);
        if (showConnectors)
            shape->drawHandles(&off, ShapeHandle::ConnectorMask);
    }
    // Drawn after every shape, so that the selected shape's handles are not covered.
    if (selected)
        selected->drawHandles(&off, ~0u);
    off.end();
    const QRect inside = contentsRect();
    // Source and target are the same rectangle, so shape coordinates match mouse positions.
    painter->drawPixmap(inside.topLeft(), picture, inside);
}
