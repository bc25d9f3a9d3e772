#pragma once
// Rules that both XML preprocessors follow: condition items, include names and the
// macro map of an include or paste with "macros".
#include "MacroMaps.h"

// True when the macro is defined and its value is one of the ","-separated items
// (empty items dropped, exact comparison).
bool macroMatchesItems(const MacroMap &macros, const QString &name, const QString &items);

// A relative name joined to the directory of the current file.
QString includePath(const QString &currentFile, const QString &name);

// The "name=value;..." text of a "macros" attribute (line feeds removed) merged over a
// copy of the current map; the attribute's entries win.
MacroMap mergedMacros(const MacroMap &current, const QString &macrosAttribute);
