/*
 * Turns an edit of a value whose class asks for a refresh into a delayed rebuild of the dialog.
 */
#include "PropertyListDialogPropertyListView.h"
#include "PropertyListDialog.h"

#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QTimer>

PropertyListDialogPropertyListView::PropertyListDialogPropertyListView(PropertyListDialog *dialog, QWidget *parent,
                                                                       const char *name, int flags)
    : PropertyListView(parent, name, flags), dialog(dialog)
{
}

// With the dialog as the timer's context, a pending call is dropped if the dialog is destroyed
// first.
void PropertyListDialogPropertyListView::propertyValueEdited(PropertyValue *value)
{
    // The rebuild deletes the row that is still reporting the change.
    if (value && value->propertyClass() && value->propertyClass()->refreshOnChange())
        QTimer::singleShot(0, dialog, &PropertyListDialog::configurationChanged);
}
