/*
 * Chooses the icon's source by the lower-cased suffix of the name: the icon set without one, the
 * SVG engine for "svg", otherwise QIcon's own file loading.
 */
#include "WebIcon.h"

#include <gui/icons/IconCatalogue.h>
#include <gui/icons/SVGIconEngine.h>

#include <QFile>
#include <QFileInfo>

QIcon loadWebIcon(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix.isEmpty()) {
        const QIcon *icon = iconPixmap(name);
        return icon ? *icon : QIcon();
    }
    if (suffix == QLatin1String("svg")) {
        QFile file(name);
        // An SVG file that does not open falls through to the QIcon below.
        if (file.open(QIODevice::ReadOnly))
            return makeSvgIcon(file.readAll().constData(), true);
    }
    return QIcon(name);
}
