#pragma once
// What the debugger engine asks of the program around it: whether an element of a register tree
// applies to the current target, the documents its register groups come from, errors to show and
// the disassembly window's settings. The answers here are those of a program that knows no target.
#include <QString>
#include <cstdint>

class MemoryMap;
class XMLDocument;
class XMLElement;

class SymbolicDebuggerInterfaceHelpers
{
public:
    virtual ~SymbolicDebuggerInterfaceHelpers();
    // Without a program that knows the target, no element applies.
    virtual bool acceptsElement(const XMLElement *element) const;
    // Whether a child element of a register's description becomes one of its bit fields; without a
    // program that knows the target, none does.
    virtual bool includeRegisterField(const XMLElement *element) const;
    // The thread view's thread-local-storage base of the selected thread; false when it has none.
    virtual bool threadLocalStorageBase(uint64_t &base) const;
    // The disassembly window's settings: symbol labels, and source lines interleaved at an address.
    virtual bool disassemblyShowLabels() const;
    virtual bool disassemblyShowSource(uint64_t address, int instructionSet) const;
    // Line `line` (1-based) of a source file as the program shows it; empty when unknown.
    virtual QString sourceLineText(const QString &file, int line) const;
    // The name of the task a trace's task-switch message names; empty without an RTOS view.
    virtual QString taskName(uint32_t value) const;

    virtual void displayError(const QString &text);
    // The processor's register description of the debugged project, or null with the reason in
    // error (empty when there is nothing to say); what is handed out is given back by the release.
    virtual XMLDocument *loadCPURegisters(QString &error);
    virtual void releaseCPURegisters(XMLDocument *document);
    // Whether a top-level element of that description is a register group for the project.
    virtual bool acceptsRegisterGroup(const XMLElement *element) const;
    // The debugged project's memory map, or null with the reason in error.
    virtual MemoryMap *loadMemoryMap(QString &error);
    virtual void releaseMemoryMap(MemoryMap *map);
};
