#pragma once
// The IDE's icons by name, compiled into the program: vector icons are an SVG document rendered at
// any size in the palette's text colour, bitmap icons PNG images of 16, 22 and 32 pixels in a light
// and a dark variant, chosen when the icon is first asked for.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QStringList>

class QAbstractButton;

// The variant of every bitmap icon made from now on; set before the first icon is requested.
void setDarkIcons(bool dark);
bool darkIcons();
// The drawings' ink of the variant: dark strokes for light backgrounds, light for dark ones.
QColor iconInk(bool dark);

// The shared icon of the name (compared exactly), or null for a name that is not in the
// catalogue. The icon lives as long as the program; callers copy it and never delete it.
QIcon *iconPixmap(const QString &name);
// A copy of that icon, or an empty icon for a name that is not in the catalogue.
QIcon catalogueIcon(const char *name);
// Gives the button the source's normal, active and disabled images at the size, fixed, so that it
// shows these forms rather than the style's own, with the normal image's own size as icon size.
void setThreeFormIcon(QAbstractButton *button, const QIcon &source, const QSize &size);
// The names asked for since the last clearing that the catalogue does not hold, each once.
QStringList unknownIconNames();
void clearUnknownIconNames();
// The light drawing of the name at 16x16, or a null image for an unknown name.
QImage iconImage(const QString &name);

// Every name of the catalogue and whether it is a vector icon, in the table's order.
QStringList iconNames();
bool isVectorIcon(const QString &name);
