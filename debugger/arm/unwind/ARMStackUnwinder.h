#pragma once
// Rebuilds an ARM call stack after a stop: the innermost frame from the live registers, each
// caller by call-frame information, then by the link register of an M-profile exception frame,
// with exception entry recognised on both profiles.
#include "ARMFrame.h"

#include <memory>
#include <optional>
#include <vector>

struct DwarfRegisterRule;
class ARMUnwindEnvironment;

class ARMStackUnwinder
{
public:
    using FrameList = std::vector<std::unique_ptr<ARMFrame>>;

    ARMStackUnwinder(ARMUnwindEnvironment *environment, bool isMProfile, uint32_t vectorBase);

    // Appends the innermost frame and its callers to frames, which the caller has emptied.
    // The innermost frame has entered that many of the calls inlined at its pc whose entry the pc is.
    void buildCallStack(const ARMRegisters &current, FrameList &frames, int inlineEntriesEntered = 0);
    // Replaces the stack by one frame for an address, or none when no function holds it.
    void setSingleFrame(uint32_t address, FrameList &frames);
    bool describeFrame(uint32_t pc, QString &programFileName, Path &sourceFile, QString &functionName, int &line);
    // Names the frame after the inlined subroutine at its pc and appends a frame for the
    // function it was inlined into.
    void addInlinedFrames(ARMFrame &frame, FrameList &frames);
    void nameActiveException(ARMFrame &frame);
    // Appends a frame for each function the call of the caller passed through by tail calls on its
    // way to the callee's function, as the call-site records of the caller's program give them.
    void addTailCallFrames(const ARMFrame &callee, const ARMFrame &caller, FrameList &frames);

    std::unique_ptr<ARMFrame> unwindByCallFrameInfo(ARMFrame &frame);
    // For code without call-frame information: the prologue from the function's entry up to
    // the pc gives the frame size and where the caller's registers were saved.
    std::unique_ptr<ARMFrame> unwindByCodeAnalysis(ARMFrame &frame);
    // Turns a frame holding the caller's registers into the caller: pc from r14, at the call.
    void unwindByLinkRegister(ARMFrame &frame);
    std::unique_ptr<ARMFrame> unwindExceptionFrame(ARMFrame &frame);
    std::unique_ptr<ARMFrame> unwindExceptionVector(ARMFrame &frame);
    bool isVectorHandler(uint32_t vectorOffset, uint32_t pc);
    // The call instruction that returns to the address, or 0 when the instruction before it is none.
    uint32_t callSiteOf(uint32_t returnAddress);
    uint32_t evaluateCfiRule(ARMFrame &frame, const DwarfRegisterRule &rule, int registerNumber, uint32_t cfa);

    // The value an undefined register reads as in the caller.
    static constexpr uint32_t undefinedValue = 0xFEFEFEFE;

private:
    // Whether the caller is no step outward: a repeat of a frame already listed, or (within one
    // stack) a stack pointer below its callee's, as corrupt saved registers give.
    static bool isImpossibleCaller(const ARMFrame &callee, const ARMFrame &caller, const FrameList &frames);
    std::unique_ptr<ARMFrame> unwindException(ARMFrame &frame);
    bool readHalfword(uint32_t address, uint32_t &value);

    ARMUnwindEnvironment *environment;
    bool isMProfile;
    uint32_t vectorBase;
    // The target's registers of the stack being built: banked copies no frame restores come from here.
    std::optional<ARMRegisters> liveRegisters;
};
