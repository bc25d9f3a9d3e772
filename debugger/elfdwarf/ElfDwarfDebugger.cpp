/*
 * Answers symbol, source line and memory access questions for a debug session from its list of
 * loaded program files. loadProgramFile puts a new file at the front, so searches by address, name
 * or line meet the newest file first. The listed files are uses of a shared cache, given back when
 * a file is unloaded or replaced. Address lookups choose a file through fileForAddress and then
 * ask its ELF or DWARF part, while the range checks combine the target's memory map with the
 * file's own contents.
 */
#include "ElfDwarfDebugger.h"

#include "DebuggerMemoryInterface.h"
#include "DebuggerTargetInterface.h"
#include "DwarfDebuggingInformationEntry.h"
#include "DwarfFile.h"
#include "ElfDwarfDebuggerDwarfExpressionEvaluator.h"
#include "ElfDwarfDebuggerHelpers.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfDwarfObjectFileInterface.h"
#include "ElfFile.h"
#include "base/loadfile/MemorySegmentList.h"
#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"
#include "debugger/frontend/HalvaneDebuggerHelperFunctions.h"
#include "base/xml/XMLDocument.h"
#include "settings/ObjectFileInformation.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Fill byte for display positions that could not be read. The caller cannot tell it from a memory
// byte that really holds this value.
const unsigned char unreadable = 0xFE;

DebuggerMemoryInterface *debugMemory(DebuggerTargetInterface *target)
{
    return target ? target->debugMemoryInterface() : nullptr;
}

} // namespace

ElfDwarfDebugger::ElfDwarfDebugger(SymbolicDebuggerInterfaceHelpers *debuggerHelpers,
                                   ElfDwarfDebuggerHelpers *projectHelpers, ElfDwarfFiles *files,
                                   DebuggerTargetInterface *target, bool globalSymbolsAsFunctions)
    // The target-connected window's helper object is also its debug I/O service.
    : HalvaneDebugger(debuggerHelpers, dynamic_cast<HalvaneDebuggerHelperFunctions *>(debuggerHelpers)),
      target(target), files(files), globalSymbolsAsFunctions(globalSymbolsAsFunctions),
      projectHelpers(projectHelpers)
{
    // The document passes into this object's ownership and is deleted with it. Without project
    // helpers there is none, and typeInterpretation returns null.
    if (projectHelpers)
        typeInterpretationDocument.reset(projectHelpers->typeInterpretationDocument());
}

ElfDwarfDebugger::~ElfDwarfDebugger() = default;

// An empty name selects the newest file. A name that matches no loaded file gives null, not a
// default.
ElfDwarfFile *ElfDwarfDebugger::fileForPath(const QString &name) const
{
    if (name.isEmpty())
        return firstProgramFile();
    const Path wanted(name);
    for (ElfDwarfFile *file : programFiles)
        if (file->path == wanted)
            return file;
    return nullptr;
}

// A file whose program segments hold the address is preferred. If exactly one file is loaded, it
// is returned for addresses outside its segments too, so a caller that needs a real hit must ask
// findProgram again, as setDisassemblyRange does. With two files loaded, such an address gives
// null.
ElfDwarfFile *ElfDwarfDebugger::fileForAddress(uint64_t address) const
{
    for (ElfDwarfFile *file : programFiles)
        if (file->elf->findProgram(address))
            return file;
    return programFiles.size() == 1 ? programFiles.front() : nullptr;
}

ElfDwarfFile *ElfDwarfDebugger::firstProgramFile() const
{
    return programFiles.empty() ? nullptr : programFiles.front();
}

// The newest file that has the symbol wins and hides the same name in older ones. The file
// argument is written only on success.
ElfSymbol *ElfDwarfDebugger::findSymbol(const QString &programFile, const QString &symbol, ElfDwarfFile *&file) const
{
    for (ElfDwarfFile *candidate : programFiles) {
        if (!programFile.isEmpty() && !(candidate->path == Path(programFile)))
            continue;
        if (ElfSymbol *found = candidate->elf->findSymbol(symbol)) {
            file = candidate;
            return found;
        }
    }
    return nullptr;
}

// A successful open takes one use of the cache, so each way out after it either keeps the file in
// programFiles or releases it again.
void ElfDwarfDebugger::loadProgramFile(const Path &path, uint64_t loadOffset)
{
    ElfDwarfDebuggerHelpers *h = projectHelpers;
    ElfDwarfFile *file = files->open(path, true, loadOffset, h && h->ignoreAddressRanges(),
                                     h && h->ignoreCallFrames(), h && h->loadSections(),
                                     h ? h->loadOffsetLimit(path, loadOffset) : 0);
    if (!file)
        return;
    if (!isCompatibleMachine(file->elf->e_machine)) {
        if (target)
            target->outputError(QStringLiteral("Elf file not compatible with debugger"));
        files->release(file);
        return;
    }
    // The cache can return the very object that is already listed. The extra use is given back,
    // and the list order and the evaluator stay as they were.
    if (std::find(programFiles.begin(), programFiles.end(), file) != programFiles.end()) {
        files->release(file);
        return;
    }
    // A different object with the same path takes the place of the listed one, which keeps a
    // single file per path in the list.
    auto previous = std::find_if(programFiles.begin(), programFiles.end(),
                                 [&](const ElfDwarfFile *f) { return f->path == path; });
    if (previous != programFiles.end()) {
        files->release(*previous);
        programFiles.erase(previous);
    }
    programFiles.push_front(file);
    // The evaluator holds plain pointers into a file's ELF and DWARF parts, so it is moved to the
    // new file here and does not go on using those of a replaced one.
    if (evaluator)
        evaluator->setProgramFile(file);
    setUpDebugIO(file->elf.get());
}

void ElfDwarfDebugger::unloadProgramFile(const Path &path)
{
    if (path.isEmpty()) {
        for (ElfDwarfFile *file : programFiles)
            files->release(file);
        programFiles.clear();
    } else {
        auto at = std::find_if(programFiles.begin(), programFiles.end(),
                               [&](const ElfDwarfFile *f) { return f->path == path; });
        if (at != programFiles.end()) {
            files->release(*at);
            programFiles.erase(at);
        }
    }
    // The evaluator loses its file whichever one was unloaded. setFrame gives it a file again from
    // the next selected frame that has one.
    if (evaluator)
        evaluator->setProgramFile(nullptr);
}

// A range is restricted only if the project asks for checking, the target has a memory map with
// entries that does not cover the range, and the program file does not contain it either. Without
// a target memory interface, or with length 0, nothing is restricted.
bool ElfDwarfDebugger::isRestrictedRange(uint64_t address, uint32_t length)
{
    if (!projectHelpers || !projectHelpers->restrictMemoryAccess() || length == 0)
        return false;
    if (DebuggerMemoryInterface *memory = debugMemory(target)) {
        const MemorySegmentList &map = memory->memoryMap();
        // The end is inclusive: 4 bytes at 0x1000 are tested as 0x1000 to 0x1003. Length 0 has to
        // be sorted out before this, or the end would lie below the start.
        if (map.count() == 0 || map.coversRange(address, address + length - 1))
            return false;
    } else {
        return false;
    }
    const ElfDwarfFile *file = fileForAddress(address);
    return !(file && file->elf->containsRange(address, int32_t(length)));
}

// Address 0 is refused even where the map has memory. Elsewhere a whole range of addressSize()
// bytes must be allowed, so an address one byte before the end of the map does not pass on the map
// alone.
bool ElfDwarfDebugger::isValidAddress(uint64_t address)
{
    return address != 0 && !isRestrictedRange(address, addressSize());
}

void ElfDwarfDebugger::readMemoryForDisplay(uint64_t address, uint32_t length, unsigned char *buffer)
{
    uint32_t done = 0;
    // Marks the restricted bytes at the front until the first one that may be read. If the map
    // begins at 0x1000 and the file holds nothing below it, 8 bytes at 0xFFE start with two fill
    // bytes. The test of the whole range first spares the single-byte tests when nothing is
    // restricted.
    if (isRestrictedRange(address, length))
        while (done < length && isRestrictedRange(address + done, 1))
            buffer[done++] = unreadable;
    DebuggerMemoryInterface *memory = debugMemory(target);
    if (done == length || !memory)
        return;
    // A page size of 0 or below would never make progress.
    const int32_t pageSize = memoryUploadPageSize();
    const uint64_t page = pageSize > 0 ? uint64_t(pageSize) : 1024;
    // Pieces are read into scratch space and copied only after success, so a read that fails
    // halfway leaves no partial data in the display buffer.
    std::vector<unsigned char> scratch(page);
    try {
        while (done < length) {
            const uint64_t at = address + done;
            // Pieces end at page boundaries, so no request crosses one. With 1024-byte pages, 100
            // bytes at 0x7F0 are read as 16 bytes and then 84.
            const uint32_t piece = uint32_t(std::min<uint64_t>(length - done, page - at % page));
            if (memory->readMemory(at, piece, scratch.data()))
                std::memcpy(buffer + done, scratch.data(), piece);
            done += piece;
        }
    } catch (...) {
        // done counts only finished pieces, so what was read before the exception stays and the
        // rest is marked.
        std::memset(buffer + done, unreadable, length - done);
    }
}

void ElfDwarfDebugger::setDisassemblyRange(uint64_t address)
{
    uint64_t start = disassemblyRangeStart(address, 256);
    uint64_t end = disassemblyRangeEnd(address, 256);
    // findProgram is asked again because fileForAddress may return a sole loaded file that does
    // not hold the address. The symbol is looked up at the window's start, not at the address, and
    // moves the start only when it begins later.
    if (const ElfDwarfFile *file = fileForAddress(address))
        if (file->elf->findProgram(address))
            if (const ElfSymbol *symbol = file->elf->findSymbolByAddress(start, true, false))
                if (symbol->address() > start)
                    start = symbol->address();
    if (DebuggerMemoryInterface *memory = debugMemory(target))
        if (const MemorySegment *segment = memory->memoryMap().find(address)) {
            // Limits the window to the memory segment around the address, so that disassembly does
            // not run into a neighbouring range.
            start = std::max(start, segment->start());
            end = std::min(end, segment->end());
        }
    rangeStart = start;
    rangeEnd = end;
}

bool ElfDwarfDebugger::functionSymbolAt(uint64_t address, QString &name, uint64_t &start)
{
    // ~0 is the mark for no address that sourceLineToAddresses returns. It must be refused here,
    // because with one loaded file fileForAddress would still return that file.
    if (address == ~uint64_t(0))
        return false;
    const ElfDwarfFile *file = fileForAddress(address);
    const ElfSymbol *symbol = file ? file->elf->findSymbolByAddress(address, true, globalSymbolsAsFunctions) : nullptr;
    if (!symbol)
        return false;
    name = symbol->name;
    start = symbol->address();
    // The symbol order puts a global before a weak alias; of names of equal standing at one place
    // the one the debug information gives the function is taken.
    std::vector<ElfSymbol *> here;
    DwarfDebuggingInformationEntry *function = file->dwarf ? file->dwarf->entryAtAddress(start) : nullptr;
    // Binding and type must equal those of the symbol already chosen, so a weak alias cannot
    // displace a global here. Without a debug entry, or with no matching name, the first choice
    // stands.
    if (function && file->elf->symbolsAt(start, nullptr, here) && here.size() > 1)
        for (const ElfSymbol *other : here)
            if (other->binding() == symbol->binding() && other->type() == symbol->type() &&
                (other->name == function->name() || other->name == function->functionName())) {
                name = other->name;
                break;
            }
    return true;
}

// Has the same contract as functionSymbolAt, for data: the outputs are written only when an object
// symbol is found.
bool ElfDwarfDebugger::objectSymbolAt(uint64_t address, QString &name, uint64_t &start)
{
    if (address == ~uint64_t(0))
        return false;
    const ElfDwarfFile *file = fileForAddress(address);
    const ElfSymbol *symbol = file ? file->elf->findObjectSymbol(address, false) : nullptr;
    if (!symbol)
        return false;
    name = symbol->name;
    start = symbol->address();
    return true;
}

bool ElfDwarfDebugger::symbolNameAt(uint64_t address, QString &name)
{
    // functionSymbolAt also succeeds inside a function, so its name goes to a local first. For a
    // function at 0x800, the address 0x804 gives false and leaves the caller's name alone.
    QString found;
    uint64_t start = 0;
    if (!functionSymbolAt(address, found, start) || start != address)
        return false;
    name = found;
    return true;
}

// Takes the bytes from the program file, not from the target, so the result is the code as it was
// linked, whatever the target's memory holds now.
bool ElfDwarfDebugger::readProgramInstruction(uint64_t address, bool thumb, uint32_t &value)
{
    const ElfDwarfFile *file = fileForAddress(address);
    if (!file)
        return false;
    // A Thumb read returns one halfword, so a 32-bit Thumb instruction takes two calls.
    const uint32_t size = thumb ? 2 : 4;
    const uint8_t *bytes = file->elf->peekBytes(address, size, true, nullptr, 0, true);
    if (!bytes)
        return false;
    value = uint32_t(Endian::unpackNumber(bytes, 0, int(size), file->elf->byteOrder()));
    return true;
}

QStringList ElfDwarfDebugger::symbolNames(const QString &programFile, bool functionsOnly)
{
    std::vector<ElfDwarfFile *> chosen;
    if (!programFile.isEmpty()) {
        if (ElfDwarfFile *file = fileForPath(programFile))
            chosen.push_back(file);
    } else {
        chosen.assign(programFiles.begin(), programFiles.end());
    }
    QStringList names;
    // Names are not merged: a symbol present in two files is listed twice.
    for (const ElfDwarfFile *file : chosen)
        for (const ElfSymbol *symbol : file->elf->symbolsByName)
            if (!functionsOnly || symbol->type() == STT_FUNC)
                names << symbol->name;
    return names;
}

QStringList ElfDwarfDebugger::programFileNames()
{
    QStringList names;
    // Prepending reverses the newest-first list, so the names come out in the order of loading.
    for (const ElfDwarfFile *file : programFiles)
        names.prepend(file->path.toString());
    return names;
}

QStringList ElfDwarfDebugger::sourceFileNames()
{
    QStringList names;
    for (const ElfDwarfFile *file : programFiles)
        for (const SourceAddressMap::FileEntry *entry : file->dwarf->sourceAddressMap.fileList())
            names << entry->path.toString();
    return names;
}

// Returns at most one name, that of the newest program file whose line information knows the
// source.
QStringList ElfDwarfDebugger::programFilesForSource(const Path &source)
{
    for (const ElfDwarfFile *file : programFiles)
        if (file->dwarf->sourceAddressMap.findFile(source))
            return QStringList{file->path.toString()};
    return QStringList();
}

void ElfDwarfDebugger::sourceLinesWithCode(const QString &programFile, const QString &sourceFile,
                                           std::vector<int32_t> &lines)
{
    const ElfDwarfFile *file = nullptr;
    if (!programFile.isEmpty()) {
        file = fileForPath(programFile);
    } else {
        for (const ElfDwarfFile *candidate : programFiles) {
            const auto &entries = candidate->dwarf->sourceAddressMap.fileList();
            if (std::any_of(entries.begin(), entries.end(),
                            [&](const SourceAddressMap::FileEntry *e) { return e->path.toString() == sourceFile; })) {
                file = candidate;
                break;
            }
        }
    }
    const SourceAddressMap::FileEntry *entry = file ? file->dwarf->sourceAddressMap.findFile(Path(sourceFile)) : nullptr;
    if (!entry)
        return;
    for (const SourceAddressMap::Row *row : entry->rows)
        if (row->line != -1 && (lines.empty() || lines.back() != row->line))
            lines.push_back(row->line);
}

bool ElfDwarfDebugger::sourceLineAddresses(const QString &programFile, const Path &source, int32_t line,
                                           std::vector<uint64_t> &addresses) const
{
    // The first file with an answer ends the search, so addresses from different program files are
    // not mixed.
    for (const ElfDwarfFile *file : programFiles) {
        if (!programFile.isEmpty() && !(file->path == Path(programFile)))
            continue;
        if (file->dwarf->sourceAddressMap.lineAddresses(source, line, addresses))
            return true;
        // A line whose statements all begin where other lines begin too (an inlined call's first
        // line) has its rows only there, as gdb finds them.
        if (file->dwarf->addressLines.statementAddresses(source, line, addresses))
            return true;
    }
    return false;
}

bool ElfDwarfDebugger::lowestSourceLineAddress(const QString &programFile, const Path &source, int32_t line,
                                               uint64_t &address) const
{
    std::vector<uint64_t> addresses;
    if (!sourceLineAddresses(programFile, source, line, addresses))
        return false;
    // min_element on an empty list would return its end, which must not be dereferenced. A true
    // result from sourceLineAddresses therefore has to mean at least one address.
    address = *std::min_element(addresses.begin(), addresses.end());
    return true;
}

uint64_t ElfDwarfDebugger::sourceLineToAddresses(const QString &programFile, const Path &source, int32_t line)
{
    // A failed lookup leaves the address untouched, so this preset value is what callers get for a
    // line without code; setContext of the evaluator tests for it.
    uint64_t address = ~uint64_t(0);
    lowestSourceLineAddress(programFile, source, line, address);
    return address;
}

void ElfDwarfDebugger::codeSegments(MemorySegmentList &segments)
{
    // Goes from the oldest file to the newest, so the segments of the newest are added last.
    for (auto at = programFiles.rbegin(); at != programFiles.rend(); ++at) {
        ElfDwarfObjectFileInterface sections(*at);
        std::vector<SectionInformation *> list;
        sections.sectionUsage(list);
        // Segment ends are inclusive: a section of 0x100 bytes at 0x8000 becomes 0x8000 to 0x80FF.
        // The size test keeps out empty sections, whose end would fall below their start.
        for (const SectionInformation *section : list)
            if (section->used() == 0 && section->size() > 0)
                segments.add(section->start(), section->start() + uint64_t(section->size()) - 1, 0, true);
    }
}

// This getter and those after it fall back to fixed answers without project helpers. A project's
// page size is passed on as it is, which is why readMemoryForDisplay tests for a positive value.
int32_t ElfDwarfDebugger::memoryUploadPageSize()
{
    return projectHelpers ? projectHelpers->memoryUploadPageSize() : 1024;
}

QString ElfDwarfDebugger::reservedMemberName()
{
    return projectHelpers ? projectHelpers->reservedMemberName() : QStringLiteral("reserved");
}

QString ElfDwarfDebugger::stackPointerStart()
{
    return projectHelpers ? projectHelpers->stackPointerStart() : QString();
}

QString ElfDwarfDebugger::rttSettings(int32_t &channel)
{
    if (projectHelpers)
        return projectHelpers->rttSettings(channel);
    // The channel is an output as well, so it is set on this way too: -1 goes with the empty text.
    channel = -1;
    return QString();
}

// Without helpers the text comes back unchanged, so an expression is still parsed with its names
// as typed.
QString ElfDwarfDebugger::expandMacros(const QString &text, const MacroMap &localMacros)
{
    return projectHelpers ? projectHelpers->expandMacros(text, localMacros) : text;
}
