#pragma once
// The one C++ name demangler of the system: "_Z" and "__Z" names through the GNU demangler,
// every other name (and one it cannot demangle) unchanged.
#include <QString>

QString demangleSymbolName(const char *name, bool withParameters);
