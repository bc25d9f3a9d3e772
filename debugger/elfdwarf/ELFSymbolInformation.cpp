/*
 * Fills one entry of a symbol list from debug information on demand. The constructor stores what
 * the symbol reader passed, and the first query for file, line, type or stack usage runs
 * loadDetails, which replaces those values where the debug information has an answer. The query
 * methods are const, so they cast constness away to fill the cache. Flags keep a lookup from being
 * repeated, even after it found nothing.
 */
#include "ELFSymbolInformation.h"

#include "DwarfFile.h"
#include "DwarfGlobalLookup.h"
#include "DwarfProgramTypeTexts.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"

ELFSymbolInformation::ELFSymbolInformation(ElfDwarfFile *file, ElfSymbol *symbol, int kind, const QString &name,
                                           uint64_t start, uint32_t size, const QString &typeText,
                                           const QString &section, const QString &sourceFile, int line, bool isLocal,
                                           Storage storage)
    : SymbolInformation(kind, name, start, size, typeText, section, sourceFile, line, isLocal ? 1 : 0, -1),
      file(file), elfSymbol(symbol), storage(storage)
{
}

void ELFSymbolInformation::loadDetails()
{
    if (detailsLoaded)
        return;
    // Set before the lookups, so an entry without debug information or without a match is not
    // searched again and keeps the values given to the constructor.
    detailsLoaded = true;
    DwarfFile *dwarf = elfSymbol ? file->dwarf.get() : nullptr;
    if (!dwarf)
        return;
    DwarfDebuggingInformationEntry *entry = nullptr;
    if (kindCode == DataObject) {
        DwarfGlobalLookup lookup(dwarf);
        entry = lookup.variableAt(startAddress);
        if (!entry)
            entry = lookup.findGlobalCached({nameText});
    } else if (kindCode == Function) {
        Path path;
        int32_t found = -1;
        uint64_t from, to;
        if (dwarf->sourceAddressMap.lineForRange(startAddress, startAddress, startAddress, path, found, from, to)) {
            DwarfCompilationUnit *unit = nullptr;
            // The first unit that lists the path supplies the compilation directory. Without such
            // a unit the path is stored as the line table gives it.
            for (const auto &candidate : dwarf->compileUnits)
                if (!unit && candidate->usesFile(path))
                    unit = candidate.get();
            sourceFileName = underCompilationDirectory(unit, path);
            lineNumber = found;
            // Leaving here keeps typeTextDone false, which is how typeText knows that this
            // function still needs its type looked up.
            return;
        }
        entry = dwarf->entryAtAddress(startAddress);
    }
    if (!entry)
        return;
    computeTypeText(entry);
    loadDeclaration(entry);
}

QString ELFSymbolInformation::fileName() const
{
    const_cast<ELFSymbolInformation *>(this)->loadDetails();
    return sourceFileName;
}

int ELFSymbolInformation::line() const
{
    const_cast<ELFSymbolInformation *>(this)->loadDetails();
    return lineNumber;
}

QString ELFSymbolInformation::typeText() const
{
    auto *self = const_cast<ELFSymbolInformation *>(this);
    self->loadDetails();
    // Data objects have had their type lookup in loadDetails, so only functions placed by a line
    // row, or left without an entry, come through here. The flag is set even when no entry is
    // found, and the constructor's text then stays.
    if (kindCode == Function && !typeTextDone) {
        DwarfFile *dwarf = elfSymbol ? file->dwarf.get() : nullptr;
        if (DwarfDebuggingInformationEntry *function = dwarf ? dwarf->entryAtAddress(startAddress) : nullptr)
            self->computeTypeText(function);
        self->typeTextDone = true;
    }
    return typeTextValue;
}

int ELFSymbolInformation::stackUsage()
{
    return storedStackUsage(true);
}

QString ELFSymbolInformation::stackUsageText()
{
    const int usage = storedStackUsage(false);
    // -1 means unknown and gives an empty text, while a known usage of 0 is shown as "0".
    return usage == -1 ? QString() : QString::number(usage);
}

int ELFSymbolInformation::storedStackUsage(bool compute)
{
    loadDetails();
    if (kindCode == Function && elfSymbol && !stackUsageDone) {
        // Whichever asks first decides: the text shows only a known size and computes none.
        stackBytes = int(file->stackUsage(elfSymbol, compute));
        stackUsageDone = true;
    }
    return stackBytes;
}

QString ELFSymbolInformation::formatAddress(uint64_t address) const
{
    // A file without its ELF part counts as 32-bit. The cut to uint32_t holds the text to 8
    // digits: 0x100000010 is then shown as 0x00000010.
    const bool wide = file->elf && file->elf->is64();
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(wide ? address : uint32_t(address), wide ? 16 : 8, 16, QLatin1Char('0'));
}

void ELFSymbolInformation::computeTypeText(DwarfDebuggingInformationEntry *entry)
{
    typeTextValue = DwarfProgramTypeTexts(file->dwarf.get()).typeName(entry);
    typeTextDone = true;
}

QString ELFSymbolInformation::underCompilationDirectory(DwarfCompilationUnit *unit, const Path &path) const
{
    const QString text = path.toString();
    DwarfAttributeValue compDir;
    DwarfDebuggingInformationEntry *top = unit ? unit->topEntry() : nullptr;
    // An absolute path, or a unit without a compilation directory, leaves the path unchanged;
    // otherwise src/a.c under /work becomes /work/src/a.c.
    if (!path.isRelative() || !top || !top->ownAttribute(0x1b, &compDir) || !compDir.text())
        return text;
    return QString::fromLocal8Bit(compDir.text()) + QLatin1Char('/') + text;
}

void ELFSymbolInformation::loadDeclaration(DwarfDebuggingInformationEntry *entry)
{
    DwarfAttributeValue declFile, declLine;
    // The declared file is an index into the file table of the entry's own unit, so that unit has
    // to resolve it. File and line are set independently, and a missing attribute leaves the
    // earlier value.
    if (entry->getAttribute(0x3a, &declFile))
        sourceFileName = underCompilationDirectory(entry->unit, entry->unit->filePath(uint32_t(declFile.value)));
    if (entry->getAttribute(0x3b, &declLine))
        lineNumber = int(declLine.value);
}
