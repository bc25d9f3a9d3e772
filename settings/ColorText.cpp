#include "ColorText.h"

#include "PropertyClass.h"
#include "PropertyValue.h"

namespace {
bool isArgbText(const QString &text)
{
    return text.size() == 9 && text.startsWith(QLatin1Char('#'));
}
} // namespace

QColor colorFromName(const QString &text)
{
    if (text == QLatin1String("Automatic"))
        return QColor();
    if (isArgbText(text))
        return QColor::fromRgba(text.midRef(1).toUInt(nullptr, 16));
    QColor color;
    color.setNamedColor(text);
    return color;
}

QString colorName(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("Automatic");
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QColor colorFromProperty(const PropertyValue &value)
{
    QString text = value.value();
    if (text.isEmpty() && value.propertyClass())
        text = value.propertyClass()->defaultValue();
    return colorFromName(text);
}

void setColorProperty(PropertyValue &value, const QColor &color)
{
    value.setValue(colorName(color));
}

QColor colorFromText(const QString &text)
{
    bool readable = true;
    if (isArgbText(text))
        text.midRef(1).toUInt(&readable, 16);
    return readable ? colorFromName(text) : QColor();
}
