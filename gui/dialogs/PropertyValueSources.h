#pragma once
// Where a property value comes from along the element and configuration inheritance.
#include <project/values/PropertyValueTrace.h>

class PropertyValue;

// Nearest source first; empty for values that are not project options.
PropertyValueTrace propertyValueSources(PropertyValue *value);
// False exactly when the value comes from the default.
bool isPropertyValueSet(PropertyValue *value);
