#include "ARMTailCallChain.h"

#include "ElfFile.h"
#include "ElfSymbol.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "elf/dwarf/DwarfFile.h"

#include <algorithm>

namespace {

constexpr uint32_t DW_TAG_call_site = 0x48, DW_TAG_GNU_call_site = 0x4109;
constexpr uint32_t DW_AT_low_pc = 0x11, DW_AT_abstract_origin = 0x31, DW_AT_declaration = 0x3C,
                   DW_AT_call_return_pc = 0x7D, DW_AT_call_origin = 0x7F, DW_AT_call_tail_call = 0x82,
                   DW_AT_GNU_tail_call = 0x2115;

bool isCallSite(const DwarfDebuggingInformationEntry *e)
{
    return e->tag == DW_TAG_call_site || e->tag == DW_TAG_GNU_call_site;
}

// DWARF 5 names the return pc apart; the GNU form keeps it as the low pc.
bool returnPC(const DwarfDebuggingInformationEntry *call, uint64_t &address)
{
    DwarfAttributeValue value;
    if (!call->ownAttribute(DW_AT_call_return_pc, &value) && !call->ownAttribute(DW_AT_low_pc, &value))
        return false;
    address = value.value;
    return true;
}

bool isTailCall(const DwarfDebuggingInformationEntry *call)
{
    DwarfAttributeValue value;
    return (call->ownAttribute(DW_AT_call_tail_call, &value) || call->ownAttribute(DW_AT_GNU_tail_call, &value))
           && value.value != 0;
}

void collectCallSites(DwarfDebuggingInformationEntry *scope, std::vector<DwarfDebuggingInformationEntry *> &calls)
{
    for (DwarfDebuggingInformationEntry *e = scope->firstChild; e; e = e->nextSibling) {
        if (isCallSite(e))
            calls.push_back(e);
        else if (e->firstChild)
            collectCallSites(e, calls);
    }
}

} // namespace

ARMTailCallChain::ARMTailCallChain(DwarfFile *dwarf, ElfFile *elf) : dwarf(dwarf), elf(elf) {}

std::vector<ARMTailCallChain::Link> ARMTailCallChain::between(uint64_t returnAddress, uint64_t calleeEntry)
{
    if (!dwarf || returnAddress == 0)
        return {};
    DwarfDebuggingInformationEntry *caller = dwarf->entryAtAddress(returnAddress - 1);
    DwarfDebuggingInformationEntry *call = caller ? callAt(caller, returnAddress - dwarf->loadOffset) : nullptr;
    const uint64_t first = call ? targetOf(call) : 0;
    if (first == 0 || first == calleeEntry)
        return {};
    std::vector<Link> way;
    std::vector<std::vector<Link>> ways;
    followTailCalls(first, calleeEntry, way, ways);
    if (ways.empty() || ways.size() >= size_t(maximumWays))
        return {};
    // Of several ways, the tail calls every one makes at its start and at its end: a function
    // reached by two of its calls is no certain step of either way.
    size_t head = ways[0].size(), tail = ways[0].size();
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
    if (head < ways[0].size())
        chain.insert(chain.end(), ways[0].end() - std::min(tail, ways[0].size() - head), ways[0].end());
    return chain;
}

DwarfDebuggingInformationEntry *ARMTailCallChain::callAt(DwarfDebuggingInformationEntry *scope,
                                                         uint64_t returnAddress)
{
    std::vector<DwarfDebuggingInformationEntry *> calls;
    collectCallSites(scope, calls);
    for (DwarfDebuggingInformationEntry *call : calls) {
        uint64_t address = 0;
        if (returnPC(call, address) && address == returnAddress)
            return call;
    }
    return nullptr;
}

uint64_t ARMTailCallChain::targetOf(DwarfDebuggingInformationEntry *call)
{
    DwarfAttributeValue value;
    if (!call->ownAttribute(DW_AT_call_origin, &value) && !call->ownAttribute(DW_AT_abstract_origin, &value))
        return 0;
    DwarfDebuggingInformationEntry *origin = value.referencedEntry(dwarf);
    if (!origin)
        return 0;
    // A unit that only declares the function leaves its code to the symbol of its name.
    if (!origin->hasOwnAttribute(DW_AT_declaration) && origin->lowAddress() != 0)
        return origin->lowAddress() + dwarf->loadOffset;
    ElfSymbol *symbol = elf ? elf->findSymbol(origin->name()) : nullptr;
    return symbol ? (symbol->address() & ~uint64_t(1)) : 0;
}

void ARMTailCallChain::followTailCalls(uint64_t entry, uint64_t calleeEntry, std::vector<Link> &way,
                                       std::vector<std::vector<Link>> &ways)
{
    DwarfDebuggingInformationEntry *function = dwarf->entryAtAddress(entry);
    if (!function || int(way.size()) >= maximumDepth || ways.size() >= size_t(maximumWays)
        || std::any_of(way.begin(), way.end(), [function](const Link &l) { return l.function == function; }))
        return;
    std::vector<DwarfDebuggingInformationEntry *> calls;
    collectCallSites(function, calls);
    for (DwarfDebuggingInformationEntry *call : calls) {
        uint64_t end = 0;
        const uint64_t target = isTailCall(call) && returnPC(call, end) ? targetOf(call) : 0;
        if (target == 0)
            continue;
        way.push_back({function, call, end + dwarf->loadOffset});
        if (target == calleeEntry)
            ways.push_back(way);
        else
            followTailCalls(target, calleeEntry, way, ways);
        way.pop_back();
    }
}
