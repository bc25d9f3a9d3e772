/*
 * Looks for a module's symbol file under each root folder in turn and can load its text. The
 * overload with symbolData calls the one that only finds the path and then reads that file. The
 * existence test is virtual, so a derived class can run the same search over something other than
 * the file system. Misses are written to clog, which a running report collects as its log.
 */
#include "SimpleSymbolSupplier.h"

#include "SymbolArchive.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

SimpleSymbolSupplier::SimpleSymbolSupplier(const std::vector<std::string> &paths) : paths(paths) {}

SimpleSymbolSupplier::~SimpleSymbolSupplier() = default;

// stat follows symbolic links, so a link to a regular file counts, while a folder or a device of
// that name does not.
bool SimpleSymbolSupplier::fileExists(const std::string &path) const
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

SimpleSymbolSupplier::SymbolResult SimpleSymbolSupplier::GetSymbolFile(const CodeModule *module, const SystemInfo *,
                                                                       std::string *symbolFile)
{
    // Cleared first, so the path is empty whenever the result is NOT_FOUND.
    symbolFile->clear();
    if (!module)
        return NOT_FOUND;
    if (module->debugFile.empty()) {
        std::clog << "Can't construct symbol file path without debug_file (code_file = " << baseName(module->codeFile)
                  << ")\n";
        return NOT_FOUND;
    }
    if (module->debugIdentifier.empty()) {
        std::clog << "Can't construct symbol file path without debug_identifier (code_file = "
                  << baseName(module->codeFile) << ", debug_file = " << module->debugFile << ")\n";
        return NOT_FOUND;
    }
    const std::string member = SymbolArchive::memberName(QString::fromStdString(module->debugFile),
                                                         QString::fromStdString(module->debugIdentifier))
                                   .toStdString();
    // The first root that has the file wins. Root "/syms", debug file "libfoo.so" and identifier
    // "AB1" give "/syms/libfoo.so/AB1/libfoo.so.sym".
    for (const std::string &root : paths) {
        const std::string candidate = root + "/" + member;
        if (fileExists(candidate)) {
            *symbolFile = candidate;
            return FOUND;
        }
        std::clog << "No symbol file at " << candidate << "\n";
    }
    return NOT_FOUND;
}

SimpleSymbolSupplier::SymbolResult SimpleSymbolSupplier::GetSymbolFile(const CodeModule *module,
                                                                       const SystemInfo *system,
                                                                       std::string *symbolFile,
                                                                       std::string *symbolData)
{
    symbolData->clear();
    const SymbolResult result = GetSymbolFile(module, system, symbolFile);
    if (result != FOUND)
        return result;
    // Binary mode keeps the bytes as they are in the file.
    std::ifstream in(*symbolFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    *symbolData = text.str();
    return FOUND;
}
