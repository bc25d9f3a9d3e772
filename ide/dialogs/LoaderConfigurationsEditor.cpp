/*
 * Fills the check list inherited from StringListChooserPropertyEditor with the loader
 * configuration names the project system returns for the value's element, or with none when the
 * value has no element.
 */
#include "LoaderConfigurationsEditor.h"
#include "ProjectValueElement.h"

#include <project/StandardProjectSystem.h>

LoaderConfigurationsEditor::LoaderConfigurationsEditor(PropertyValue *value, QWidget *parent)
    : StringListChooserPropertyEditor(value, parent)
{
}

QStringList LoaderConfigurationsEditor::availableEntries(PropertyValue *value)
{
    ProjectElement *element = projectElementOf(value);
    if (!element)
        return {};
    return element->projectSystem->configurationNames(element, StandardProjectSystem::LoaderConfigurations);
}
