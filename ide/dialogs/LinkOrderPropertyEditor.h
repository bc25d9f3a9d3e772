#pragma once
// The editor of "inputs_order": the order in which the link or archive step takes its inputs.
#include "StringListChooserPropertyEditor.h"

class LinkOrderPropertyEditor : public StringListChooserPropertyEditor
{
    Q_OBJECT

public:
    LinkOrderPropertyEditor(PropertyValue *value, QWidget *parent);

    // The files the element's link or archive step takes in the value's configuration, by the names the
    // project stores, in tree order (a unity folder stands for its own file and those its filter excludes).
    QStringList availableEntries(PropertyValue *value) override;
};
