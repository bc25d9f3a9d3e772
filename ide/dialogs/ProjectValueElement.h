#pragma once
// The project element a property value belongs to, for the editors of project options.
#include <project/elements/ProjectElement.h>
#include <settings/ProjectPropertyValue.h>

// Null for a value that is no project option.
inline ProjectElement *projectElementOf(PropertyValue *value)
{
    auto *projectValue = dynamic_cast<ProjectPropertyValue *>(value);
    return projectValue ? asProjectElement(projectValue->element()) : nullptr;
}

// Empty for a value that is no project option.
inline QString configurationOf(PropertyValue *value)
{
    auto *projectValue = dynamic_cast<ProjectPropertyValue *>(value);
    return projectValue ? projectValue->configuration() : QString();
}
