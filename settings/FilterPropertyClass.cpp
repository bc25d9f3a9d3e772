#include "FilterPropertyClass.h"

FilterPropertyClass::FilterPropertyClass()
    : PropertyClass(QStringLiteral("filter"), PropertyType::String, QStringLiteral("General"),
                    QStringLiteral("Folder Options"), QStringLiteral("Folder Filter"), QString(), QString(), 0)
{
}
