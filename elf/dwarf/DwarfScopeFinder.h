#pragma once
// The scopes that hold one code address: the subprogram (or inlined subroutine) and the
// innermost lexical block, with the parameters and locals visible there.
#include <cstdint>
#include <vector>

class DwarfFile;
class DwarfDebuggingInformationEntry;

class DwarfScopeFinder
{
public:
    explicit DwarfScopeFinder(DwarfFile *file) : file(file) {}

    // Finds the subprogram at a (loaded) address and searches it; true when a scope was found.
    bool setAddress(uint64_t address);
    void search(uint64_t address, DwarfDebuggingInformationEntry *entry);
    DwarfDebuggingInformationEntry *chooseInnerBlock(DwarfDebuggingInformationEntry *current, uint64_t address,
                                                     DwarfDebuggingInformationEntry *candidate);
    void parameters(std::vector<DwarfDebuggingInformationEntry *> &list) const;
    void locals(std::vector<DwarfDebuggingInformationEntry *> &list) const;

    DwarfFile *file;
    DwarfDebuggingInformationEntry *function = nullptr;
    DwarfDebuggingInformationEntry *innermostBlock = nullptr;
};
