#include "BreakpointPropertyValue.h"

#include <gui/lists/BreakpointListItem.h>
#include <settings/PropertyClass.h>

BreakpointPropertyValue::BreakpointPropertyValue(BreakpointListItem *row, PropertyClass *propertyClass,
                                                 const QString &text, bool readOnly)
    : SimplePropertyValue(propertyClass, text), row(row)
{
    setReadOnly(readOnly);
}

PropertyValue *BreakpointPropertyValue::clone()
{
    // A copy would write into the same row behind the sheet's back.
    return nullptr;
}

void BreakpointPropertyValue::setPropertyValue(const QString &text)
{
    SimplePropertyValue::setPropertyValue(text);
    if (!row || !propertyClass())
        return;
    const QString name = propertyClass()->name();
    const bool yes = text == QLatin1String("Yes");
    if (name == QLatin1String("filename"))
        row->location = Path(text);
    else if (name == QLatin1String("linenumber"))
        row->line = int(text.toUInt());
    else if (name == QLatin1String("expression"))
        row->expression = text;
    else if (name == QLatin1String("count"))
        row->counter = text.toUInt();
    else if (name == QLatin1String("useHW"))
        row->useHWbreakpoint = yes;
    else if (name == QLatin1String("hardware"))
        row->hardwareBreakpoint = text;
    else if (name == QLatin1String("trigger"))
        row->trigger = text == QLatin1String("Default") ? QString() : text;
    else if (name == QLatin1String("action"))
        row->action = text;
    else if (name == QLatin1String("stopAll"))
        row->stopAll = yes;
}
