#pragma once
// Where template configuration definitions come from: the project templates answer it with the
// "configuration" element of a name for a target (target 0: the first of that name).
#include <QString>

class XMLElement;

class TemplateConfigurationLookup
{
public:
    virtual ~TemplateConfigurationLookup() = default;
    // Null when the templates define no such configuration.
    virtual XMLElement *templateConfiguration(unsigned target, const QString &name) = 0;
};
