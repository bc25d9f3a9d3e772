#pragma once
// The project property classes that hold a target's event scripts, its script file and the
// loader rows the event and load flows read; built once, read only afterwards.
#include <vector>

class PropertyClass;

class TargetScriptPropertyClasses
{
public:
    // In the order a project system registers them.
    static const std::vector<PropertyClass *> &classes();
    // The flag registered with a class: set for the no-load sections and the reset script.
    static bool listed(const PropertyClass *propertyClass);
};
