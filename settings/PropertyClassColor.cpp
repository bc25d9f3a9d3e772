// The colour form of a property class, apart from the rest of PropertyClass so that programs
// without windows do not load QtGui for it.
#include "PropertyClass.h"

#include <QColor>

PropertyClass::PropertyClass(const QString &name, const QString &page, const QString &group,
                             const QString &shortText, const QString &longText, const QColor &color, int order)
    : nameText(name), groupText(group), shortText(shortText), longText(longText), defaultText(color.name()),
      pageText(page), typeCode(PropertyType::Color), orderValue(order)
{
    normalizePageAndGroup();
}
