#pragma once
// Colours as the settings store them: "Automatic" for no colour, "#rrggbb" when opaque and
// "#aarrggbb" otherwise; any other colour name is read as the toolkit reads it.
#include <QColor>
#include <QString>

class PropertyValue;

// "#" and eight hexadecimal digits that do not read as a number give transparent black.
QColor colorFromName(const QString &text);
QString colorName(const QColor &color);
// The value's text, else its class's default text.
QColor colorFromProperty(const PropertyValue &value);
void setColorProperty(PropertyValue &value, const QColor &color);
// For colour schemes: texts naming no colour, unreadable digits included, give an unset colour.
QColor colorFromText(const QString &text);
