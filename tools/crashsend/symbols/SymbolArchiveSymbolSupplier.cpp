/*
 * Serves symbols out of a symbol archive by reusing the base class's search. The base builds the
 * candidate paths and asks fileExists, which looks for a member instead of a file; GetSymbolFile
 * then unpacks the member found.
 */
#include "SymbolArchiveSymbolSupplier.h"

#include "SymbolArchive.h"

#include <cstring>

namespace {

// The base joins root and member name with a slash, so one in front is dropped: "/a/1/a.sym"
// becomes "a/1/a.sym".
QString memberOf(const std::string &path)
{
    return QString::fromStdString(!path.empty() && path[0] == '/' ? path.substr(1) : path);
}

} // namespace

// One root has to be passed, as the base's loop would try nothing with an empty list.
SymbolArchiveSymbolSupplier::SymbolArchiveSymbolSupplier(SymbolArchive *archive)
    : SimpleSymbolSupplier({std::string()}), archive(archive)
{
}

bool SymbolArchiveSymbolSupplier::fileExists(const std::string &path) const
{
    return archive->findFile(memberOf(path)) != nullptr;
}

SimpleSymbolSupplier::SymbolResult SymbolArchiveSymbolSupplier::GetSymbolFile(const CodeModule *module,
                                                                              const SystemInfo *system,
                                                                              std::string *symbolFile,
                                                                              std::string *symbolData)
{
    symbolData->clear();
    const SymbolResult result = SimpleSymbolSupplier::GetSymbolFile(module, system, symbolFile);
    if (result != FOUND)
        return result;
    if (const PackageArchiveFile *member = archive->findFile(memberOf(*symbolFile))) {
        // The text ends at the first zero byte, or at the member's size if it has none.
        const QByteArray bytes = archive->fileContents(member);
        *symbolData = std::string(bytes.constData(), strnlen(bytes.constData(), size_t(bytes.size())));
    }
    return FOUND;
}
