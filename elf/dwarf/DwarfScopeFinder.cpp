/*
 * Finds the function and the innermost lexical block at a code address, then lists the parameters
 * and variables visible there. setAddress() comes first: it takes the file's entry for the address
 * as both results, and search() narrows them while walking the tree. parameters() reads the
 * function, locals() the block. The walk compares addresses of the debug data, so the load offset
 * is subtracted once, before it starts.
 */
#include "DwarfScopeFinder.h"

#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"

namespace {

// Low and high bounds of an entry with both attributes, the high one made absolute.
bool bounds(DwarfDebuggingInformationEntry *entry, uint64_t &low, uint64_t &high)
{
    DwarfAttributeValue lowValue, highValue;
    if (!entry->ownAttribute(0x11, &lowValue) || !entry->ownAttribute(0x12, &highValue))
        return false;
    low = lowValue.value;
    // A high bound that is not in an address form is a length: low 0x1000 with 0x40 gives 0x1040.
    high = highValue.isAddressForm() ? highValue.value : lowValue.value + highValue.value;
    return true;
}

// The bounds of the current scope at the address: its low and high addresses, or, for a block
// with a range list, the range that holds the address, so blocks inside it can still be chosen.
bool currentBounds(DwarfFile *file, DwarfDebuggingInformationEntry *entry, uint64_t address, uint64_t &low,
                   uint64_t &high)
{
    if (bounds(entry, low, high))
        return true;
    DwarfAttributeValue rangesValue;
    if (!entry->ownAttribute(0x55, &rangesValue))
        return false;
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    file->rangesOf(entry->unit, rangesValue, ranges);
    for (const auto &[first, second] : ranges)
        if (first <= address && address <= second) {
            low = first;
            high = second;
            return true;
        }
    return false;
}

} // namespace

bool DwarfScopeFinder::setAddress(uint64_t address)
{
    // Starting the block at the function itself gives locals() a scope even when no inner block
    // holds the address; a failed lookup clears both.
    function = innermostBlock = file->entryAtAddress(address);
    if (!function)
        return false;
    search(address - file->loadOffset, function);
    return true;
}

void DwarfScopeFinder::search(uint64_t address, DwarfDebuggingInformationEntry *entry)
{
    // Blocks nest through the tree only, so an explicit stack bounds the walk by the entries.
    std::vector<DwarfDebuggingInformationEntry *> pending{entry};
    while (!pending.empty()) {
        DwarfDebuggingInformationEntry *scope = pending.back();
        pending.pop_back();
        // A nested block is walked whether or not it was chosen, while the children of an inlined
        // subroutine are not visited.
        for (DwarfDebuggingInformationEntry *child = scope->firstChild; child; child = child->nextSibling) {
            if (child->tag == 0x0b) {
                innermostBlock = chooseInnerBlock(innermostBlock, address, child);
                pending.push_back(child);
            } else if (child->tag == 0x1d) {
                // The test runs on a temporary whose child and sibling links are cut, so it does
                // not share those parts of the real tree. The result points to the child itself,
                // and a later match replaces an earlier one.
                DwarfDebuggingInformationSubprogram copy(*child);
                copy.nextSibling = copy.firstChild = nullptr;
                if (copy.containsAddress(address))
                    function = child;
            }
        }
    }
}

DwarfDebuggingInformationEntry *DwarfScopeFinder::chooseInnerBlock(DwarfDebuggingInformationEntry *current,
                                                                   uint64_t address,
                                                                   DwarfDebuggingInformationEntry *candidate)
{
    uint64_t currentLow, currentHigh, low, high;
    if (!current || !currentBounds(file, current, address, currentLow, currentHigh))
        return current;
    // The candidate must hold the address and lie within the current bounds. At 0x1030 inside
    // 0x1000 to 0x1100, a block from 0x1020 to 0x1040 is chosen, one from 0x1020 to 0x1200 is not.
    // Equal bounds pass, so a nested block of the same extent replaces its parent.
    if (bounds(candidate, low, high))
        return low <= address && address <= high && high <= currentHigh && low >= currentLow ? candidate : current;
    DwarfAttributeValue rangesValue;
    if (!candidate->ownAttribute(0x55, &rangesValue))
        return current;
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    file->rangesOf(candidate->unit, rangesValue, ranges);
    // Only the range that holds the address has to fit; the block's other ranges may lie
    // elsewhere.
    for (const auto &[first, second] : ranges)
        if (first <= address && address <= second && second <= currentHigh && first >= currentLow)
            return candidate;
    return current;
}

void DwarfScopeFinder::parameters(std::vector<DwarfDebuggingInformationEntry *> &list) const
{
    if (!function)
        return;
    // 0x34 is here the attribute DW_AT_artificial, so parameters the compiler adds, such as
    // "this", are left out. In locals() the same number is the tag of a variable.
    for (DwarfDebuggingInformationEntry *child = function->firstChild; child; child = child->nextSibling)
        if (child->tag == 0x05 && !child->hasOwnAttribute(0x34))
            list.push_back(child);
}

void DwarfScopeFinder::locals(std::vector<DwarfDebuggingInformationEntry *> &list) const
{
    // Inner scopes are listed before outer ones, so the first entry of a name is the one that
    // hides the others. The walk ends after the first scope that is not a lexical block, whose own
    // variables are still included.
    for (DwarfDebuggingInformationEntry *scope = innermostBlock; scope; scope = scope->parent) {
        for (DwarfDebuggingInformationEntry *child = scope->firstChild; child; child = child->nextSibling)
            if (child->tag == 0x05 || child->tag == 0x34)
                list.push_back(child);
        if (scope->tag != 0x0b)
            break;
    }
}
