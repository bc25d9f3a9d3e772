/*
 * Shows a 16-pixel picture if the catalogue has one, starts hidden, and passes mouse presses to
 * the subclass's activate().
 */
#include "CorvelUpdateIcon.h"

#include <gui/icons/IconCatalogue.h>

CorvelUpdateIcon::CorvelUpdateIcon(QWidget *parent) : QLabel(parent)
{
    if (const QIcon *picture = iconPixmap(QStringLiteral("Update")))
        setPixmap(picture->pixmap(16, 16));
    setVisible(false);
}

void CorvelUpdateIcon::mousePressEvent(QMouseEvent *)
{
    activate();
}
