/*
 * Clones the value at construction and deletes the clone at destruction, so accepted edits land in
 * that clone and a caller reads them through propertyValue().
 */
#include "PropertyEditorDelegate.h"
#include "EditPropertyWithDialog.h"

#include <settings/PropertyValue.h>

PropertyEditorDelegate::PropertyEditorDelegate(PropertyValue *value, QObject *parent)
    : QObject(parent), value(value ? value->clone() : nullptr)
{
}

PropertyEditorDelegate::~PropertyEditorDelegate()
{
    delete value;
}

void PropertyEditorDelegate::editProperty()
{
    QString text;
    bool accepted = false;
    editPropertyWithDialog(value, text, accepted);
    if (accepted)
        value->setPropertyValue(text);
}
