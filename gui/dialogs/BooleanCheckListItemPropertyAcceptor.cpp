#include "BooleanCheckListItemPropertyAcceptor.h"

#include <settings/PropertyValue.h>

BooleanCheckListItemPropertyAcceptor::BooleanCheckListItemPropertyAcceptor(Q3ListViewItem *parent,
                                                                           const QString &text, PropertyValue *value)
    : Q3CheckListItem(parent, text, Q3CheckListItem::CheckBox), PropertyAcceptorInterface(nullptr)
{
    show(value);
}

BooleanCheckListItemPropertyAcceptor::BooleanCheckListItemPropertyAcceptor(Q3ListView *parent, const QString &text,
                                                                           PropertyValue *value)
    : Q3CheckListItem(parent, text, Q3CheckListItem::CheckBox), PropertyAcceptorInterface(nullptr)
{
    show(value);
}

void BooleanCheckListItemPropertyAcceptor::show(PropertyValue *value)
{
    // Bound only afterwards, so that showing the value does not store it back.
    setOn(value && value->boolValue());
    settingValue = value;
}

void BooleanCheckListItemPropertyAcceptor::acceptProperty()
{
    if (settingValue)
        settingValue->setValue(isOn());
}

void BooleanCheckListItemPropertyAcceptor::stateChange(bool on)
{
    Q3CheckListItem::stateChange(on);
    acceptProperty();
}
