#pragma once
// The editor of "debug_load_additional_projects" and "debug_dependent_projects": the other projects
// of the solution that a debug session loads or debugs with the edited one.
#include "ProjectDependencyEditor.h"

class DebugAdditionalProjectsEditor : public ProjectDependencyEditor
{
    Q_OBJECT

public:
    DebugAdditionalProjectsEditor(PropertyValue *value, QWidget *parent);

    // "Yes" stands for every project offered; any other text lists its choices.
    QStringList chosenEntries(PropertyValue *value) override;
};
