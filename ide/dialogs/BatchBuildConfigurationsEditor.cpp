/*
 * Fills both lists of a configuration chooser by asking the project system of the element that
 * owns the value.
 */
#include "BatchBuildConfigurationsEditor.h"
#include "ProjectValueElement.h"

#include <project/StandardProjectSystem.h>

BatchBuildConfigurationsEditor::BatchBuildConfigurationsEditor(PropertyValue *value, QWidget *parent)
    : StringListChooserPropertyEditor(value, parent)
{
}

QStringList BatchBuildConfigurationsEditor::chosenEntries(PropertyValue *value)
{
    ProjectElement *element = projectElementOf(value);
    // Matching needs an element's project system; without one, the base class reads the value
    // instead.
    return element ? element->projectSystem->matchingConfigurations(element, configurationOf(value))
                   : StringListChooserPropertyEditor::chosenEntries(value);
}

QStringList BatchBuildConfigurationsEditor::availableEntries(PropertyValue *value)
{
    ProjectElement *element = projectElementOf(value);
    // No element means no configurations to offer, so the list stays empty.
    if (!element)
        return {};
    QStringList names = element->projectSystem->configurationNames(element, StandardProjectSystem::IncludeVisible);
    names.sort();
    return names;
}
