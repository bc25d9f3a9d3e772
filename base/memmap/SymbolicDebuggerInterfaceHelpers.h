#pragma once
// What the debugger engine asks of the program around it while it reads register trees: whether an
// element applies to the current target. The engine's other services join this interface later.
#include <QString>
#include <cstdint>

class XMLElement;

class SymbolicDebuggerInterfaceHelpers
{
public:
    virtual ~SymbolicDebuggerInterfaceHelpers();
    // Without a program that knows the target, no element applies.
    virtual bool acceptsElement(const XMLElement *element) const;
    // The thread view's thread-local-storage base of the selected thread; false when it has none.
    virtual bool threadLocalStorageBase(uint64_t &base) const;
    // The disassembly window's settings: symbol labels, and source lines interleaved at an address.
    virtual bool disassemblyShowLabels() const;
    virtual bool disassemblyShowSource(uint64_t address, int instructionSet) const;
    // Line `line` (1-based) of a source file as the program shows it; empty when unknown.
    virtual QString sourceLineText(const QString &file, int line) const;
    // The name of the task a trace's task-switch message names; empty without an RTOS view.
    virtual QString taskName(uint32_t value) const;
};
