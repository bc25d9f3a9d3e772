#include "ElementAttributes.h"

#include <base/xml/XMLElement.h>

QString elementAttributeText(const XMLElement *element, const char *name)
{
    return QString::fromUtf8(element->attribute(name));
}

int numberOr0(const QString &text, int base)
{
    bool ok = false;
    int value = text.toInt(&ok, base);
    return ok ? value : 0;
}
