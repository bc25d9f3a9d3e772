/*
 * Draws a cubic curve with an arrowhead and a caption, and saves it together with its ties.
 * Painting, hit testing and saving all get their points from handle(), which looks up a tied end
 * in its target each time, so the curve follows a moved shape without being told. Targets are not
 * owned: objectRemoved() has to drop a tie before its target is gone, and the canvas calls it when
 * a shape leaves.
 */
#include "ShapeObjectBezierCurve.h"

#include <QDomDocument>
#include <QPainter>
#include <QToolTip>

#include <cmath>

ShapeObjectBezierCurve::ShapeObjectBezierCurve(ShapeCanvas *canvas) : ShapeObject(canvas) {}

QPoint ShapeObjectBezierCurve::endPosition(const QPoint &stored, const Connection &connection) const
{
    // A curve tied to itself uses the stored point; asking its own handle() would recurse without
    // end.
    if (connection.target && connection.target != this)
        return connection.target->handle(connection.targetIndex).position;
    return stored;
}

ShapeHandle ShapeObjectBezierCurve::handle(int index) const
{
    switch (index) {
    case 0: return {endPosition(start, connections[0]), ShapeHandle::HandleEndPoint};
    // The offset is added to the end's present position: an end at (10, 10) with offset (30, 0)
    // puts the control at (40, 10).
    case 1: return {handle(0).position + firstOffset, ShapeHandle::HandleControlPoint};
    case 2: return {handle(3).position + secondOffset, ShapeHandle::HandleControlPoint};
    case 3: return {endPosition(end, connections[3]), ShapeHandle::HandleEndPoint};
    default: return {QPoint(0, 0), ShapeHandle::HandleNone};
    }
}

void ShapeObjectBezierCurve::moveHandle(int index, const QPoint &point)
{
    if (index < 0 || index > 3)
        return;
    // The tie goes first, since a tied end would ignore the point stored below.
    connections[index] = {nullptr, 0};
    switch (index) {
    case 0: start = point; break;
    case 3: end = point; break;
    case 1: firstOffset = point - handle(0).position; break;
    case 2: secondOffset = point - handle(3).position; break;
    }
    changed();
}

void ShapeObjectBezierCurve::connectHandle(int index, ShapeObject *target, int targetIndex)
{
    if (index < 0 || index > 3)
        return;
    connections[index] = {target, targetIndex};
    changed();
}

void ShapeObjectBezierCurve::objectRemoved(ShapeObject *shape)
{
    // The end falls back to its stored point, which tying left as it was. No changed() is needed,
    // because removeShape() updates the views afterwards.
    for (int index : {0, 3})
        if (connections[index].target == shape)
            connections[index].target = nullptr;
}

void ShapeObjectBezierCurve::setCaptionPosition(int position)
{
    // Clamping comes before the comparison, so keyRight() at 50 asks for 51, gets 50 again and
    // causes no repaint.
    position = qBound(1, position, 50);
    if (position == captionPos)
        return;
    captionPos = position;
    changed();
}

void ShapeObjectBezierCurve::save(QDomDocument &document, QDomNode &parent)
{
    QDomElement curve = document.createElement(QStringLiteral("bezier"));
    // Resolved positions are written, so a tied end is saved where its target's handle is now, and
    // the controls as points rather than offsets.
    const QPoint from = handle(0).position, to = handle(3).position;
    const QPoint first = handle(1).position, second = handle(2).position;
    curve.setAttribute(QStringLiteral("id"), id().toString());
    curve.setAttribute(QStringLiteral("x"), x());
    curve.setAttribute(QStringLiteral("y"), y());
    curve.setAttribute(QStringLiteral("startx"), from.x());
    curve.setAttribute(QStringLiteral("starty"), from.y());
    curve.setAttribute(QStringLiteral("endx"), to.x());
    curve.setAttribute(QStringLiteral("endy"), to.y());
    curve.setAttribute(QStringLiteral("captionpos"), captionPos);
    curve.setAttribute(QStringLiteral("startcontrolx"), first.x());
    curve.setAttribute(QStringLiteral("startcontroly"), first.y());
    curve.setAttribute(QStringLiteral("endcontrolx"), second.x());
    curve.setAttribute(QStringLiteral("endcontroly"), second.y());
    parent.appendChild(curve);
    for (int index : {0, 3}) {
        const Connection &tie = connections[index];
        if (!tie.target)
            continue;
        QDomElement connect = document.createElement(QStringLiteral("connect"));
        // The curve's id and the index 0 or 3 say which end is tied; the target is named by its
        // own id.
        connect.setAttribute(QStringLiteral("source"), id().toString());
        connect.setAttribute(QStringLiteral("sourceindex"), index);
        connect.setAttribute(QStringLiteral("target"), tie.target->id().toString());
        connect.setAttribute(QStringLiteral("targetindex"), tie.targetIndex);
        parent.appendChild(connect);
    }
}

QPoint ShapeObjectBezierCurve::curvePoint(int step) const
{
    // Dividing by 50.0 keeps the fraction; whole-number division would give 0 for each step below
    // 50.
    const double t = step / 50.0;
    const auto between = [t](const QPoint &a, const QPoint &b) {
        return QPoint(int(a.x() + (b.x() - a.x()) * t), int(a.y() + (b.y() - a.y()) * t));
    };
    const QPoint p0 = handle(0).position, p1 = handle(1).position, p2 = handle(2).position, p3 = handle(3).position;
    // Repeated interpolation between neighbours. At step 25 with points (0, 0), (0, 100), (100,
    // 100), (100, 0): a, b, c are (0, 50), (50, 100), (100, 50), then d and e are (25, 75) and
    // (75, 75), and the result is (50, 75).
    const QPoint a = between(p0, p1), b = between(p1, p2), c = between(p2, p3);
    const QPoint d = between(a, b), e = between(b, c);
    return between(d, e);
}

void ShapeObjectBezierCurve::paint(QPainter *painter)
{
    painter->save();
    painter->setPen(pen());
    painter->setBrush(brush());
    QPoint previous = handle(0).position, anchor = previous;
    for (int k = 1; k <= 50; ++k) {
        const QPoint point = curvePoint(k);
        painter->drawLine(previous, point);
        // The caption position stays within 1 to 50, so the loop always meets it and the anchor
        // leaves the start.
        if (k == captionPos)
            anchor = point;
        previous = point;
    }
    const QPoint p2 = handle(2).position, p3 = handle(3).position;
    painter->setBrush(QBrush(pen().color()));
    // The arrow follows the line from the second control to the end, the curve's direction there.
    // If the two coincide the angle is 0 and it points right.
    painter->drawPolygon(arrowHead(p3, std::atan2(p3.y() - p2.y(), p3.x() - p2.x())), Qt::OddEvenFill);

    QRect box = painter->boundingRect(QRect(0, 0, 200, 200), Qt::AlignLeft | Qt::AlignTop, text());
    // Centres the measured text on the anchor: a 40 by 16 box at (100, 50) starts at (80, 42).
    box.moveTo(anchor.x() - box.width() / 2, anchor.y() - box.height() / 2);
    painter->setPen(QPen(Qt::lightGray));
    painter->setBrush(QBrush(QToolTip::palette().color(QPalette::Active, QPalette::Base)));
    painter->drawRect(box);
    painter->setPen(QPen(Qt::black));
    painter->drawText(box, Qt::AlignLeft | Qt::AlignTop, text());
    painter->restore();
}

void ShapeObjectBezierCurve::drawHandles(QPainter *painter, unsigned kindMask)
{
    painter->save();
    // Width 0 is a cosmetic pen, one pixel wide at any scale. The arms go first so that the grips
    // lie over them.
    painter->setPen(QPen(Qt::green, 0, Qt::DotLine));
    painter->drawLine(handle(1).position, handle(0).position);
    painter->drawLine(handle(2).position, handle(3).position);
    painter->restore();
    ShapeObject::drawHandles(painter, kindMask);
}

bool ShapeObjectBezierCurve::contains(const QPoint &point) const
{
    for (int k = 1; k <= 50; ++k) {
        const QPoint sample = curvePoint(k);
        // This constructor takes both corners as inside: a sample at (50, 50) accepts 40 to 59 in
        // each direction.
        if (QRect(sample - QPoint(10, 10), sample + QPoint(9, 9)).contains(point))
            return true;
    }
    return false;
}
