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
    QStringList names;
    // The stored names, because the link step finds each chosen entry again by its file name.
    if (element)
        element->projectSystem->collectLinkOrderFiles(StandardProjectSystem::firstChildElement(element),
                                                      configurationOf(value), false, names);
    return names;
}
