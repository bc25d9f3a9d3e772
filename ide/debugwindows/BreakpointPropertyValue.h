#pragma once
// One field of a breakpoint row in the breakpoint property sheet: shows the field's text and writes
// an accepted edit straight into the row.
#include <settings/SimplePropertyValue.h>

class BreakpointListItem;

class BreakpointPropertyValue : public SimplePropertyValue
{
public:
    BreakpointPropertyValue(BreakpointListItem *row, PropertyClass *propertyClass, const QString &text, bool readOnly);

    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;

private:
    BreakpointListItem *row;
};
