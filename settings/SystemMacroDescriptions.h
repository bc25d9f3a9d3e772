#pragma once
// Gives the macro tables their descriptions as property classes, so that system macros list like
// properties with their explanations.
#include <base/core/SystemMacros.h>

class SystemMacroDescriptions : public SystemMacros::DescriptionMaker
{
public:
    // Installs the one maker; tables made before keep the descriptions they had.
    static void install();

    MacroPropertyClass *makeDescription(const QString &macroName, const QString &text) const override;
    void destroyDescription(MacroPropertyClass *description) const override;
};
