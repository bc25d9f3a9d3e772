#include "TargetPropertyFilter.h"
#include "XMLElement.h"

#include <QString>
#include <QStringList>

bool TargetPropertyFilter::acceptsElement(const XMLElement *element) const
{
    const char *property = element->attribute("property");
    if (!property)
        return true;
    QString value;
    if (!targetProperty(QString::fromUtf8(property), &value))
        return false;
    return QString::fromUtf8(element->attribute("value")).split(',').contains(value);
}
