#pragma once
// The editor of "inputs_order": the order in which the link or archive step takes its inputs.
#include "StringListChooserPropertyEditor.h"

class LinkOrderPropertyEditor : public StringListChooserPropertyEditor
{
    Q_OBJECT

public:
    LinkOrderPropertyEditor(PropertyValue *value, QWidget *parent);

    // The inputs of the element's link or archive step in the value's configuration.
    QStringList availableEntries(PropertyValue *value) override;
};
