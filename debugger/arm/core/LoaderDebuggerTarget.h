#pragma once
// A debug session's target as the debugger's evaluator sees it: memory through the target's own
// memory interface, messages and errors to the run's outputs (errors to the messages' unless given).
#include "debugger/frontend/DebuggerMemoryInterface.h"
#include "debugger/frontend/DebuggerTargetInterface.h"

#include <functional>

class TargetInterface;
class TargetMemoryInterface;

class LoaderDebuggerTarget : public DebuggerTargetInterface, public DebuggerMemoryInterface
{
public:
    LoaderDebuggerTarget(TargetInterface *target, std::function<void(const QString &)> output,
                         std::function<void(const QString &)> errorOutput = nullptr)
        : target(target), output(std::move(output)), errorOutput(std::move(errorOutput))
    {
    }

    DebuggerMemoryInterface *memoryInterface() override { return this; }
    void outputMessage(const QString &text) override { output(text); }
    void outputError(const QString &text) override { errorOutput ? errorOutput(text) : output(text); }

    bool readMemory(uint64_t address, uint32_t length, unsigned char *buffer) override;
    void writeMemory(uint64_t address, uint32_t length, const unsigned char *buffer) override;
    QString readString(uint64_t address, uint32_t maxLength, uint32_t chunkSize, uint32_t alignment) override;
    uint64_t peekAddress(uint64_t address) override { return peekSized(address, 4); }
    uint64_t peekSized(uint64_t address, int size) override;
    const MemorySegmentList &memoryMap() override;

private:
    // Asked each time: a target may hand a new interface after it reconnects.
    TargetMemoryInterface &memory() const;

    TargetInterface *target;
    std::function<void(const QString &)> output;
    std::function<void(const QString &)> errorOutput;
};
