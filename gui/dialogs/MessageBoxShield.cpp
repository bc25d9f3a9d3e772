/*
 * Paints a kind icon from vector paths: a filled shield with a darker outline, then a mark on top
 * chosen by kind. Kinds run from 1 to 5, and the pixmap is drawn afresh on each call.
 */
#include "MessageBoxShield.h"

#include <QPainter>
#include <QPainterPath>

QPixmap messageBoxShield(int kind)
{
    static const QColor fills[] = {QColor(0x2a, 0x6f, 0xdb), QColor(0xf2, 0xc0, 0x1e), QColor(0xd6, 0x2b, 0x2b),
                                   QColor(0x2a, 0x6f, 0xdb), QColor(0x2e, 0xa0, 0x43)};
    // Keeps the colour index kind - 1 within the five fills; other kinds get a null pixmap.
    if (kind < 1 || kind > 5)
        return QPixmap();
    QPixmap shield(32, 32);
    shield.fill(Qt::transparent);
    QPainter painter(&shield);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.moveTo(16, 1);
    outline.lineTo(29, 6);
    outline.cubicTo(29, 19, 24, 26, 16, 31);
    outline.cubicTo(8, 26, 3, 19, 3, 6);
    outline.closeSubpath();
    painter.fillPath(outline, fills[kind - 1]);
    painter.setPen(QPen(fills[kind - 1].darker(140), 1));
    painter.drawPath(outline);
    const QColor mark = kind == 2 ? Qt::black : Qt::white;
    // The round cap turns each drawPoint below into a visible dot three pixels wide.
    painter.setPen(QPen(mark, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind) {
    case 1:
        painter.drawPoint(16, 9);
        painter.drawLine(16, 14, 16, 23);
        break;
    case 2:
        painter.drawLine(16, 8, 16, 18);
        painter.drawPoint(16, 24);
        break;
    case 3:
        painter.drawLine(11, 10, 21, 20);
        painter.drawLine(21, 10, 11, 20);
        break;
    case 4: {
        QPainterPath hook;
        hook.moveTo(12, 11);
        hook.cubicTo(12, 6, 21, 6, 21, 11);
        hook.cubicTo(21, 15, 16, 15, 16, 19);
        painter.drawPath(hook);
        painter.drawPoint(16, 24);
        break;
    }
    // After the range check only kind 5 can arrive here.
    default:
        painter.drawPolyline(QPolygon({QPoint(10, 16), QPoint(14, 21), QPoint(22, 11)}));
    }
    return shield;
}
