#include "ShapeView.h"
#include "ShapeObject.h"

#include <QMouseEvent>

ShapeView::ShapeView(QWidget *parent) : QWidget(parent) {}

void ShapeView::mousePressEvent(QMouseEvent *event)
{
    selected = nullptr;
    for (int i = shapes.size() - 1; i >= 0 && !selected; --i)
        if (shapes[i]->contains(event->pos()))
            selected = shapes[i];
    // A connector the user drew out of a shape is selected but never dragged as a whole.
    moving = selected && selected->isMovable();
    grabbedAt = event->pos();
    update();
}

void ShapeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!moving)
        return;
    const QPoint by = event->pos() - grabbedAt;
    selected->setX(selected->x() + by.x());
    selected->setY(selected->y() + by.y());
    grabbedAt = event->pos();
    update();
}

void ShapeView::mouseReleaseEvent(QMouseEvent *)
{
    moving = false;
}

void ShapeView::resetInteraction()
{
    selected = nullptr;
    moving = false;
}
