#pragma once
// A check-box row of an options list over a Yes/No setting; each change is stored at once, and
// again when the dialog applies its pages.
#include "PropertyAcceptorInterface.h"

#include <gui/q3/Q3CheckListItem.h>

class BooleanCheckListItemPropertyAcceptor : public Q3CheckListItem, public PropertyAcceptorInterface
{
public:
    BooleanCheckListItemPropertyAcceptor(Q3ListViewItem *parent, const QString &text, PropertyValue *value);
    BooleanCheckListItemPropertyAcceptor(Q3ListView *parent, const QString &text, PropertyValue *value);

    void acceptProperty() override;

protected:
    void stateChange(bool on) override;

private:
    void show(PropertyValue *value);
};
