/*
 * Draws a status light as a filled circle with a darker outline on a transparent pixmap, its
 * colour chosen by the state.
 */
#include "StatusLights.h"

#include <QPainter>

QPixmap statusLight(StatusLight light)
{
    QColor fill;
    switch (light) {
    case StatusLight::Connected:
        fill = QColor(255, 220, 0);
        break;
    case StatusLight::Running:
        fill = QColor(30, 200, 30);
        break;
    case StatusLight::Stopped:
        fill = QColor(230, 30, 30);
        break;
    case StatusLight::Finished:
        fill = QColor(150, 150, 150);
        break;
    }
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(fill.darker(200));
    painter.setBrush(fill);
    // The circle spans 2.5 to 13.5 in both directions, which centres it in the 16 pixels.
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return pixmap;
}
