#include "LinkOrderPropertyEditor.h"
#include "ProjectValueElement.h"

#include <project/StandardProjectSystem.h>

LinkOrderPropertyEditor::LinkOrderPropertyEditor(PropertyValue *value, QWidget *parent)
    : StringListChooserPropertyEditor(value, parent)
{
}

QStringList LinkOrderPropertyEditor::availableEntries(PropertyValue *value)
{
    ProjectElement *element = projectElementOf(value);
    QStringList inputs;
    if (element)
        element->projectSystem->buildInputs(element, configurationOf(value), 0, inputs, nullptr);
    return inputs;
}
