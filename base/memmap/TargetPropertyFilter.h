#pragma once
// The element filter of a program that has a current target: an element applies when it names no
// "property", or when that target property has one of the ","-separated texts in its "value" and,
// when it names a "property2", that one has one of the texts in its "value2".
#include "SymbolicDebuggerInterfaceHelpers.h"

#include <functional>

class QString;

class TargetPropertyFilter : public SymbolicDebuggerInterfaceHelpers
{
public:
    bool acceptsElement(const XMLElement *element) const override;
    // A bit field applies to the target as any other element does.
    bool includeRegisterField(const XMLElement *element) const override { return acceptsElement(element); }

    // The condition over any source of property values: `equals` (name, text) says whether the
    // property has that text. Empty texts in a value list are no choice.
    static bool conditionHolds(const XMLElement *element,
                               const std::function<bool(const QString &name, const QString &text)> &equals);

protected:
    // False when there is no current target or it has no such property.
    virtual bool targetProperty(const QString &name, QString *value) const = 0;
};
