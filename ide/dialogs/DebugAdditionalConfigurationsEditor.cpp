/*
 * Offers the configurations visible at the value's element, or nothing when the value has no
 * element.
 */
#include "DebugAdditionalConfigurationsEditor.h"
#include "ProjectValueElement.h"

#include <project/StandardProjectSystem.h>

DebugAdditionalConfigurationsEditor::DebugAdditionalConfigurationsEditor(PropertyValue *value, QWidget *parent)
    : StringListChooserPropertyEditor(value, parent)
{
}

QStringList DebugAdditionalConfigurationsEditor::availableEntries(PropertyValue *value)
{
    ProjectElement *element = projectElementOf(value);
    if (!element)
        return {};
    QStringList names = element->projectSystem->configurationNames(element, StandardProjectSystem::IncludeVisible);
    // The value's own configuration is dropped, since the session already debugs it and the list
    // is for additional ones.
    names.removeAll(configurationOf(value));
    names.sort();
    return names;
}
