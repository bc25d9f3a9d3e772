#pragma once
// The editor of "arm_target_loader_applicable_loaders" and "arm_target_loader_default_loader": the
// loader configurations of the project to choose from.
#include "StringListChooserPropertyEditor.h"

class LoaderConfigurationsEditor : public StringListChooserPropertyEditor
{
    Q_OBJECT

public:
    LoaderConfigurationsEditor(PropertyValue *value, QWidget *parent);

    // The loader configurations of the element that holds the value, as the project model lists them.
    QStringList availableEntries(PropertyValue *value) override;
};
