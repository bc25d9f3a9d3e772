#pragma once
// Serves the symbols of a module that another supplier has none for from the module's own file,
// where the crashed process loaded it: the C library and the others an installation does not ship,
// whose call-frame rules the stack walk needs to leave their frames. Only the very build in the
// dump is used, so that the rules and names fit the dumped code.
#include "SimpleSymbolSupplier.h"

class ModuleFileSymbolSupplier : public SimpleSymbolSupplier
{
public:
    // The first supplier is the caller's and must outlive this one.
    explicit ModuleFileSymbolSupplier(SimpleSymbolSupplier &first);

    SymbolResult GetSymbolFile(const CodeModule *module, const SystemInfo *system, std::string *symbolFile,
                               std::string *symbolData) override;

private:
    SimpleSymbolSupplier &first;
};
