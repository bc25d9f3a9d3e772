/*
 * Supplies icons from two sources: paste and delete are looked up in the icon catalogue by name,
 * and the three text-effect letters are painted on the spot by letterIcon().
 */
#include "CorvelIcons.h"
#include "IconCatalogue.h"

#include <QPainter>
#include <QPixmap>

namespace {
// Drawn as asked, so a change of the dark-icons flag shows in the next page built.
QIcon letterIcon(const QString &letter, void (QFont::*effect)(bool))
{
    // A new pixmap has undefined content, so the fill below must come before the letter.
    QPixmap pixmap(16, 16);
    const bool dark = darkIcons();
    pixmap.fill(dark ? QColor(49, 54, 59) : QColor(255, 255, 255));
    QPainter painter(&pixmap);
    QFont font = painter.font();
    // Sized in pixels, so the letter fits the 16 pixel square whatever the screen's DPI.
    font.setPixelSize(13);
    (font.*effect)(true);
    painter.setFont(font);
    painter.setPen(iconInk(dark));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}
} // namespace

QIcon CorvelIcons::paste()
{
    return catalogueIcon("EditPaste");
}

QIcon CorvelIcons::remove()
{
    return catalogueIcon("ActionDelete");
}

QIcon CorvelIcons::bold()
{
    return letterIcon(QStringLiteral("B"), &QFont::setBold);
}

QIcon CorvelIcons::italic()
{
    return letterIcon(QStringLiteral("I"), &QFont::setItalic);
}

QIcon CorvelIcons::underline()
{
    return letterIcon(QStringLiteral("U"), &QFont::setUnderline);
}
