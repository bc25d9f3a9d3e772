/*
 * Expands a stored "Yes" into the full list of offered projects when the chosen entries are read.
 */
#include "DebugAdditionalProjectsEditor.h"

#include <settings/PropertyValue.h>

DebugAdditionalProjectsEditor::DebugAdditionalProjectsEditor(PropertyValue *value, QWidget *parent)
    : ProjectDependencyEditor(value, parent, false)
{
}

QStringList DebugAdditionalProjectsEditor::chosenEntries(PropertyValue *value)
{
    // The comparison is exact and case-sensitive, so "yes" goes to the base class.
    return value->value() == QLatin1String("Yes") ? availableEntries(value)
                                                   : ProjectDependencyEditor::chosenEntries(value);
}
