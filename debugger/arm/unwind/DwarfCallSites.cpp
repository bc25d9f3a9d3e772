#include "DwarfCallSites.h"

#include "elf/dwarf/DwarfCompilationUnit.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"

namespace {

constexpr uint32_t DW_TAG_lexical_block = 0x0b, DW_TAG_inlined_subroutine = 0x1d, DW_TAG_call_site = 0x48,
                   DW_TAG_GNU_call_site = 0x4109;
constexpr uint32_t DW_AT_low_pc = 0x11, DW_AT_abstract_origin = 0x31, DW_AT_specification = 0x47,
                   DW_AT_call_return_pc = 0x7d, DW_AT_call_origin = 0x7f, DW_AT_call_tail_call = 0x82,
                   DW_AT_GNU_tail_call = 0x2115;
constexpr int maximumDepth = 64;

bool isCallSite(const DwarfDebuggingInformationEntry *e)
{
    return e->tag == DW_TAG_call_site || e->tag == DW_TAG_GNU_call_site;
}

bool isNestedScope(const DwarfDebuggingInformationEntry *e)
{
    return e->tag == DW_TAG_lexical_block || e->tag == DW_TAG_inlined_subroutine;
}

} // namespace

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
    if (!site->unit || !(site->ownAttribute(DW_AT_call_origin, &origin) ||
                         site->ownAttribute(DW_AT_abstract_origin, &origin)))
        return nullptr;
    return origin.referencedEntry(site->unit->file);
}

bool DwarfCallSites::isSameFunction(DwarfDebuggingInformationEntry *a, DwarfDebuggingInformationEntry *b)
{
    // Each side followed through its abstract origin and its declaration, a few steps at most.
    const auto roots = [](DwarfDebuggingInformationEntry *e, DwarfDebuggingInformationEntry **out) {
        int n = 0;
        for (int step = 0; e && step < 4; ++step) {
            out[n++] = e;
            DwarfAttributeValue value;
            DwarfDebuggingInformationEntry *next = e->abstractOrigin();
            if (!next && e->unit && e->ownAttribute(DW_AT_specification, &value))
                next = value.referencedEntry(e->unit->file);
            e = next;
        }
        return n;
    };
    DwarfDebuggingInformationEntry *left[4], *right[4];
    const int m = roots(a, left), n = roots(b, right);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            if (left[i] == right[j])
                return true;
    return false;
}

DwarfDebuggingInformationEntry *DwarfCallSites::tailCallTo(DwarfDebuggingInformationEntry *function,
                                                           DwarfDebuggingInformationEntry *callee, int depth)
{
    if (!function || depth > maximumDepth)
        return nullptr;
    DwarfDebuggingInformationEntry *found = nullptr;
    for (DwarfDebuggingInformationEntry *e = function->firstChild; e; e = e->nextSibling) {
        DwarfDebuggingInformationEntry *site = nullptr;
        DwarfAttributeValue flag;
        if (isCallSite(e) && (e->ownAttribute(DW_AT_call_tail_call, &flag) || e->ownAttribute(DW_AT_GNU_tail_call, &flag)) &&
            flag.value && isSameFunction(calledFunction(e), callee))
            site = e;
        else if (isNestedScope(e))
            site = tailCallTo(e, callee, depth + 1);
        if (site && found)
            return nullptr;
        if (site)
            found = site;
    }
    return found;
}
