/*
 * Builds a 16 by 16 probe icon from the theme's symbol and paints a green tick over it when
 * connected.
 */
#include "ProbeIcon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

QIcon ProbeIcon::make(const QString &themeName, bool connected)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QIcon();
    QPixmap image = QIcon::fromTheme(themeName).pixmap(16, 16);
    // A theme without this symbol gives a null pixmap, which cannot be painted on; a transparent
    // one still shows the tick.
    if (image.isNull()) {
        image = QPixmap(16, 16);
        image.fill(Qt::transparent);
    }
    if (connected) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 160, 0), 2));
        painter.drawPolyline(QPolygon({QPoint(8, 11), QPoint(10, 14), QPoint(15, 7)}));
    }
    return QIcon(image);
}
