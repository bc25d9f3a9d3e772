/*
 * Reads call-site records from the tree of debug entries, in both the DWARF 5 form and the older
 * GNU form. The two searches walk a scope's children in record order and descend into nested
 * scopes, while the other functions each decode a single record. Nothing is kept between calls,
 * and addresses come out as recorded, with no load offset added.
 */
#include "DwarfCallSites.h"

#include "elf/dwarf/DwarfCompilationUnit.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"

namespace {

constexpr uint32_t DW_TAG_lexical_block = 0x0b, DW_TAG_inlined_subroutine = 0x1d, DW_TAG_call_site = 0x48,
                   DW_TAG_GNU_call_site = 0x4109;
constexpr uint32_t DW_AT_low_pc = 0x11, DW_AT_abstract_origin = 0x31,
                   DW_AT_call_return_pc = 0x7d, DW_AT_call_origin = 0x7f, DW_AT_call_tail_call = 0x82,
                   DW_AT_GNU_tail_call = 0x2115;
// Bounds the recursion: scopes nested deeper than this are passed over without an error.
constexpr int maximumDepth = 64;

bool isCallSite(const DwarfDebuggingInformationEntry *e)
{
    return e->tag == DW_TAG_call_site || e->tag == DW_TAG_GNU_call_site;
}

// Other child entries, such as a nested function, are not entered, so their calls are not taken
// for the scope's own.
bool isNestedScope(const DwarfDebuggingInformationEntry *e)
{
    return e->tag == DW_TAG_lexical_block || e->tag == DW_TAG_inlined_subroutine;
}

} // namespace

// On false the address is left untouched, so callers must test the result before using it.
bool DwarfCallSites::returnAddress(DwarfDebuggingInformationEntry *site, uint64_t &address)
{
    // DWARF 5's call sites name their return address; the GNU ones of DWARF 4 their low pc.
    DwarfAttributeValue pc;
    if (!site->ownAttribute(site->tag == DW_TAG_call_site ? DW_AT_call_return_pc : DW_AT_low_pc, &pc))
        return false;
    address = pc.value;
    return true;
}

DwarfDebuggingInformationEntry *DwarfCallSites::returningTo(DwarfDebuggingInformationEntry *scope,
                                                            uint64_t returnAddress, int depth)
{
    if (!scope || depth > maximumDepth)
        return nullptr;
    for (DwarfDebuggingInformationEntry *e = scope->firstChild; e; e = e->nextSibling) {
        uint64_t address = 0;
        if (isCallSite(e) && DwarfCallSites::returnAddress(e, address) && address == returnAddress)
            return e;
        if (isNestedScope(e))
            if (DwarfDebuggingInformationEntry *found = returningTo(e, returnAddress, depth + 1))
                return found;
    }
    return nullptr;
}

DwarfDebuggingInformationEntry *DwarfCallSites::calledFunction(DwarfDebuggingInformationEntry *site)
{
    DwarfAttributeValue origin;
    // The second attribute is tried only when the first is absent, as in GNU records. A site with
    // neither, or without a unit to resolve the reference in, yields null.
    if (!site->unit || !(site->ownAttribute(DW_AT_call_origin, &origin) ||
                         site->ownAttribute(DW_AT_abstract_origin, &origin)))
        return nullptr;
    return origin.referencedEntry(site->unit->file);
}

bool DwarfCallSites::isTailCall(DwarfDebuggingInformationEntry *site)
{
    // The attribute's presence is not enough, since a DWARF flag can be stored as 0. The value is
    // read only after one of the lookups has filled it.
    DwarfAttributeValue flag;
    return isCallSite(site) &&
           (site->ownAttribute(DW_AT_call_tail_call, &flag) || site->ownAttribute(DW_AT_GNU_tail_call, &flag)) &&
           flag.value != 0;
}

void DwarfCallSites::collectTailCalls(DwarfDebuggingInformationEntry *scope,
                                      std::vector<DwarfDebuggingInformationEntry *> &calls, int depth)
{
    if (!scope || depth > maximumDepth)
        return;
    // Calls are appended in record order and earlier contents of the list stay, which lets the
    // recursion share it.
    for (DwarfDebuggingInformationEntry *e = scope->firstChild; e; e = e->nextSibling) {
        if (isTailCall(e))
            calls.push_back(e);
        else if (isNestedScope(e))
            collectTailCalls(e, calls, depth + 1);
    }
}
