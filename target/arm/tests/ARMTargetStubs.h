/*
 * Derives from the ARM target class given as Base, so that a test runs that class's own logic with
 * no hardware behind it. A test sets toRead, runSucceeds, reason and file beforehand, and looks at
 * calls, written and stoppedDepth afterwards. The overrides that record themselves append one
 * string to calls, so the vector shows the order in which the code under test used them. The
 * remaining overrides do nothing or give a fixed answer.
 */
#pragma once
// The execution, breakpoint and comms operations of an ARM target as tests need them: a
// register file, scripted run results, and every other operation answering "nothing".
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"

#include <string>
#include <vector>

template <class Base>
class ARMTargetStubs : public Base
{
public:
    using Base::Base;

    bool isStopped() override { return true; }
    // Base itself must convert to TargetMemoryInterface, so memory access through this pointer
    // ends in the word overrides below.
    TargetMemoryInterface *targetMemoryInterface() override { return this; }
    void resetTarget(bool, bool) override {}
    void go() override {}
    void runFrom(bool, uint64_t, bool) override {}
    void stepInstruction() override {}
    void stop() override { calls.push_back("stop"); }
    int writeWords(uint32_t count, const uint32_t *words, uint32_t, bool) override
    {
        // assign replaces the earlier contents, so written holds the last block only; the address
        // is dropped and calls gets no entry.
        written.assign(words, words + count);
        return int(count);
    }
    int readWords(uint32_t count, uint32_t *words, uint32_t) override
    {
        // Reading starts at toRead[0] whatever the address. With toRead = {5, 6} and count = 3 the
        // caller gets 5, 6, 0.
        for (uint32_t i = 0; i < count; ++i)
            words[i] = i < toRead.size() ? toRead[i] : 0;
        return int(count);
    }
    int commsStatus(int) override { return 0; }
    void setDebugIOBreakpoint(bool) override {}
    ARMBreakpoint *setBreakpoint(uint64_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, bool) override
    {
        return nullptr;
    }
    void clearBreakpoint(ARMBreakpoint *) override {}
    void refreshDebugState() override {}
    void clearAllBreakpoints() override {}
    void clearTemporaryBreakpoints() override {}
    void invalidateTargetState() override { calls.push_back("invalidateTargetState"); }
    std::vector<ARMBreakpoint *> hitBreakpoints() override { return {}; }
    ARMBreakpoint *findBreakpoint(uint64_t, bool) override { return nullptr; }
    ARMRegisters *armRegisters() override { return &file; }
    TargetRegisterInterface *registers() override { return &file; }
    // The assignment is also the return value: stopped becomes true and the poll reports success.
    bool pollStopped(bool &stopped) override { return stopped = true; }
    bool runTo(uint32_t address, uint32_t) override
    {
        // to_string writes decimal, so address 0x100 is recorded as "runTo 256".
        calls.push_back("runTo " + std::to_string(address));
        return runSucceeds;
    }
    bool runUntilStop(uint32_t) override
    {
        calls.push_back("runUntilStop");
        return runSucceeds;
    }
    int vectorCatchKind() override { return 0; }
    bool supportsVectorCatch() override { return false; }
    uint32_t vectorCatchMask() override { return 0; }
    void setVectorCatchMask(uint32_t) override {}
    uint32_t vectorCatchReason() override { return reason; }
    QString implementation() override { return "stub"; }
    QString type() override { return "stub target"; }
    int stopReason() override { return 0; }
    // Paired with endStoppedAccess: balanced use brings stoppedDepth back to 0, and a missing end
    // leaves it positive.
    void beginStoppedAccess() override { ++stoppedDepth, calls.push_back("begin"); }
    void endStoppedAccess(unsigned) override { --stoppedDepth, calls.push_back("end"); }
    bool callFunction(uint32_t address, uint32_t r0, uint32_t, uint32_t, uint32_t, uint32_t stackPointer,
                      uint32_t returnAddress, uint32_t, uint32_t &result, uint32_t *, const uint32_t *) override
    {
        // A call clobbers what a real one would before it reports.
        file.setRegisterValue(0, 0xBAD), file.setRegisterValue(13, 0xBAD), file.setRegisterValue(15, address);
        calls.push_back("call sp=" + std::to_string(stackPointer) + " lr=" + std::to_string(returnAddress));
        // The result is set even when runSucceeds is false; r0 = 41 gives 42, and only the return
        // value tells success from failure.
        result = r0 + 1;
        return runSucceeds;
    }

    ARMRegisters file{false};
    std::vector<std::string> calls;
    std::vector<uint32_t> written;
    std::vector<uint32_t> toRead;
    bool runSucceeds = true;
    uint32_t reason = 0;
    int stoppedDepth = 0;
};
