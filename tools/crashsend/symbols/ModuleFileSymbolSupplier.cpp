#include "ModuleFileSymbolSupplier.h"

#include "SymbolFileWriter.h"

#include <base/core/HException.h>

#include <QFileInfo>

#include <iostream>
#include <map>

namespace {

// What was written from module files in this process, by file and identifier: writing a large
// module's symbols takes seconds, and one process may make more than one report.
std::map<std::string, std::string> &writtenSymbols()
{
    static std::map<std::string, std::string> written;
    return written;
}

} // namespace

ModuleFileSymbolSupplier::ModuleFileSymbolSupplier(SimpleSymbolSupplier &first)
    : SimpleSymbolSupplier({}), first(first)
{
}

SimpleSymbolSupplier::SymbolResult ModuleFileSymbolSupplier::GetSymbolFile(const CodeModule *module,
                                                                           const SystemInfo *system,
                                                                           std::string *symbolFile,
                                                                           std::string *symbolData)
{
    const SymbolResult result = first.GetSymbolFile(module, system, symbolFile, symbolData);
    if (result != NOT_FOUND || !module || module->codeFile.empty() || module->debugIdentifier.empty())
        return result;
    const QString path = QString::fromStdString(module->codeFile);
    const std::string key = module->codeFile + '\n' + module->debugIdentifier;
    auto written = writtenSymbols().find(key);
    if (written == writtenSymbols().end()) {
        // The path comes from the dump: only a plain file is read, never a device or a pipe.
        if (!QFileInfo(path).isFile())
            return NOT_FOUND;
        try {
            // The identifier first: another build's symbols would take far longer to write, and be wrong.
            if (symbolFileIdentifier(path).toStdString() != module->debugIdentifier) {
                std::clog << "The module file " << module->codeFile << " is another build than the dump's\n";
                return NOT_FOUND;
            }
            written = writtenSymbols().emplace(key, writeSymbolFile(path).text.toStdString()).first;
        } catch (const HException &e) {
            std::clog << "No symbols from the module file: " << e.message << "\n";
            return NOT_FOUND;
        }
    }
    *symbolData = written->second;
    *symbolFile = module->codeFile;
    std::clog << "Symbols of " << baseName(module->codeFile) << " from " << module->codeFile << "\n";
    return FOUND;
}
