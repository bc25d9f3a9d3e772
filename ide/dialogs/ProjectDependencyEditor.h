#pragma once
// The editor of "project_dependencies": the projects built before the edited one, in order.
#include "StringListChooserPropertyEditor.h"

class ProjectDependencyEditor : public StringListChooserPropertyEditor
{
    Q_OBJECT

public:
    // With the cycle check, a project that already depends on the edited one is offered with
    // " (would cause cycle)" after its name.
    ProjectDependencyEditor(PropertyValue *value, QWidget *parent, bool checkCycles);

    QStringList availableEntries(PropertyValue *value) override;
    // The projects checked when the editor opens.
    QStringList chosenEntries(PropertyValue *value) override { return selectedProjects(value); }
    // The projects the value names, in order: its text without line breaks, split at ";".
    QStringList selectedProjects(PropertyValue *value);

private:
    bool checkCycles;
};
