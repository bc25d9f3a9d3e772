#pragma once
// The debugger stopped at one captured stop: the captured target, one frame holding the registers
// seen there, and the suite's evaluator over both, for tests and benchmarks of the debugger's
// queries and listings without a live target.
#include "ElfDwarfDebugger.h"
#include "ElfDwarfDebuggerDwarfExpressionEvaluator.h"
#include "ElfDwarfFrame.h"
#include "MemorySnapshotTarget.h"

#include <map>
#include <memory>

class MemorySnapshotFrame : public ElfDwarfFrame
{
public:
    uint64_t registerValue(uint32_t number) const override;
    uint64_t programCounter() const override { return registerValue(15); }
    uint64_t stackPointer() const override { return registerValue(13); }
    uint64_t baseAddress() const override { return cfa; }

    std::map<uint32_t, uint64_t> registers;
    uint64_t cfa = 0;
};

// The debugger's evaluator over the captured stop, which runs no code: a call gets the parser's
// own refusal.
class MemorySnapshotDebuggerEvaluator : public ElfDwarfDebuggerDwarfExpressionEvaluator
{
public:
    using ElfDwarfDebuggerDwarfExpressionEvaluator::ElfDwarfDebuggerDwarfExpressionEvaluator;
    ExpressionValue callFunction(VarInfo *function, const QList<ExpressionValue> &arguments) override
    {
        return DebugExpressionParser::call(function, arguments);
    }
};

class MemorySnapshotDebugger : public ElfDwarfDebugger
{
public:
    explicit MemorySnapshotDebugger(ElfDwarfFiles *files);
    ~MemorySnapshotDebugger() override;

    bool isCompatibleMachine(uint16_t machine) override { return machine == 40; }
    void setUpDebugIO(ElfFile *) override {}
    bool frameLocation(ElfDwarfFrame *frame, Path &file, int32_t &line, uint64_t &pc, uint64_t &sp) override;
    void readFrameRegister(ElfDwarfFrame *frame, uint32_t number, uint32_t count, unsigned char *buffer) override;
    void writeFrameRegister(ElfDwarfFrame *frame, uint32_t number, uint32_t count,
                            const unsigned char *buffer) override;

    MemorySnapshotTarget snapshot;
    MemorySnapshotFrame frame;
    int registerWrites = 0;

private:
    std::unique_ptr<MemorySnapshotDebuggerEvaluator> ownEvaluator;
};
