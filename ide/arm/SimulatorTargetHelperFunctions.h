#pragma once
// What the simulator target of the IDE's debug session asks of the window: target errors as
// exceptions that end the command, the window kept live during long operations, and the debug
// terminal for the target's console.
#include <target/core/ProjectTargetInterfaceHelperFunctions.h>

#include <functional>

class DebugTerminalInterface;

class SimulatorTargetHelperFunctions : public ProjectTargetInterfaceHelperFunctions
{
public:
    // The evaluator turns a symbol or a number into an address.
    SimulatorTargetHelperFunctions(StandardProjectSystem *projectSystem, DebugTerminalInterface *terminal,
                                   std::function<uint32_t(const QString &)> evaluator);

    void setProgress(int, int, const QString &, const QString &, bool) override {}
    void message(const QString &, unsigned) override {}
    void error(const QString &text) override;
    bool ask(const QString &) override { return false; }
    void logMessage(const QString &, bool, bool) override {}
    void beginGroup(const QString &, bool, bool, bool) override {}
    void endGroup(const QString &) override {}
    bool environmentFlag() override { return false; }
    uint32_t evaluate(const QString &expression) override { return evaluator(expression); }
    bool readProgramInstruction(uint64_t, bool, uint32_t &) override { return false; }
    void processEvents() override;
    // The simulator runs no target scripts.
    bool runScript(const QString &, const QString &, const QString &) override { return false; }
    QStringList runScriptWithResult(const QString &, const QString &, const QStringList &) override { return {}; }
    QString chooseItem(const QString &, const QString &, const QStringList &) override { return QString(); }
    // A byte as 0 to 255; -1 when nothing was typed.
    int terminalRead() override;
    void terminalWrite(const QString &text) override;
    void programSections(MemorySegmentList &) override {}

private:
    DebugTerminalInterface *terminal;
    std::function<uint32_t(const QString &)> evaluator;
};
