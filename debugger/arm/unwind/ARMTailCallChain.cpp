/*
 * Finds the functions between a call and its callee by searching forward through tail-call
 * records. The record of the call returning to the address gives the first target, a depth-first
 * search gathers the ways from there to the callee's entry, and the links they share are kept.
 * Records hold addresses without the load offset, so it is subtracted for the lookup and added to
 * what is read from them.
 */
#include "ARMTailCallChain.h"

#include "DwarfCallSites.h"

#include "ElfFile.h"
#include "ElfSymbol.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "elf/dwarf/DwarfFile.h"

#include <algorithm>

namespace {

constexpr uint32_t DW_AT_declaration = 0x3C;

} // namespace

ARMTailCallChain::ARMTailCallChain(DwarfFile *dwarf, ElfFile *elf) : dwarf(dwarf), elf(elf) {}

std::vector<ARMTailCallChain::Link> ARMTailCallChain::between(uint64_t returnAddress, uint64_t calleeEntry)
{
    if (!dwarf || returnAddress == 0)
        return {};
    // One byte back lies inside the call; the return address itself may already belong to the next
    // function when the call is the caller's last instruction.
    DwarfDebuggingInformationEntry *caller = dwarf->entryAtAddress(returnAddress - 1);
    DwarfDebuggingInformationEntry *call =
        caller ? DwarfCallSites::returningTo(caller, returnAddress - dwarf->loadOffset) : nullptr;
    const uint64_t first = call ? targetOf(call) : 0;
    if (first == 0 || first == calleeEntry)
        return {};
    std::vector<Link> way;
    std::vector<std::vector<Link>> ways;
    followTailCalls(first, calleeEntry, way, ways);
    // At the limit the search has stopped early, so an unseen way could contradict any link.
    if (ways.empty() || ways.size() >= size_t(maximumWays))
        return {};
    // Of several ways, the tail calls every one makes at its start and at its end: a function
    // reached by two of its calls is no certain step of either way.
    size_t head = ways[0].size(), tail = ways[0].size();
    // For ways with the calls a1, b, d and a2, c, d, head becomes 0 and tail 1, so only the link
    // of d is kept.
    for (const auto &other : ways) {
        size_t h = 0, t = 0;
        while (h < std::min(head, other.size()) && other[h].call == ways[0][h].call)
            ++h;
        while (t < std::min(tail, other.size())
               && other[other.size() - 1 - t].call == ways[0][ways[0].size() - 1 - t].call)
            ++t;
        head = h;
        tail = t;
    }
    std::vector<Link> chain(ways[0].begin(), ways[0].begin() + std::min(head, ways[0].size()));
    // The cap keeps the tail from repeating links that the head already took.
    if (head < ways[0].size())
        chain.insert(chain.end(), ways[0].end() - std::min(tail, ways[0].size() - head), ways[0].end());
    return chain;
}

uint64_t ARMTailCallChain::targetOf(DwarfDebuggingInformationEntry *call)
{
    DwarfDebuggingInformationEntry *origin = DwarfCallSites::calledFunction(call);
    if (!origin)
        return 0;
    // A unit that only declares the function leaves its code to the symbol of its name.
    if (!origin->hasOwnAttribute(DW_AT_declaration) && origin->lowAddress() != 0)
        return origin->lowAddress() + dwarf->loadOffset;
    ElfSymbol *symbol = elf ? elf->findSymbol(origin->name()) : nullptr;
    // Bit 0 of an ARM function symbol marks Thumb code; with it set the address would never equal
    // an entry.
    return symbol ? (symbol->address() & ~uint64_t(1)) : 0;
}

void ARMTailCallChain::followTailCalls(uint64_t entry, uint64_t calleeEntry, std::vector<Link> &way,
                                       std::vector<std::vector<Link>> &ways)
{
    DwarfDebuggingInformationEntry *function = dwarf->entryAtAddress(entry);
    // A function already on the way ends the branch, so tail calls from f to g and back to f
    // cannot recurse endlessly.
    if (!function || int(way.size()) >= maximumDepth || ways.size() >= size_t(maximumWays)
        || std::any_of(way.begin(), way.end(), [function](const Link &l) { return l.function == function; }))
        return;
    std::vector<DwarfDebuggingInformationEntry *> calls;
    DwarfCallSites::collectTailCalls(function, calls);
    for (DwarfDebuggingInformationEntry *call : calls) {
        uint64_t end = 0;
        const uint64_t target = DwarfCallSites::returnAddress(call, end) ? targetOf(call) : 0;
        if (target == 0)
            continue;
        // The recursion shares one way: the pop below undoes this push, so the next call starts
        // from the same prefix.
        way.push_back({function, call, end + dwarf->loadOffset});
        if (target == calleeEntry)
            ways.push_back(way);
        else
            followTailCalls(target, calleeEntry, way, ways);
        way.pop_back();
    }
}
