#pragma once
// The property list of the properties dialog: a change to a value whose class asks for it makes the
// dialog rebuild its pages and list once the change has been handled.
#include <gui/dialogs/PropertyListView.h>

class PropertyListDialog;

class PropertyListDialogPropertyListView : public PropertyListView
{
    Q_OBJECT
public:
    PropertyListDialogPropertyListView(PropertyListDialog *dialog, QWidget *parent, const char *name, int flags);

    void propertyValueEdited(PropertyValue *value) override;

private:
    PropertyListDialog *dialog;
};
