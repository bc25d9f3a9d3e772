/*
 * Turns a target's icon description into a drawable icon, choosing the source by its kind. The
 * probe kind is the one composed here, from a theme symbol and a painted tick.
 */
#include "TargetIconImage.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

QIcon probeImage(const QString &themeName, bool connected)
{
    // A theme without the symbol yields a null pixmap, which cannot be painted on, so a
    // transparent one takes its place and the tick still shows.
    QPixmap image = QIcon::fromTheme(themeName).pixmap(16, 16);
    if (image.isNull()) {
        image = QPixmap(16, 16);
        image.fill(Qt::transparent);
    }
    if (connected) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 160, 0), 2));
        // The stroke falls from (8, 11) to (10, 14) and rises to (15, 7), keeping to the right
        // half of the 16 by 16 image.
        painter.drawPolyline(QPolygon({QPoint(8, 11), QPoint(10, 14), QPoint(15, 7)}));
    }
    return QIcon(image);
}

} // namespace

QIcon TargetIconImage::draw(const TargetIcon &icon)
{
    // Styles and pixmaps need a widget application; the cast also fails when no application object
    // exists.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QIcon();
    switch (icon.kind) {
    case TargetIcon::ConnectionSign:
        return QApplication::style()->standardIcon(icon.connected ? QStyle::SP_DialogYesButton
                                                                  : QStyle::SP_DialogNoButton);
    case TargetIcon::ThemeSymbol:
        return QIcon::fromTheme(icon.name);
    case TargetIcon::ProbeSymbol:
        return probeImage(icon.name, icon.connected);
    case TargetIcon::OwnImage:
        return QIcon(icon.name);
    }
    return QIcon();
}
