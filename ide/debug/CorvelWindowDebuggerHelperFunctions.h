#pragma once
// The main window's answers to the debugger's callbacks: the disassembly and stepping settings,
// errors shown by the window, source lines from the window's per-session cache, and the debugged
// project's register description and memory map, whose elements apply by its property values.
#include <base/core/Path.h>
#include <base/memmap/TargetPropertyFilter.h>

#include <memory>
#include <vector>

class CorvelWindow;
class HalvaneWindow;

class CorvelWindowDebuggerHelperFunctions : public TargetPropertyFilter
{
public:
    explicit CorvelWindowDebuggerHelperFunctions(CorvelWindow *window);
    ~CorvelWindowDebuggerHelperFunctions() override;

    void displayError(const QString &text) override;
    // The target window's processor description and register description (shared by path with
    // the other debuggers); a window without targets has neither.
    XMLDocument *loadCPURegisters(QString &error) override;
    void releaseCPURegisters(XMLDocument *document) override;
    // A target window answers by its property conditions; another window by the debugged project.
    bool acceptsElement(const XMLElement *element) const override;
    bool acceptsRegisterGroup(const XMLElement *element) const override { return acceptsElement(element); }
    MemoryMap *loadMemoryMap(QString &error) override;
    void releaseMemoryMap(MemoryMap *map) override;

    // "Environment/Debugger/Disassembly Show Labels" and "Environment/Debugger/Disassembly Show Source".
    bool disassemblyShowLabels() const override;
    bool disassemblyShowSource(uint64_t address, int instructionSet) const override;
    QString sourceLineText(const QString &file, int line) const override;
    // "Environment/Debugger/Step Using Hardware Step".
    bool stepUsingHardwareStep() const;
    void reportError(const QString &text);
    // Line `line` (1-based) of the file; empty below 1 or past its end.
    QString sourceLine(const Path &file, int line);
    // The threads window's script answers: the current thread's storage (none when it gives 0,
    // so the debugger asks the program's run time) and a task's name.
    bool threadLocalStorageBase(uint64_t &base) const override;
    QString taskName(uint32_t value) const override;
    // "Environment/Debugger/Maximum Backtrace Calls".
    int maximumBacktraceCalls() const;

protected:
    // The debugged project's value of the property, macros expanded.
    bool targetProperty(const QString &name, QString *value) const override;

private:
    HalvaneWindow *targetWindow() const;

    CorvelWindow *window;
    // What the debuggers hold: kept here too, so none outlives the window unreleased.
    std::vector<std::unique_ptr<XMLDocument>> cpuRegisterDocuments;
};
