#pragma once
// Finds a module's text symbol file below a list of root folders, filed as the symbol archive files
// its members: debug file, identifier, then the debug file's name with ".sym".
#include <minidump/CodeModule.h>

#include <string>
#include <vector>

class SimpleSymbolSupplier
{
public:
    enum SymbolResult { NOT_FOUND, FOUND, INTERRUPT };

    explicit SimpleSymbolSupplier(const std::vector<std::string> &paths);
    virtual ~SimpleSymbolSupplier();

    // The symbol file's path; a module without debug file or identifier is not found (logged).
    virtual SymbolResult GetSymbolFile(const CodeModule *module, const SystemInfo *system, std::string *symbolFile);
    // The same, and the file's text in symbolData.
    virtual SymbolResult GetSymbolFile(const CodeModule *module, const SystemInfo *system, std::string *symbolFile,
                                       std::string *symbolData);

protected:
    virtual bool fileExists(const std::string &path) const;

private:
    std::vector<std::string> paths;
};
