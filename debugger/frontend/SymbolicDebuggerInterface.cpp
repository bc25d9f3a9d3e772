/*
 * Keeps the state a debugger front end shows: disassembly listings, a snapshot of code bytes,
 * register groups and the breakpoints used at startup. Listings belong to a current range,
 * rangeStart to rangeEnd; it is selected by address, widened by scrolling, and looked up in a
 * cache of blocks before anything is decoded. Register groups are loaded once on first use through
 * windowCallbacks and keep pointers into the loaded documents. The groups must therefore be
 * dropped before the documents are released, as clearFrontEndState does.
 */
#include "SymbolicDebuggerInterface.h"
#include "HalvaneDebugger.h"

#include <base/memmap/ChildElements.h>
#include <base/memmap/MemoryMap.h>
#include <base/memmap/RegisterGroupTable.h>
#include <base/memmap/SymbolicDebuggerInterfaceHelpers.h>
#include <base/xml/XMLElement.h>
#include <debugger/breakpoints/DebuggerBreakpoint.h>

#include <algorithm>
#include <cstring>

SymbolicDebuggerInterface::~SymbolicDebuggerInterface() = default;

bool SymbolicDebuggerInterface::filesUsingSource(const Path &source, QStringList &names)
{
    names = programFilesForSource(source);
    return !names.isEmpty();
}

// Needed when code in the target may have changed: cached listings and bytes would otherwise be
// reused. The selected range is kept, so the next request decodes the same place again.
void SymbolicDebuggerInterface::clearDisassemblyCache()
{
    disassemblyCache.clear();
    codeCache.clear();
    codeCache.shrink_to_fit();
    codeCacheStart = 0;
}

// The end is exclusive. New blocks are put at the front, so where blocks overlap, the most recent
// one is found.
SymbolicDebuggerInterface::DisassemblyBlock *SymbolicDebuggerInterface::findBlockContaining(uint64_t address) const
{
    for (const auto &record : disassemblyCache)
        if (record->start <= address && address < record->end)
            return record.get();
    return nullptr;
}

// Matches both ends exactly, so a range widened by scrolling does not find its earlier, shorter
// listing.
SymbolicDebuggerInterface::DisassemblyBlock *SymbolicDebuggerInterface::findBlock(uint64_t start, uint64_t end) const
{
    for (const auto &record : disassemblyCache)
        if (record->start == start && record->end == end)
            return record.get();
    return nullptr;
}

void SymbolicDebuggerInterface::selectDisassemblyRange(uint64_t address)
{
    // Takes over the whole range of a cached block, so the listing around the address can be shown
    // without decoding it again.
    if (const DisassemblyBlock *record = findBlockContaining(address)) {
        rangeStart = record->start;
        rangeEnd = record->end;
        return;
    }
    setDisassemblyRange(address);
}

// Gives the 1-based line in the listing, or -1. An address outside the cached blocks also changes
// the selected range, after which the cache is searched once more.
int SymbolicDebuggerInterface::addressToLine(uint64_t address)
{
    const DisassemblyBlock *record = findBlockContaining(address);
    if (!record) {
        selectDisassemblyRange(address);
        record = findBlockContaining(address);
    }
    int line = -1;
    return record && record->lineMap.lookupAddress(address, &line) ? line : -1;
}

// Looks only at the block of the current range and never disassembles. Source and label lines have
// no entry in the line map, so they give -1 like an unknown line.
int64_t SymbolicDebuggerInterface::lineToAddress(int line) const
{
    const DisassemblyBlock *record = findBlock(rangeStart, rangeEnd);
    uint64_t address = 0;
    int byteCount = 0;
    return record && record->lineMap.lookupLine(line, &address, &byteCount) ? int64_t(address) : -1;
}

// With 0x40 bytes held from 0x100, a request for 0x20 bytes at 0x120 ends at 0x140 and is covered,
// while 0x21 bytes are not. An empty snapshot covers nothing, not even a request of size 0.
bool SymbolicDebuggerInterface::snapshotCovers(uint64_t address, uint32_t size) const
{
    return !codeCache.empty() && codeCacheStart <= address && codeCacheStart + codeCache.size() >= address + size;
}

void SymbolicDebuggerInterface::loadSnapshot(uint64_t address, uint32_t size)
{
    if (snapshotCovers(address, size))
        return;
    // Sized before the read, which fills the buffer in place.
    codeCache.assign(size, 0);
    codeCacheStart = address;
    if (size)
        readMemoryForDisplay(address, size, codeCache.data());
}

void SymbolicDebuggerInterface::storeSnapshot(uint64_t address, uint32_t size, const uint8_t *bytes)
{
    // Bytes already held win over the new ones, so fresh contents for a covered range are taken
    // only after clearDisassemblyCache.
    if (snapshotCovers(address, size))
        return;
    codeCache.assign(bytes, bytes + size);
    codeCacheStart = address;
}

// Moves one end and leaves the other, so the range grows rather than slides. The next
// disassemblyLines call looks for a block with the new bounds.
void SymbolicDebuggerInterface::scrollDisassembly(bool up)
{
    if (up)
        rangeStart = disassemblyRangeStart(rangeStart, 256);
    else
        rangeEnd = disassemblyRangeEnd(rangeEnd, 256);
}

namespace {
void clearFirstFlag(DebuggerBreakpoint *breakpoint)
{
    // Null is allowed, as the setters are also the way to remove a startup breakpoint.
    if (breakpoint)
        breakpoint->primaryFlag = false;
}
} // namespace

void SymbolicDebuggerInterface::setStartupCompletionBreakpoint(DebuggerBreakpoint *breakpoint)
{
    startupCompletionBreakpoint = breakpoint;
    clearFirstFlag(breakpoint);
}

void SymbolicDebuggerInterface::setInitialBreakpoint(DebuggerBreakpoint *breakpoint)
{
    initialBreakpoint = breakpoint;
    clearFirstFlag(breakpoint);
}

// Handles the one-time breakpoints at a stop. True means the stop was caused by the startup
// completion breakpoint alone and that this was not the initial breakpoint too. If both were hit
// as separate breakpoints, both are deleted and the result is false.
bool SymbolicDebuggerInterface::checkStartupBreakpoints()
{
    const std::set<DebuggerBreakpoint *> hit = stopBreakpoints();
    bool startupOnly = false;
    if (startupCompletionBreakpoint) {
        if (hit.empty())
            return false;
        DebuggerBreakpoint *completion = startupCompletionBreakpoint;
        if (hit.count(completion)) {
            // The member is cleared before the deletion, so it does not point to a deleted
            // breakpoint while deleteBreakpoint and startupCompleted run.
            startupCompletionBreakpoint = nullptr;
            // One breakpoint can serve both purposes. Forgetting it here keeps the block below
            // from deleting it a second time, and the stop still counts as a real one.
            if (initialBreakpoint == completion)
                initialBreakpoint = nullptr;
            else
                startupOnly = hit.size() == 1;
            deleteBreakpoint(completion);
            startupCompleted();
        }
    }
    // Tested after startup completion has been handled, so it sees an initial breakpoint that was
    // cleared above. The set holds pointers, and the lookup compares them without touching the
    // breakpoints.
    if (initialBreakpoint && hit.count(initialBreakpoint)) {
        DebuggerBreakpoint *initial = initialBreakpoint;
        initialBreakpoint = nullptr;
        deleteBreakpoint(initial);
    }
    return startupOnly;
}

namespace {
// The match is exact and case-sensitive; a missing attribute counts as no.
bool attributeIsYes(const XMLElement *element, const char *name)
{
    const char *value = element->attribute(name);
    return value && std::strcmp(value, "Yes") == 0;
}

QString nameOf(const XMLElement *element)
{
    const char *name = element->attribute("name");
    return name ? QString::fromUtf8(name) : QString();
}

// Calls the given load method of the helpers. An error text is shown only if no document came
// back; without helpers the result is null and nothing is shown.
template <typename Document, typename Load> Document *loadShowingError(SymbolicDebuggerInterfaceHelpers *helpers, Load load)
{
    if (!helpers)
        return nullptr;
    QString error;
    Document *document = (helpers->*load)(error);
    if (!document && !error.isEmpty())
        helpers->displayError(error);
    return document;
}
} // namespace

// Names come in document order, each once. The list is built on the first call and kept until
// clearFrontEndState.
QStringList SymbolicDebuggerInterface::cpuRegisterGroupNames()
{
    if (cpuRegisterGroupsLoaded)
        return cpuRegisterGroupNameList;
    // Set before loading, so a failed load is not repeated, with its error message, on each call.
    cpuRegisterGroupsLoaded = true;
    cpuRegisterDocument = loadShowingError<XMLDocument>(windowCallbacks, &SymbolicDebuggerInterfaceHelpers::loadCPURegisters);
    if (!cpuRegisterDocument || !cpuRegisterDocument->root)
        return cpuRegisterGroupNameList;
    forEachChildElement<const XMLElement>(cpuRegisterDocument->root, [&](const XMLElement *element) {
        // The helpers cannot be null here, because the document could only be loaded through them.
        if (!windowCallbacks->acceptsRegisterGroup(element))
            return;
        const QString name = nameOf(element);
        // The first accepted element of a name defines the group; later ones with that name are
        // ignored.
        if (!cpuRegisterGroups.count(name)) {
            auto group = std::make_unique<CpuRegisterGroup>();
            // Points into the loaded document and is used later, when the registers are first
            // asked for.
            group->element = element;
            group->visibleByDefault = attributeIsYes(element, "default_visible");
            group->openByDefault = attributeIsYes(element, "default_open");
            cpuRegisterGroups.emplace(name, std::move(group));
        }
        if (!cpuRegisterGroupNameList.contains(name))
            cpuRegisterGroupNameList << name;
    });
    return cpuRegisterGroupNameList;
}

// Descends through the root, memory segments and processors and collects the register groups below
// them; other kinds end the descent. A register group's own children are not visited here.
void SymbolicDebuggerInterface::addMemoryMapRegisterGroups(const MemoryMapElement *element)
{
    switch (element->kind) {
    case MemoryMapElement::Root:
    case MemoryMapElement::MemorySegment:
    case MemoryMapElement::Processor:
        forEachChildElement<const MemoryMapElement>(
            element, [this](const MemoryMapElement *child) { addMemoryMapRegisterGroups(child); });
        return;
    case MemoryMapElement::RegisterGroup:
        break;
    default:
        return;
    }
    const QString name = nameOf(element);
    auto found = memoryMapRegisterGroups.find(name);
    if (found != memoryMapRegisterGroups.end()) {
        // Unlike CPU groups, memory map groups of the same name are merged. The start address and
        // the default flags stay those of the first element.
        found->second->elements.push_back(element);
        return;
    }
    auto group = std::make_unique<MemoryMapRegisterGroup>();
    group->start = element->start();
    group->elements.push_back(element);
    group->visibleByDefault = attributeIsYes(element, "default_visible");
    group->openByDefault = attributeIsYes(element, "default_open");
    memoryMapRegisterGroups.emplace(name, std::move(group));
    if (!memoryMapGroupNameList.contains(name))
        memoryMapGroupNameList << name;
}

QStringList SymbolicDebuggerInterface::memoryMapRegisterGroupNames()
{
    if (memoryMapGroupsLoaded)
        return memoryMapGroupNameList;
    // As with the CPU groups, the flag goes first, so a load that fails is tried only once.
    memoryMapGroupsLoaded = true;
    memoryMapDocument = loadShowingError<MemoryMap>(windowCallbacks, &SymbolicDebuggerInterfaceHelpers::loadMemoryMap);
    if (MemoryMapElement *root = memoryMapDocument ? memoryMapDocument->rootElement() : nullptr)
        addMemoryMapRegisterGroups(root);
    return memoryMapGroupNameList;
}

// Covers CPU register groups only; an unknown name gives false for both.
void SymbolicDebuggerInterface::registerGroupDefaults(const QString &name, bool &visible, bool &open)
{
    cpuRegisterGroupNames();
    auto found = cpuRegisterGroups.find(name);
    visible = found != cpuRegisterGroups.end() && found->second->visibleByDefault;
    open = found != cpuRegisterGroups.end() && found->second->openByDefault;
}

// The group's registers, built from its elements the first time; null for a name the table lacks.
template <typename Table, typename Build>
const DebuggerRegisterList *registersBuiltOnce(const Table &table, const QString &name, Build build)
{
    auto found = table.find(name);
    if (found == table.end())
        return nullptr;
    // The table is const, but that does not extend to what its unique_ptr entries point to, so the
    // registers can be stored in the group here.
    auto &group = *found->second;
    // A build that returns null is not remembered and runs again on the next call.
    if (!group.registers)
        group.registers = build(group);
    return group.registers.get();
}

const DebuggerRegisterList *SymbolicDebuggerInterface::registerGroup(const QString &name)
{
    // Makes sure the table is filled; without this call a first lookup would find no group.
    cpuRegisterGroupNames();
    return registersBuiltOnce(cpuRegisterGroups, name, [this](const CpuRegisterGroup &group) {
        return RegisterGroupTable::groupElementRegisters(windowCallbacks, group.element,
                                                         [this](const QString &core) { return registerNumber(core); });
    });
}

const DebuggerRegisterList *SymbolicDebuggerInterface::memoryMapRegisterGroup(const QString &name)
{
    memoryMapRegisterGroupNames();
    return registersBuiltOnce(memoryMapRegisterGroups, name, [this](const MemoryMapRegisterGroup &group) {
        return RegisterGroupTable::memoryMapGroupRegisters(group.elements,
                                                           [this](const QString &core) { return registerNumber(core); });
    });
}

// Looks in the memory map groups only. Bit 0 of the information is visible by default and bit 1
// open by default, so a group with both gives 3. For an unknown name the result is null and the
// information is left as it was.
const DebuggerRegisterList *SymbolicDebuggerInterface::groupRegisters(const QString &name, uint32_t &information)
{
    const DebuggerRegisterList *registers = memoryMapRegisterGroup(name);
    if (registers) {
        // The lookup cannot fail, as registers were just found under this name.
        const MemoryMapRegisterGroup &group = *memoryMapRegisterGroups.at(name);
        information = (group.visibleByDefault ? 1u : 0u) | (group.openByDefault ? 2u : 0u);
    }
    return registers;
}

// Returns to the state before the first load. Resetting the loaded flags lets the next request
// fetch both documents again.
void SymbolicDebuggerInterface::clearFrontEndState()
{
    // Groups go before the document is released, since their elements point into it.
    cpuRegisterGroups.clear();
    cpuRegisterGroupNameList.clear();
    if (cpuRegisterDocument && windowCallbacks)
        windowCallbacks->releaseCPURegisters(cpuRegisterDocument);
    cpuRegisterDocument = nullptr;
    cpuRegisterGroupsLoaded = false;
    memoryMapRegisterGroups.clear();
    memoryMapGroupNameList.clear();
    if (memoryMapDocument && windowCallbacks)
        windowCallbacks->releaseMemoryMap(memoryMapDocument);
    memoryMapDocument = nullptr;
    memoryMapGroupsLoaded = false;
    startupCompletionBreakpoint = nullptr;
    clearDisassemblyCache();
}

namespace {

// The source lines a listing has shown so far: which file, the last line shown, the next line to
// show and the instructions listed since a source line.
class ListingSource
{
public:
    // The helpers are not checked for null in this class; disassemble calls show only when they
    // exist.
    explicit ListingSource(const SymbolicDebuggerInterfaceHelpers *helpers) : helpers(helpers) {}

    // The source line that starts at an instruction, after up to four lines of context, or a
    // header where the listing jumps.
    void show(const Path &file, int32_t line, QStringList &lines)
    {
        if (file != shownFile) {
            shownFile = file;
            next = 1;
        }
        shownLine = line;
        bool header = true;
        if (next < line)
            next = line - next < 5 ? next : line - 4;
        else if (next == line && instructions <= 10)
            header = false;
        if (header) {
            lines << SymbolicDebuggerInterface::listingHeader(file.fileName(), next);
            for (; next < line; ++next)
                addText(next, lines);
            // Reset only with a header, so a long run of consecutive lines gets a new header from
            // time to time.
            instructions = 0;
        }
        addText(line, lines);
        next = line + 1;
    }
    bool isShown(int32_t line) const { return line == shownLine; }
    void instructionListed() { ++instructions; }

private:
    void addText(int32_t line, QStringList &lines) const
    {
        // Indentation is removed and inner white space reduced to single spaces; a blank source
        // line adds nothing to the listing.
        const QString text = helpers->sourceLineText(shownFile.toString(), line).simplified();
        if (!text.isEmpty())
            lines << text;
    }

    const SymbolicDebuggerInterfaceHelpers *helpers;
    Path shownFile;
    // 0 until a line has been shown, as source lines count from 1.
    int32_t shownLine = 0;
    int32_t next = 1;
    int instructions = 0;
};

} // namespace

QString SymbolicDebuggerInterface::listingHeader(const QString &fileName, int line)
{
    return (QStringLiteral("--- ") + fileName + QStringLiteral(" -- ") + QString::number(line) + QLatin1Char(' ') +
            QString(50, QLatin1Char('-')))
        .left(60);
}

// Removes the first cached block that spans the current range, an identical one included, and puts
// an empty block in front. The cache owns the block, so the returned pointer is valid only until
// that block is erased or the cache is cleared.
SymbolicDebuggerInterface::DisassemblyBlock *SymbolicDebuggerInterface::replaceCoveringBlock()
{
    const uint64_t start = rangeStart, end = rangeEnd;
    const auto covering = std::find_if(disassemblyCache.begin(), disassemblyCache.end(), [&](const auto &record) {
        return record->start <= start && record->end >= end;
    });
    if (covering != disassemblyCache.end())
        disassemblyCache.erase(covering);
    disassemblyCache.push_front(std::make_unique<DisassemblyBlock>());
    DisassemblyBlock *record = disassemblyCache.front().get();
    record->start = start;
    record->end = end;
    return record;
}

// Builds the listing for the current range: source lines or a label first, then the instruction
// that starts at that address. Without window helpers neither source nor labels are shown.
SymbolicDebuggerInterface::DisassemblyBlock *SymbolicDebuggerInterface::disassemble()
{
    const bool labels = windowCallbacks && windowCallbacks->disassemblyShowLabels();
    const bool source = windowCallbacks && windowCallbacks->disassemblyShowSource(rangeStart, 0);
    DisassemblyBlock *block = replaceCoveringBlock();
    const uint64_t start = block->start, end = block->end;
    // Loads the bytes of the whole range before the first instruction is decoded.
    if (end > start)
        loadSnapshot(start, uint32_t(end - start));
    ListingSource listed(windowCallbacks);
    QStringList &lines = block->lines;
    QString name;
    for (uint64_t address = start; address < end;) {
        Path file;
        int32_t line = 0;
        // A source line takes the place of the label at the same address. A line just shown is not
        // repeated when more of its code follows.
        if (source && isLineStart(address, file, line) && !listed.isShown(line))
            listed.show(file, line, lines);
        else if (labels && symbolStartingAt(address, name))
            lines << QLatin1Char('<') + name + QLatin1Char('>');
        int length = 0;
        bool hasTarget = false;
        uint64_t target = 0;
        const QString text = disassembleInstruction(address, length, hasTarget, target);
        // A decoder that takes no bytes could not move on either.
        if (text.isEmpty() || length <= 0)
            break;
        QString instruction = QStringLiteral("    ") + text;
        if (hasTarget && labels && symbolStartingAt(target, name))
            instruction += QStringLiteral(" <") + name + QLatin1Char('>');
        lines << instruction;
        // The line was just appended, so the list's size is its 1-based number. Only instructions
        // are entered, which ties each address to its instruction and not to the source text above
        // it.
        block->lineMap.addLine(int(lines.size()), address, length);
        listed.instructionListed();
        address += uint64_t(length);
    }
    // Done once, after the last instruction has been added and before the block is handed out.
    block->lineMap.sort();
    return block;
}

// The default for a debugger without a decoder. The empty text and zero length make disassemble
// stop at the first instruction, and the target argument is left untouched.
QString SymbolicDebuggerInterface::disassembleInstruction(uint64_t, int &length, bool &hasTarget, uint64_t &)
{
    length = 0;
    hasTarget = false;
    return QString();
}

// An exact match in the cache is copied without decoding. If no block can be made, the caller's
// list keeps what it held.
void SymbolicDebuggerInterface::disassemblyLines(QStringList &lines)
{
    if (const DisassemblyBlock *record = findBlock(rangeStart, rangeEnd)) {
        lines = record->lines;
        return;
    }
    if (const DisassemblyBlock *record = disassembleRange())
        lines = record->lines;
}

// The window's helper object is only pointed to and is not deleted here.
HalvaneDebugger::~HalvaneDebugger() = default;

// Gives a null string when no function symbol is found; the symbol's start address is not passed
// on.
QString SymbolicDebuggerInterface::codeSymbolAt(uint64_t address)
{
    QString name;
    uint64_t start = 0;
    return functionSymbolAt(address, name, start) ? name : QString();
}

QString SymbolicDebuggerInterface::dataSymbolAt(uint64_t address)
{
    QString name;
    uint64_t start = 0;
    return objectSymbolAt(address, name, start) ? name : QString();
}

QString SymbolicDebuggerInterface::codeAddressText(uint64_t address)
{
    // Only the digits are made upper case, as the prefix is added separately: 0x1a2b becomes
    // 0x00001A2B. Eight digits are a minimum, so a longer address is written in full.
    return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}
