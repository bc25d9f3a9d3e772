/*
 * Looks a name up in the icon catalogue and renders it at up to 16 by 16 pixels into a pixmap the
 * caller owns.
 */
#include "BuiltinTypeIcon.h"

#include <gui/icons/IconCatalogue.h>

#include <QIcon>

std::unique_ptr<QPixmap> builtinTypeIcon(const char *name)
{
    const QIcon *icon = iconPixmap(QLatin1String(name));
    if (!icon || icon->isNull())
        return nullptr;
    return std::make_unique<QPixmap>(icon->pixmap(16, 16));
}
