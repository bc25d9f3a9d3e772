#pragma once
// The editor of "batch_build_configurations": the configurations a batch build runs, in order.
#include "StringListChooserPropertyEditor.h"

class BatchBuildConfigurationsEditor : public StringListChooserPropertyEditor
{
    Q_OBJECT

public:
    BatchBuildConfigurationsEditor(PropertyValue *value, QWidget *parent);

    // The solution's configurations the stored value selects, by name or wildcard.
    QStringList chosenEntries(PropertyValue *value) override;
    // The configurations visible at the element, sorted.
    QStringList availableEntries(PropertyValue *value) override;
};
