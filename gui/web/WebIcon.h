#pragma once
// The icon a web dialog's or web window's style names: an SVG file, another image file, or a
// name of the IDE's icon set.
#include <QIcon>

QIcon loadWebIcon(const QString &name);
