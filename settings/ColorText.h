#pragma once
// Colours as the settings store them: "Automatic" for no colour, "#rrggbb" when opaque and
// "#aarrggbb" otherwise.
#include <QColor>
#include <QString>

// "Automatic" and texts naming no colour give an unset colour.
QColor colorFromText(const QString &text);
QString colorToText(const QColor &color);
