/*
 * Measures the text, makes a transparent pixmap of that size, lets the fill style paint its
 * rounded background and draws the text over it.
 */
#include "TextPixmap.h"

#include <gui/paint/FillStyle.h>

#include <QFontMetricsF>
#include <QtMath>
#include <QPainter>

QPixmap makeTextPixmap(const FillStyle &fill, const QString &text, const QFont &font, int hMargin, int vMargin,
                       int radius)
{
    const QFontMetricsF fm(font);
    const qreal h = fm.height() + 1 + 2 * vMargin;
    const qreal w = fm.horizontalAdvance(text) + 2 * hMargin;
    QPixmap pm(qFloor(w), qFloor(h));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    fill.paint(&p, QRectF(0, 0, w, h), true, radius);
    p.setFont(font);
    p.setPen(fill.textColor());
    // The point is the text's baseline, hence the ascent plus the top margin.
    p.drawText(QPoint(hMargin, int(fm.ascent() - 1 + vMargin)), text);
    return pm;
}
