// The symbol definitions every link receives.
#include "ARMProjectSystem.h"
#include "MacroMaps.h"

#include <algorithm>

namespace {
// The symbol an entry "NAME=value" defines.
QString definedSymbol(const QString &definition)
{
    return definition.section(QLatin1Char('='), 0, 0).trimmed();
}
}

QStringList ARMProjectSystem::linkerSymbols(ProjectElement *element, const QString &configuration)
{
    QStringList symbols = TaviskGCCProjectSystem::linkerSymbols(element, configuration);
    // A symbol the user defines keeps the user's value: the linker script would otherwise set it again.
    QStringList userSymbols;
    for (const QString &definition :
         splitStringList(namedPropertyValue(element, "link_symbol_definitions", configuration), false))
        userSymbols << definedSymbol(definition);
    symbols.erase(std::remove_if(symbols.begin(), symbols.end(),
                                 [&](const QString &symbol) { return userSymbols.contains(definedSymbol(symbol)); }),
                  symbols.end());
    return symbols;
}

QStringList ARMProjectSystem::additionalSymbolDefinitions(ProjectElement *element, const QString &configuration)
{
    return linkerSymbols(element, configuration);
}
