#pragma once
// What the execution profile reads from the debugger of the session: whether the target counts,
// the counts by address with their instruction texts, and the function that holds an address.
#include <QString>
#include <cstdint>

class ARMDebugger;

class ExecutionCountSource
{
public:
    virtual ~ExecutionCountSource() = default;
    virtual bool traceEnabled() = 0;
    // Makes the target gather its counts and starts the iteration at the first.
    virtual void collectExecutionCounts() = 0;
    virtual uint64_t executionCountTotal() = 0;
    // Ascending addresses; false after the last.
    virtual bool nextExecutionCount(uint64_t &address, uint64_t &count, QString &details) = 0;
    // Leaves the name alone when no function holds the address.
    virtual void functionNameAt(uint64_t address, QString &name) = 0;
    virtual QString formatAddress(uint64_t address) = 0;
    virtual void clearExecutionCounts() = 0;
};

class DebuggerExecutionCounts : public ExecutionCountSource
{
public:
    explicit DebuggerExecutionCounts(ARMDebugger *debugger) : debugger(debugger) {}

    bool traceEnabled() override;
    void collectExecutionCounts() override;
    uint64_t executionCountTotal() override;
    bool nextExecutionCount(uint64_t &address, uint64_t &count, QString &details) override;
    void functionNameAt(uint64_t address, QString &name) override;
    QString formatAddress(uint64_t address) override;
    void clearExecutionCounts() override;

    ARMDebugger *debugger;
};
