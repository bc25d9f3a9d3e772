#pragma once
// The editor of "debug_additional_configurations": the other configurations of the project that a
// debug session debugs at the same time.
#include "StringListChooserPropertyEditor.h"

class DebugAdditionalConfigurationsEditor : public StringListChooserPropertyEditor
{
    Q_OBJECT

public:
    DebugAdditionalConfigurationsEditor(PropertyValue *value, QWidget *parent);

    // The project's configurations, sorted, without the one the value belongs to.
    QStringList availableEntries(PropertyValue *value) override;
};
