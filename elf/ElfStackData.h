#pragma once
// The stack data of a program file: the ".stack_sizes" table (function address and stack size)
// and the functions that no analysed function calls. The debugger's program file derives from it.
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

#include "CallSiteFinder.h"

class ElfFile;
class ElfSymbol;
class StackComputer;

class ElfStackData
{
public:
    explicit ElfStackData(ElfFile *elf) : elf(elf) {}
    virtual ~ElfStackData();
    ElfStackData(const ElfStackData &) = delete;
    ElfStackData &operator=(const ElfStackData &) = delete;

    // Reads ".stack_sizes" on the first call only.
    void loadStackSizes();
    void stackSizeLines(QStringList &lines);
    // Every call the finder sees in the functions not excluded by name, ascending by address.
    void buildCallSiteList(const QStringList &excluded);
    void findUncalledFunctions(std::vector<ElfSymbol *> &result, const QStringList &excluded);
    // The stack size of the function at exactly that address, or none.
    const uint32_t *stackSizeAt(uint32_t address);

    ElfFile *elf;
    bool stackSizesLoaded = false;
    std::vector<std::pair<uint32_t, uint32_t>> stackSizes;
    std::vector<CallSite> callSites;
    StackComputer *stackComputer = nullptr;
    CallSiteFinder *callSiteFinder = nullptr;
};
