/*
 * Reads the help text from the setting's class, and gives an empty string when either is null.
 */
#include "PropertyAcceptorInterface.h"

#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

QString PropertyAcceptorInterface::helpText() const
{
    return settingValue && settingValue->propertyClass() ? settingValue->propertyClass()->longDescription()
                                                         : QString();
}
