/*
 * Lets the call graph be read from an ELF program: beginCallGraph starts the search for uncalled
 * functions, nextCallGraphRoot steps through its results, and callees lists one function's calls.
 * Each casts the reader anew, so a reader of another kind, or none, gives false, null or an empty
 * list.
 */
#include "CallGraphSource.h"

#include <debugger/elfdwarf/ElfDwarfObjectFileInterface.h>

namespace {

ElfDwarfObjectFileInterface *elfReader(ObjectFileInterface *reader)
{
    return dynamic_cast<ElfDwarfObjectFileInterface *>(reader);
}

} // namespace

bool CallGraphObjectFile::beginCallGraph(const QStringList &ignored)
{
    ElfDwarfObjectFileInterface *elf = elfReader(reader);
    return elf && elf->findUncalledFunctions(ignored);
}

SymbolInformation *CallGraphObjectFile::nextCallGraphRoot()
{
    ElfDwarfObjectFileInterface *elf = elfReader(reader);
    return elf ? elf->nextUncalledFunction() : nullptr;
}

std::vector<CallGraphCall> CallGraphObjectFile::callees(SymbolInformation *function, int)
{
    std::vector<CallGraphCall> calls;
    ElfDwarfObjectFileInterface *elf = elfReader(reader);
    std::vector<CallRecord> records;
    // A record without a callee is left out, since a row needs a symbol.
    if (elf && elf->callSites(function, records))
        for (const CallRecord &record : records)
            if (record.callee)
                calls.push_back({record.callee, record.line, record.file, record.address});
    return calls;
}

QString CallGraphObjectFile::callGraphError()
{
    return reader ? reader->callGraphText() : QStringLiteral("Not Implemented");
}
