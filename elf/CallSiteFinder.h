#pragma once
// The call-site finder that the ARM layer supplies for a program file: it decodes one
// function's code and reports every call whose target holds a function symbol.
#include <cstdint>
#include <vector>

class ElfSymbol;

struct CallSite
{
    uint64_t address;
    ElfSymbol *callee;
};

class CallSiteFinder
{
public:
    virtual ~CallSiteFinder();
    // Appends the calls found in [function's address, address + size) to callSites; returns 0.
    virtual int findCallSites(ElfSymbol *function, uint32_t size, std::vector<CallSite> &callSites) = 0;
};
