/*
 * Fills the widget's whole area with the stored style at every paint.
 */
#include "GradientWidget.h"

#include <QPainter>

void GradientWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    fill.paint(&p, QRectF(0, 0, width(), height()), true, 0);
}
