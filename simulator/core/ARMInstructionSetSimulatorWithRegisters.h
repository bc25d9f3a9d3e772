#pragma once
// The instruction core over an ARMRegisters file, with what both engines share: the step
// machinery and its decoded-instruction cache, fixed memory values, counting, the trace ring
// and the execution counts.
#include "ARMBreakpointList.h"
#include "ARMInstructionSetSimulator.h"
#include "ARMSimulatorBreakpoint.h"
#include "DecodedBlockCache.h"
#include "DecodedInstructionCache.h"
#include "MemoryError.h"
#include "SimHostMemoryWindow.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class ARMRegisters;

// Receives the bytes that a program writes to an ITM stimulus port.
class SimulatorTraceSink
{
public:
    virtual ~SimulatorTraceSink() = default;
    virtual void traceData(uint32_t port, const uint8_t *bytes, uint32_t count) = 0;
};

struct SimulatorTraceEntry {
    uint32_t kind;
    uint32_t address;
    uint32_t size;
    uint32_t value;
    uint64_t reserved;
    uint32_t source;
};

template <typename Engine>
struct DecodedDirectHandlers;

class ARMInstructionSetSimulatorWithRegisters : public ARMInstructionSetSimulator
{
    template <typename Engine>
    friend struct DecodedDirectHandlers;

public:
    ARMInstructionSetSimulatorWithRegisters(ARMRegisters *registers, int architecture, uint32_t statusMask);
    ~ARMInstructionSetSimulatorWithRegisters() override;

    // The register interface over the register file.
    uint32_t readRegister(int number, bool modeAware = true) override;
    void writeRegister(int number, uint32_t value, bool modeAware = true) override;
    uint32_t readStatusRegister() override;
    void writeStatusRegister(uint32_t value) override;
    void restoreStatusFromSPSR() override;
    void alignPC() override;
    int processorMode() override;
    uint32_t readSPSR(int mode) override;
    void writeSPSR(int mode, uint32_t value) override;
    int flagN() override;
    int flagZ() override;
    int flagC() override;
    int flagV() override;
    bool isThumbState() override;
    int flagQ() override;
    uint32_t flagsGE() override;
    int flagE() override;
    void setFlagsNZ(int32_t result) override;
    void setFlagN(bool value) override;
    void setFlagZ(bool value) override;
    void setFlagC(bool value) override;
    void setFlagV(bool value) override;
    void setThumbState(bool thumb) override;
    void setFlagQ(bool value) override;
    void setFlagsGE(uint32_t value) override;
    void setFlagE(uint32_t value) override;
    uint32_t nextInstructionAddress() override;
    uint32_t currentInstructionAddress() override;

    using ARMInstructionSetSimulator::readRegister;
    using ARMInstructionSetSimulator::writeRegister;

    virtual void reset();
    virtual void step() = 0;
    // Completes one instruction: a second step when the first left half a Thumb instruction.
    void stepInstruction();
    // Runs up to count instructions while the running flag stays set, in decoded blocks where
    // the engine can; answers how many ran. It leaves before an instruction breakpoint and after
    // an instruction that the host must look at (see hostMustLook).
    uint64_t run(uint64_t count);
    // Runs up to budget instructions in decoded blocks from the PC on, as many calls of step
    // would; answers how many ran, 0 where the step path must take the next one.
    virtual uint32_t runBlocks(uint32_t) { return 0; }
    // Stack bounds the host watches while it runs the engine; zero for either watches nothing.
    void watchStack(uint64_t lower, uint64_t upper)
    {
        stackWatched = lower && upper;
        stackLower = lower;
        stackUpper = upper;
    }
    bool stackOutsideBounds() const { return stackWatched && stackPointerOutside(); }
    // Whether a run leaves after the instruction just done: it put a word on the debug channel
    // or read one, or it took the stack pointer outside the watched bounds.
    bool hostMustLook() const { return (debugChannel && !channelAtStart) || stackOutsideBounds(); }
    // Decoded instructions call the executors as the engine class sees them, without the vtable.
    template <typename Engine>
    void useExecutorsOf()
    {
        cache.useExecutors(DecodedExecutorTable::of<Engine>());
        blockCache.useExecutors(DecodedExecutorTable::of<Engine>());
    }
    // Decoded blocks that overlap a written range are dropped, and a block running leaves off.
    void forgetDecoded(uint32_t address, uint32_t length)
    {
        if (blockCache.invalidate(address, length))
            leaveBlock = true;
    }
    virtual void setAuxiliaryFlag(bool) {}
    virtual bool auxiliaryFlag() { return true; }
    virtual void setHaltInstruction(uint32_t thumbPattern, uint32_t armPattern, uint32_t ignoredBits);
    virtual void programCounterWritten(uint32_t) {}
    void pollInterrupt() override {}
    virtual uint32_t statusRegisterMask() { return statusMask; }
    virtual bool preExecute(bool thumb, uint32_t instruction);
    virtual void postExecute(uint32_t cycles);
    virtual const char *securityStateText() { return ""; }

    virtual bool fetchHalfWord(uint32_t address, uint32_t &value) = 0;
    virtual bool fetchWord(uint32_t address, uint32_t &value) = 0;

    // The hottest branch, with the condition and r15 as this class answers them (no subclass
    // changes either), so it makes no virtual call.
    void thumbConditionalBranch(uint32_t cond, uint32_t imm8) override
    {
        if (conditionHolds(int(cond)))
            branchTo(currentAddress + 4 + uint32_t(int32_t(int8_t(imm8)) * 2));
    }

    void stopExecution() override
    {
        running = false;
        leaveBlock = true;
    }
    void notImplemented(const char *group) override;

    void resetRunState();
    // Before a run: instruction breakpoints into the address array, watchpoints into theirs.
    void collectBreakpoints();
    // Whether an instruction breakpoint stands at the address; the hit list then names it.
    bool isBreakpointAddress(uint32_t address);
    // Whether an instruction breakpoint is set at the address, hit or not.
    bool breakpointListed(uint32_t address) const
    {
        for (uint32_t i = 0; i < instructionBreakpointCount; ++i)
            if (instructionBreakpoints[i] == address)
                return true;
        return false;
    }
    // After an engine access: the watchpoints it hits join the hit list.
    void watchAccess(uint32_t address, uint32_t value, uint32_t size, bool read);
    void setTraceCapacity(uint32_t capacity);
    void setTraceEnabled(bool enabled) { traceEnabled = enabled; }
    void clearTrace();
    void traceStart();
    const SimulatorTraceEntry *nextTraceEntry();
    void recordTrace(uint32_t kind, uint32_t address, uint32_t size, uint32_t value, uint32_t source = 0);
    void recordExecution(uint32_t address, bool executed);
    // Keeps the execution-count map without the trace ring, so blocks may run as host code,
    // which counts its instructions in slots of its own; blocks decoded before are dropped.
    void keepExecutionCounts(bool on)
    {
        if (on != countingExecutions)
            blockCache.clear();
        countingExecutions = on;
    }
    bool recordsExecutions() const { return traceEnabled || countingExecutions; }
    // The count slot of the instruction at the address (bit 0 marks Thumb) for translated code:
    // it lives as long as the engine, whatever happens to the block.
    uint64_t *translatedCountSlot(uint32_t address);
    // Adds what the slots counted to the execution-count map.
    void settleExecutionCounts();
    // The memory-error text of the A/R stop.
    void formatMemoryError(const MemoryError &error);

    ARMRegisters *registers;
    uint32_t currentAddress = 0;
    uint32_t fetchedInstruction = 0;
    bool running = false;
    bool debugChannel = false;
    uint32_t vectorCatchMask = 0;
    uint32_t stopReason = 0;
    uint32_t stopOnErrorOptions = 0;
    bool stopOnBranchToSelf = false;
    // Set when the run stopped at a branch to itself; the host clears it when it resumes.
    bool branchedToSelf = false;
    bool useDecodedCache = true;
    // Blocks run more often than this many times become host code, where the engine has a
    // translator; negative: never. The environment variable QUENMARK_SIMULATOR_TRANSLATION
    // ("off" or a count) sets the default, so a test suite can run either way.
    int translationThreshold = defaultTranslationThreshold();
    static int defaultTranslationThreshold();
    // The instructions that ran as translated code, for the figures, and those of them that the
    // translated code handed to the interpreter's executor.
    uint64_t translatedInstructions = 0, calledOutInstructions = 0;
    // The plain-memory window of the engine's memory paths, which the direct handlers read, and
    // its pages, which translated code reads: neither reaches the addresses the profile serves itself.
    void useTranslationWindow(const SimHostMemoryWindowEntry *window, const uintptr_t *pages)
    {
        translationWindow = window;
        translationPages = pages;
    }
    char message[1024] = {};
    std::map<uint32_t, uint32_t> fixedWords;
    std::map<uint32_t, uint16_t> fixedHalfWords;
    bool countingEnabled = true;
    uint32_t instructionCount = 0;
    bool traceEnabled = false;
    std::unordered_map<uint32_t, uint32_t> executionCounts;
    uint64_t executedTotal = 0;
    bool countingExecutions = false;
    // The instructions that run has run, translated or not.
    uint64_t instructionsRun = 0;
    SimulatorTraceSink *traceSink = nullptr;
    ARMBreakpointList breakpoints;
    static constexpr uint32_t maximumBreakpoints = 1024;
    uint32_t instructionBreakpoints[maximumBreakpoints] = {};
    uint32_t instructionBreakpointCount = 0;
    ARMSimulatorBreakpoint *dataWatchpoints[maximumBreakpoints] = {};
    uint32_t dataWatchpointCount = 0;

protected:
    // The halfword and word step bodies both profiles share.
    void executeInstruction(uint32_t halfword);
    void executeARMInstruction(uint32_t word);
    bool branchesToSelf(bool thumb, uint32_t instruction);
    bool fixedFetch(uint32_t address, bool word, uint32_t &value) const;
    // Engine reads of half-words and words consult the project's fixed values first.
    bool fixedRead(uint32_t address, uint32_t size, uint32_t &value) const
    {
        return !(size == 4 ? fixedWords.empty() : fixedHalfWords.empty()) && fixedFetch(address, size == 4, value);
    }

    uint32_t haltMask = 0, haltThumbPattern = 0, haltArmPattern = 0;
    // The register file's slots when it is a plain ARMRegisters, else null.
    uint32_t *registerSlots = nullptr;
    bool mProfile = false;
    // User and System mode see r8-r14 of the User bank in their own slots.
    bool usesUserBank() const
    {
        const uint32_t mode = registerSlots[16] & 0x1F;
        return mode == 0x10 || mode == 0x1F;
    }

    // The condition (or IT state) the decoder would have asked, then the recorded form.
    void executeDecoded(const DecodedInstruction &decoded)
    {
        if (decoded.checksCondition) {
            // Outside an IT block the IT state is zero and the condition is always: no need to ask.
            if (decoded.asksIT && registerSlots && !(registerSlots[16] & 0x0600FC00u)) {
                insideITBlock = 0;
                condition = 14;
                instructionPassed = 1;
            } else {
                condition = decoded.asksIT ? itCondition() : decoded.condition;
                if (!conditionHolds(condition))
                    return;
            }
        } else {
            condition = 14;
            instructionPassed = 1;
        }
        decoded.execute(*this, decoded.fields);
    }
    // Whether a run stops before its next instruction: a watchpoint hit by the last one, or an
    // instruction breakpoint at the PC (not before the first, which resumes from it).
    bool stopsAtBreakpoint(uint64_t done)
    {
        if (dataWatchpointCount && !breakpoints.hitList().empty())
            return true;
        return done && instructionBreakpointCount && isBreakpointAddress(nextInstructionAddress() & ~1u);
    }
    // Whether run may take decoded blocks without fetching each instruction: no fixed values
    // stand in for memory and no half instruction waits.
    bool blockRunAllowed() const
    {
        return useDecodedCache && registerSlots && fixedWords.empty() && fixedHalfWords.empty() && !halfwordPending;
    }
    // Whether the block must go by single steps: the stop at a branch to itself looks at each fetch.
    bool blockNeedsSteps(const DecodedBlock &block) const { return stopOnBranchToSelf && block.holdsBranchToSelf; }
    // The decoded block at the PC, decoded now if need be; null where the step path must serve.
    DecodedBlock *blockAt(uint32_t address, bool thumb);
    // Whether the block holds an instruction breakpoint, checked once per breakpoint set.
    bool blockHoldsBreakpoint(DecodedBlock &block)
    {
        return instructionBreakpointCount && (block.breakpointStamp == breakpointStamp ? block.holdsBreakpoint
                                                                                        : checkForBreakpoints(block));
    }
    bool checkForBreakpoints(DecodedBlock &block);
    bool stackPointerOutside() const;
    // Whether register 13 is the stack the bounds describe: an M-profile thread on its process
    // stack runs in memory its scheduler allocated, outside the linker's stack.
    virtual bool mainStackActive() const { return true; }
    // Whether a block loop must look after each instruction: at breakpoints inside the block or
    // at the watched stack bounds.
    bool blockNeedsChecks(DecodedBlock &block) { return stackWatched || blockHoldsBreakpoint(block); }
    // The per-instruction look of a checked block loop: before the instruction at the address
    // (an instruction breakpoint, not before the first of the run), or after one (stack bounds).
    bool breakpointBefore(uint32_t address, uint32_t done) const { return done && breakpointListed(address); }
    DecodedInstructionCache cache;
    DecodedBlockCache blockCache;
    // Set by whatever must end the block being run after the current instruction: a dropped
    // block, a watchpoint hit, a write to the system space.
    bool leaveBlock = false;
    // Counts the breakpoint sets collected, so blocks know when to look again.
    uint32_t breakpointStamp = 0;
    bool stackWatched = false;
    uint64_t stackLower = 0, stackUpper = 0;
    // Whether the channel flag was already up when the run began: only a new transfer ends it.
    bool channelAtStart = false;
    const SimHostMemoryWindowEntry *translationWindow = nullptr;
    const uintptr_t *translationPages = nullptr;

private:
    void afterExecution(bool thumb);

    uint32_t statusMask;
    std::vector<SimulatorTraceEntry> traceRing;
    // A deque keeps its elements where they are as it grows: translated code holds their addresses.
    std::deque<uint64_t> translatedCounts;
    std::unordered_map<uint32_t, uint64_t *> translatedCountSlots;
    uint32_t traceCapacity = 0, traceWrite = 0, traceRead = 0;
    bool traceWrapped = false, traceReading = false;
};
