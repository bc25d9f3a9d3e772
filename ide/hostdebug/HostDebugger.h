#pragma once
// The base of the host debuggers: the debugger interface answered neutrally where a debugger that
// lets GDB read the program has nothing to say (symbols, line tables, memory for display), and
// the debugged program's terminal, which the window feeds and shows.
#include <debug/CorvelWindowDebuggerHelperFunctions.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>

class HostDebugger : public SymbolicDebuggerInterface, public CorvelWindowDebuggerHelperFunctions
{
public:
    // The debugger is its own callback object; the window may be null (no window to ask).
    explicit HostDebugger(CorvelWindow *window);

    bool functionSymbolAt(uint64_t, QString &, uint64_t &) override { return false; }
    bool objectSymbolAt(uint64_t, QString &, uint64_t &) override { return false; }
    QStringList programFileNames() override { return {}; }
    QStringList sourceFileNames() override { return {}; }
    QStringList programFilesForSource(const Path &) override { return {}; }
    void sourceLinesWithCode(const QString &, const QString &, std::vector<int32_t> &) override {}
    QStringList symbolNames(const QString &, bool) override { return {}; }
    // Neutral like the rest: the host's call stack leaves its address columns blank rather than
    // show a stack pointer GDB's frames do not carry.
    QString codeAddressText(uint64_t) override { return QString(); }
    QString dataAddressText(uint64_t) override { return QString(); }
    uint64_t sourceLineToAddresses(const QString &, const Path &, int32_t) override { return ~uint64_t(0); }
    // GDB loads the program itself.
    void loadProgramFile(const Path &, uint64_t) override {}
    void unloadProgramFile(const Path &) override {}
    bool readProgramInstruction(uint64_t, bool, uint32_t &) override { return false; }
    bool isValidAddress(uint64_t) override { return false; }
    void setDisassemblyRange(uint64_t) override {}
    void readMemoryForDisplay(uint64_t, uint32_t length, unsigned char *buffer) override;
    bool symbolNameAt(uint64_t, QString &) override { return false; }
    void codeSegments(MemorySegmentList &) override {}
    bool sourceLineForAddress(uint64_t, QString &, Path &, int32_t &, uint64_t &, uint64_t &) override { return false; }
    bool declarationAtAddress(uint64_t, const QString &, Path &, int32_t &) override { return false; }
    int32_t lineForAddress(uint64_t, QString &, Path &) override { return -1; }
    bool evaluateExpressionValue(const EvaluationContext &, const QString &, ExpressionValue &) override { return false; }
    void assignExpressionValue(const EvaluationContext &, const QString &, const ExpressionValue &) override {}
    bool isLineStart(uint64_t, Path &, int32_t &) override { return false; }
    void listGlobals(ElfDwarfFrame *, VariableListBuilder *) override {}
    void listLocals(ElfDwarfFrame *, VariableListBuilder *) override {}
    void listArguments(ElfDwarfFrame *, VariableListBuilder *) override {}
    bool listExpression(const EvaluationContext &, const QString &, const QString &, VariableListBuilder *) override
    {
        return false;
    }

    // Text the user typed for the program, and text the program wrote.
    virtual void terminalInput(const QString &) {}
    virtual void terminalOutput(const QString &) {}
};
