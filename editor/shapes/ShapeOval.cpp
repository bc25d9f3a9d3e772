/*
 * Paints an oval that stands for a state and writes it to XML. Both constructors set the same
 * outline through setOutline, and setStart afterwards changes only the pen colour. Saving appends
 * siblings to the given parent node and joins them by id, so a child's own element is not written
 * here.
 */
#include "ShapeOval.h"

#include <QPainter>

#include <QDomDocument>

ShapeOval::ShapeOval(ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setOutline();
}

ShapeOval::ShapeOval(int x, int y, int width, int height, ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setX(x);
    setY(y);
    setSize(width, height);
    setOutline();
}

void ShapeOval::setOutline()
{
    setPenStyle(Qt::DashLine);
    setPenColor(Qt::gray);
    setPenWidth(3);
}

void ShapeOval::setStart(bool on)
{
    start = on;
    setPenColor(on ? QColor(QStringLiteral("#00c000")) : QColor(Qt::gray));
}

ShapeHandle ShapeOval::handle(int index) const
{
    // Indexes 0 to 3 are the corners; another index gives HandleNone at (0, 0) and does not reach
    // boxHandle.
    return index >= 0 && index < 4 ? boxHandle(index, ShapeHandle::HandleTop) : ShapeHandle{QPoint(0, 0), ShapeHandle::HandleNone};
}

void ShapeOval::save(QDomDocument &document, QDomNode &parent)
{
    QDomElement state = document.createElement(QStringLiteral("state"));
    state.setAttribute(QStringLiteral("id"), id().toString());
    state.setAttribute(QStringLiteral("x"), x());
    state.setAttribute(QStringLiteral("y"), y());
    state.setAttribute(QStringLiteral("width"), width());
    state.setAttribute(QStringLiteral("height"), height());
    state.setAttribute(QStringLiteral("start"), start ? 1 : 0);
    parent.appendChild(state);
    for (ShapeObject *child : childShapes()) {
        QDomElement link = document.createElement(QStringLiteral("child"));
        link.setAttribute(QStringLiteral("source"), id().toString());
        link.setAttribute(QStringLiteral("target"), child->id().toString());
        parent.appendChild(link);
    }
}

void ShapeOval::paint(QPainter *painter)
{
    painter->save();
    if (shadowColor().isValid()) {
        // The shadow goes first so that the oval covers it, and without a pen so that the dashed
        // outline is not repeated. An oval at (120, 40) has its shadow's box at (125, 45).
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(shadowColor()));
        painter->drawEllipse(x() + 5, y() + 5, width(), height());
    }
    painter->setPen(pen());
    painter->setBrush(brush());
    painter->drawEllipse(x(), y(), width(), height());
    painter->restore();
}
