#include "ColorText.h"

QColor colorFromText(const QString &text)
{
    if (text == QLatin1String("Automatic"))
        return QColor();
    if (text.size() == 9 && text.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint argb = text.midRef(1).toUInt(&ok, 16);
        return ok ? QColor::fromRgba(argb) : QColor();
    }
    QColor color;
    color.setNamedColor(text);
    return color.isValid() ? color : QColor();
}

QString colorToText(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("Automatic");
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}
