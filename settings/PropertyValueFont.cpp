// The font forms of property values, apart from the rest of PropertyValue so that programs
// without windows do not load QtGui for them.
#include "PropertyValue.h"

#include <QFont>

void PropertyValue::setFontValue(const QFont &font)
{
    setValue(font.toString());
}

QFont fontFromPropertyValue(const PropertyValue *value, const QFont &fallback)
{
    QString text = value->effectiveValue();
    if (text.isEmpty())
        return fallback;
    QFont font;
    font.fromString(text);
    return font;
}
