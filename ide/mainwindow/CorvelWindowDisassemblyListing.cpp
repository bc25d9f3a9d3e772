/*
 * Answers the disassembly editors' questions about code ranges, lines and addresses from the
 * debugger of the current session. Each method first fetches that debugger and gives an empty, 0
 * or -1 answer when there is none that can list code. The shared state is the debugger's own
 * rangeStart and rangeEnd with its cache of listed blocks: a block is the current one when its
 * bounds equal that range. Moving the range therefore selects another block, which is listed when
 * first needed.
 */
#include "CorvelWindowDisassemblyListing.h"
#include "CorvelWindow.h"

#include <debugger/arm/core/ARMDebugger.h>
#include <hostdebug/GDBHostDebugger.h>

#include <algorithm>
#include <iterator>

SymbolicDebuggerInterface *CorvelWindowDisassemblyListing::listingDebugger()
{
    // In state 0 the window is not asked for its debugger at all. The casts only test the kind; a
    // null pointer fails both.
    SymbolicDebuggerInterface *debugger = debugState() != 0 ? window->debugger() : nullptr;
    return dynamic_cast<ARMDebugger *>(debugger) || dynamic_cast<GDBHostDebugger *>(debugger) ? debugger : nullptr;
}

ARMDebugger *CorvelWindowDisassemblyListing::armDebugger()
{
    return dynamic_cast<ARMDebugger *>(listingDebugger());
}

int CorvelWindowDisassemblyListing::debugState()
{
    return window->debugSessionState();
}

const CorvelWindowDisassemblyListing::Record *CorvelWindowDisassemblyListing::recordHolding(SymbolicDebuggerInterface *debugger,
                                                                                          uint64_t address) const
{
    // A grown range's listing holds what the smaller one before it did: the shown one goes first.
    if (const Record *current = cachedRecord(debugger); current && address >= current->start && address < current->end)
        return current;
    return debugger->findBlockContaining(address);
}

const CorvelWindowDisassemblyListing::Record *CorvelWindowDisassemblyListing::cachedRecord(SymbolicDebuggerInterface *debugger) const
{
    return debugger->findBlock(debugger->rangeStart, debugger->rangeEnd);
}

const CorvelWindowDisassemblyListing::Record *CorvelWindowDisassemblyListing::currentRecord(SymbolicDebuggerInterface *debugger)
{
    if (const Record *record = cachedRecord(debugger))
        return record;
    return debugger->disassembleRange();
}

void CorvelWindowDisassemblyListing::setDisassemblyRange(uint64_t address)
{
    SymbolicDebuggerInterface *debugger = listingDebugger();
    if (!debugger)
        return;
    if (const Record *record = recordHolding(debugger, address)) {
        // Taking over the bounds of a listed block makes cachedRecord find it, so no new
        // disassembly is needed.
        debugger->rangeStart = record->start;
        debugger->rangeEnd = record->end;
        return;
    }
    debugger->setDisassemblyRange(address);
}

QStringList CorvelWindowDisassemblyListing::disassemblyModes()
{
    ARMDebugger *debugger = armDebugger();
    return debugger ? debugger->instructionSetNames() : QStringList();
}

QString CorvelWindowDisassemblyListing::disassemblyMode()
{
    ARMDebugger *debugger = armDebugger();
    return debugger ? debugger->instructionSetName() : QString();
}

void CorvelWindowDisassemblyListing::setDisassemblyMode(const QString &mode)
{
    ARMDebugger *debugger = armDebugger();
    // An unknown name or the set already in use leaves the cache alone, which saves listing
    // everything again.
    if (!debugger || !debugger->instructionSetNames().contains(mode) || debugger->instructionSetName() == mode)
        return;
    debugger->setInstructionSet(mode);
    // The listed blocks were decoded in the other set.
    debugger->clearDisassemblyCache();
}

void CorvelWindowDisassemblyListing::clearDisassemblyCache()
{
    if (SymbolicDebuggerInterface *debugger = listingDebugger())
        debugger->clearDisassemblyCache();
}

QStringList CorvelWindowDisassemblyListing::disassemblyListing()
{
    QStringList lines;
    if (SymbolicDebuggerInterface *debugger = listingDebugger())
        debugger->disassemblyLines(lines);
    return lines;
}

void CorvelWindowDisassemblyListing::extendDisassemblyRange(bool up)
{
    SymbolicDebuggerInterface *debugger = listingDebugger();
    // A host program's code lies above 4 GiB, where the target's range would stop.
    if (auto *host = dynamic_cast<GDBHostDebugger *>(debugger)) {
        // The changed bound no longer matches the listed block, so the larger range is listed at
        // the next request.
        if (up)
            host->rangeStart = GDBHostDebugger::addressBefore(host->rangeStart, 256);
        else
            host->rangeEnd = GDBHostDebugger::addressAfter(host->rangeEnd, 256);
    } else if (debugger) {
        debugger->scrollDisassembly(up);
    }
}

// Can move the debugger's range: an address outside the listed blocks has its own range set and
// listed first. The result 0 means no line was found.
int CorvelWindowDisassemblyListing::disassemblyLineOfAddress(uint64_t address)
{
    SymbolicDebuggerInterface *debugger = listingDebugger();
    if (!debugger)
        return 0;
    const Record *record = recordHolding(debugger, address);
    if (!record) {
        setDisassemblyRange(address);
        record = currentRecord(debugger);
        if (!record || address < record->start || address >= record->end)
            return 0;
    }
    // The instruction holding the address is the last one that starts at or before it.
    const auto &entries = record->lineMap.byAddress;
    // Needs the entries sorted by address. With instructions at 0x100, 0x104 and 0x108, the
    // address 0x106 finds 0x108 as the first one after it, and the step back gives the line of
    // 0x104.
    const auto after = std::upper_bound(entries.begin(), entries.end(), address,
                                        [](uint64_t a, const DisassemblyLineMap::AddressEntry &e) { return a < e.address; });
    return after == entries.begin() ? 0 : std::prev(after)->line;
}

int64_t CorvelWindowDisassemblyListing::disassemblyAddressOfLine(int line)
{
    SymbolicDebuggerInterface *debugger = listingDebugger();
    return debugger ? debugger->lineToAddress(line) : -1;
}
