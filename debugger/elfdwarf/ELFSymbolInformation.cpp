#include "ELFSymbolInformation.h"

#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"

ELFSymbolInformation::ELFSymbolInformation(ElfDwarfFile *file, ElfSymbol *symbol, int kind, const QString &name,
                                           uint64_t start, uint32_t size, const QString &section, bool isLocal,
                                           Storage storage)
    : SymbolInformation(kind, name, start, size, QString(), section, QString(), 0, isLocal ? 1 : 0, -1),
      file(file), symbol(symbol), storage(storage)
{
}

void ELFSymbolInformation::loadDetails()
{
    if (detailsLoaded)
        return;
    detailsLoaded = true;
    if (!symbol || !file->dwarf)
        return;
    if (kindCode == DataObject) {
        loadDeclaration();
        return;
    }
    if (kindCode != Function)
        return;
    const uint64_t end = sizeInBytes ? startAddress + sizeInBytes - 1 : startAddress;
    Path path;
    int32_t found = -1;
    uint64_t from, to;
    if (file->dwarf->sourceAddressMap.lineForRange(startAddress, startAddress, end, path, found, from, to)) {
        sourceFileName = path.toString();
        lineNumber = found;
    }
}

QString ELFSymbolInformation::sourceFile() const
{
    const_cast<ELFSymbolInformation *>(this)->loadDetails();
    return sourceFileName;
}

int ELFSymbolInformation::line() const
{
    const_cast<ELFSymbolInformation *>(this)->loadDetails();
    return lineNumber;
}

int ELFSymbolInformation::stackUsage()
{
    if (kindCode != Function || !symbol)
        return -1;
    return int(file->stackUsage(symbol, true));
}

void ELFSymbolInformation::loadDeclaration()
{
    DwarfFile &dwarf = *file->dwarf;
    const DwarfNameEntry *name = dwarf.findName(dwarf.globalNames, nameText);
    DwarfCompilationUnit *unit = name ? dwarf.unitAtOffset(name->unitOffset) : nullptr;
    const DwarfDebuggingInformationEntry *entry = unit ? unit->entryAtOffset(name->entryOffset) : nullptr;
    DwarfAttributeValue declFile, declLine;
    if (!entry || !entry->getAttribute(0x3a, &declFile, false) || !entry->getAttribute(0x3b, &declLine, false))
        return;
    const Path path = unit->filePath(uint32_t(declFile.value));
    sourceFileName = path.toString();
    lineNumber = int(declLine.value);
}
