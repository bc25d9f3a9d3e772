#include "ShapeObjectBezierCurve.h"

#include <QDomDocument>

ShapeObjectBezierCurve::ShapeObjectBezierCurve(ShapeCanvas *canvas) : ShapeObject(canvas) {}

QPoint ShapeObjectBezierCurve::endPosition(const QPoint &stored, const Connection &connection) const
{
    if (connection.target && connection.target != this)
        return connection.target->handle(connection.targetIndex).position;
    return stored;
}

ShapeHandle ShapeObjectBezierCurve::handle(int index) const
{
    switch (index) {
    case 0: return {endPosition(start, connections[0]), ShapeHandle::HandleEndPoint};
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
    for (int index : {0, 3})
        if (connections[index].target == shape)
            connections[index].target = nullptr;
}

void ShapeObjectBezierCurve::setCaptionPosition(int position)
{
    position = qBound(1, position, 50);
    if (position == captionPos)
        return;
    captionPos = position;
    changed();
}

void ShapeObjectBezierCurve::save(QDomDocument &document, QDomNode &parent)
{
    QDomElement curve = document.createElement(QStringLiteral("bezier"));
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
        connect.setAttribute(QStringLiteral("source"), id().toString());
        connect.setAttribute(QStringLiteral("sourceindex"), index);
        connect.setAttribute(QStringLiteral("target"), tie.target->id().toString());
        connect.setAttribute(QStringLiteral("targetindex"), tie.targetIndex);
        parent.appendChild(connect);
    }
}
