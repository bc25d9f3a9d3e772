#pragma once
// The call sites that debug information records in a function: the one a return address belongs
// to, what it calls, and the jumps a function ends with to call another (tail calls).
#include <cstdint>
#include <vector>

class DwarfDebuggingInformationEntry;

class DwarfCallSites
{
public:
    // The call site in the scope (its blocks and inlined calls too) whose call returns to the address.
    static DwarfDebuggingInformationEntry *returningTo(DwarfDebuggingInformationEntry *scope, uint64_t returnAddress,
                                                       int depth = 0);
    // The function a site calls, or null for a call through a pointer.
    static DwarfDebuggingInformationEntry *calledFunction(DwarfDebuggingInformationEntry *site);
    // Whether the site's call is a jump the function ends with (a tail call).
    static bool isTailCall(DwarfDebuggingInformationEntry *site);
    // Appends the function's tail calls, in its blocks and inlined calls too.
    static void collectTailCalls(DwarfDebuggingInformationEntry *scope, std::vector<DwarfDebuggingInformationEntry *> &calls,
                                 int depth = 0);
    // The address the site's call returns to (for a tail call, the end of its jump).
    static bool returnAddress(DwarfDebuggingInformationEntry *site, uint64_t &address);
};
