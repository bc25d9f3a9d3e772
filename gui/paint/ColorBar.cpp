#include "ColorBar.h"

#include "FillStyle.h"

#include <QRectF>

void paintColorBar(QPainter *p, const QRect &rect, const QColor &colour)
{
    if (rect.width() < 1)
        return;
    const int style = colour == QColor(Qt::red) ? 55 : colour == QColor(Qt::green) ? 54 : colour == QColor(Qt::blue) ? 56 : 57;
    FillStyle(style).paint(p, QRectF(rect.left(), rect.top(), rect.width(), rect.height()), true, 0);
}
