/*
 * Reads and writes a dynamic folder's setting as an attribute of the folder element, under the
 * property class's name. The base class gets an empty configuration name because the value belongs
 * to none.
 */
#include "DynamicFolderPropertyValue.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"

DynamicFolderPropertyValue::DynamicFolderPropertyValue(StandardProjectSystem *system, PropertyClass *propertyClass,
                                                       XMLElement *folder)
    : ProjectPropertyValue(system, propertyClass, QString(), folder), standardSystem(system)
{
}

// The new object refers to the same folder element, so both read and write one stored value.
PropertyValue *DynamicFolderPropertyValue::clone()
{
    return new DynamicFolderPropertyValue(standardSystem, propertyClass(), element());
}

void DynamicFolderPropertyValue::setPropertyValue(const QString &text)
{
    if (ProjectElement *folder = asProjectElement(element()))
        folder->setAttribute(propertyClass()->name(), text);
}

QString DynamicFolderPropertyValue::propertyValue() const
{
    ProjectElement *folder = asProjectElement(element());
    return folder ? folder->attribute(propertyClass()->name()) : QString();
}
