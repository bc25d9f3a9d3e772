#pragma once
// The element filter of a program that has a current target: an element applies when it names no
// "property", or when that target property has one of the ","-separated texts in its "value".
#include "SymbolicDebuggerInterfaceHelpers.h"

class QString;

class TargetPropertyFilter : public SymbolicDebuggerInterfaceHelpers
{
public:
    bool acceptsElement(const XMLElement *element) const override;
    // A bit field applies to the target as any other element does.
    bool includeRegisterField(const XMLElement *element) const override { return acceptsElement(element); }

protected:
    // False when there is no current target or it has no such property.
    virtual bool targetProperty(const QString &name, QString *value) const = 0;
};
