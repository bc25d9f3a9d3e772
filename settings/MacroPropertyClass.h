#pragma once
// One macro of the macro table shown as a property: "$(name)" with its description.
#include "PropertyClass.h"

class MacroPropertyClass : public PropertyClass
{
public:
    // System macros go to the group "System Macro Values", build macros to "(Build Macro Values)".
    MacroPropertyClass(const QString &macroName, bool systemMacro, const QString &description);

    const QString &macroName() const { return macro; }

private:
    MacroPropertyClass(const QString &macroName, const QString &reference, bool systemMacro,
                       const QString &description);

    QString macro;
};
