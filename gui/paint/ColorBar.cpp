/*
 * Both functions leave the fill to FillStyle, as a vertical gradient with square corners; the box
 * then adds its outline and label on top.
 */
#include "ColorBar.h"

#include "FillStyle.h"

#include <QPainter>
#include <QRectF>

void paintColorBar(QPainter *p, const QRect &rect, const QColor &colour)
{
    if (rect.width() < 1)
        return;
    // The match is exact: a red of 254 instead of 255 falls through to 57.
    const int style = colour == QColor(Qt::red) ? 55 : colour == QColor(Qt::green) ? 54 : colour == QColor(Qt::blue) ? 56 : 57;
    FillStyle(style).paint(p, QRectF(rect.left(), rect.top(), rect.width(), rect.height()), true, 0);
}

void paintStyledBox(QPainter *p, const QRect &rect, const FillStyle &style, const QColor &borderColour,
                    const QColor &textColour, const QString &text)
{
    style.paint(p, QRectF(rect), true, 0);
    if (borderColour.isValid()) {
        p->setPen(borderColour);
        p->setBrush(Qt::NoBrush);
        p->drawRect(rect);
    }
    // An invalid colour skips the label.
    if (textColour.isValid()) {
        p->setPen(textColour);
        p->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, text);
    }
}
