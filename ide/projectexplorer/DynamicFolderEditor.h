#pragma once
// The dialog of a dynamic folder's settings. Its OK writes them into the project and closes as not
// accepted, so no value text of it is ever taken.
#include <gui/dialogs/PropertyEditor.h>

class DynamicFolderEditor : public PropertyEditor
{
    Q_OBJECT
public:
    DynamicFolderEditor(PropertyValue *value, QWidget *parent);

    QString valueText() const override;
};
