/*
 * Paints both kinds of separator through one function, which fills the widget with the base colour
 * and draws a single line over it. A separator fixes or suggests its size across the line and
 * leaves the length to the layout, so its size hint is 0 in that direction.
 */
#include "WidgetSeparator.h"

#include <QPainter>

void paintSeparatorLine(QWidget *widget, bool horizontal, const QColor &pen)
{
    QPainter p(widget);
    const int w = widget->width();
    const int h = widget->height();
    p.fillRect(0, 0, w, h, widget->palette().color(QPalette::Base));
    p.setPen(pen);
    // A horizontal line is centred: height 5 puts it at y 2. A vertical one is at x 1 whatever the
    // width, the middle of 3 pixels.
    if (horizontal)
        p.drawLine(0, h / 2, w, h / 2);
    else
        p.drawLine(1, 0, 1, h - 1);
}

WidgetSeparator::WidgetSeparator(QWidget *parent, int orientation) : WidgetSeparator(3, parent, orientation) {}

WidgetSeparator::WidgetSeparator(int size, QWidget *parent, int orient)
    : QWidget(parent), orientation(orient), thickness(size)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(thickness);
    else
        setFixedWidth(thickness);
}

QSize WidgetSeparator::sizeHint() const
{
    return orientation == Qt::Horizontal ? QSize(0, thickness) : QSize(thickness, 0);
}

void WidgetSeparator::paintEvent(QPaintEvent *)
{
    paintSeparatorLine(this, orientation == Qt::Horizontal, QColor(204, 204, 204));
}

CorvelMenuSeparator::CorvelMenuSeparator(QWidget *parent, int orient) : QWidget(parent), orientation(orient)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The paint function fills the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_NoSystemBackground);
    // Orientation 0 keeps the policy set above, although sizeHint treats it as vertical.
    if (orientation == Qt::Vertical)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize CorvelMenuSeparator::sizeHint() const
{
    return orientation == Qt::Horizontal ? QSize(0, 3) : QSize(3, 0);
}

void CorvelMenuSeparator::paintEvent(QPaintEvent *)
{
    paintSeparatorLine(this, orientation == Qt::Horizontal, palette().color(QPalette::Mid));
}
