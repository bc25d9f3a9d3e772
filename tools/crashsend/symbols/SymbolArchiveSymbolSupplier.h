#pragma once
// Serves the stack walker each module's symbol file straight out of the symbol archive, so that no
// symbol file is unpacked to disk. The archive belongs to the caller and must outlive the supplier.
#include "SimpleSymbolSupplier.h"

class SymbolArchive;

class SymbolArchiveSymbolSupplier : public SimpleSymbolSupplier
{
public:
    explicit SymbolArchiveSymbolSupplier(SymbolArchive *archive);

    using SimpleSymbolSupplier::GetSymbolFile;
    SymbolResult GetSymbolFile(const CodeModule *module, const SystemInfo *system, std::string *symbolFile,
                               std::string *symbolData) override;

protected:
    bool fileExists(const std::string &path) const override;

private:
    SymbolArchive *archive;
};
