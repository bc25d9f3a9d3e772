/*
 * Makes and deletes macro descriptions through one shared maker.
 */
#include "SystemMacroDescriptions.h"
#include "MacroPropertyClass.h"

void SystemMacroDescriptions::install()
{
    // Static, because its address is handed over and must stay valid after this call returns.
    static const SystemMacroDescriptions maker;
    SystemMacros::installDescriptionMaker(&maker);
}

MacroPropertyClass *SystemMacroDescriptions::makeDescription(const QString &macroName, const QString &text) const
{
    return new MacroPropertyClass(macroName, true, text);
}

void SystemMacroDescriptions::destroyDescription(MacroPropertyClass *description) const
{
    delete description;
}
