#include "ARMJumpCalculator.h"

#include "ARMArchitecture.h"
#include "ARMRegisters.h"

namespace {

using Form = ARMJumpCalculator::Form;

// The forms that cannot change the flow but whose execution is harmless here: the simulator
// runs them, and a write of r15 they make still gives the next PC.
constexpr bool runsInSimulator(Form form)
{
    switch (form) {
    case Form::armPreload:
    case Form::armBitFieldClearInsert:
    case Form::armBitFieldExtract:
    case Form::armMoveWide:
    case Form::reverseBits:
    case Form::thumb2ScalarShiftConditionalSelect:
    case Form::thumb2Divide:
    case Form::thumb2PreloadLiteral:
    case Form::thumb2PreloadImmediate12:
    case Form::thumb2PreloadNegativeImmediate8:
    case Form::thumb2PreloadRegister:
    case Form::nop:
    case Form::sendEvent:
    case Form::waitForEvent:
    case Form::waitForInterrupt:
    case Form::yield:
    case Form::debugHint:
    case Form::clearExclusive:
    case Form::dataSynchronizationBarrier:
    case Form::dataMemoryBarrier:
    case Form::instructionSynchronizationBarrier:
    case Form::exceptionReturn:
    case Form::haltOrHypervisorCall:
    case Form::thumb2ChangeProcessorState:
    case Form::simdExtension:
    case Form::vfpLoadStore:
    case Form::vfpDataProcessing:
    case Form::vfpExtension:
    case Form::vfpMoveSingle:
    case Form::vfpMoveTwoRegisters:
    case Form::mveLoadStore:
    case Form::mveDataProcessing:
    case Form::mveMoveTwoLanes:
        return true;
    default:
        return false;
    }
}

constexpr uint32_t vectorTableOffsetRegister = 0xE000ED08;

} // namespace

ARMJumpCalculator::ARMJumpCalculator(int architecture)
    : ARMInstructionSetSimulator(architecture)
{
}

bool ARMJumpCalculator::computeNextPC(ARMRegisters *registerFile, uint32_t address, uint32_t instruction,
                                      bool evaluateFlow, bool followCallsToo, bool &nextKnown, uint32_t &nextPC,
                                      int &instructionSet, bool &secondHalf)
{
    registers = registerFile;
    instructionAddress = address;
    evaluate = evaluateFlow;
    followCalls = followCallsToo;
    transfersControl = false;
    pcWritten = false;
    notExecutable = false;
    capturedSP = registers->readRegister(13);
    if (!secondHalf)
        capturedLR = registers->readRegister(14);
    if (registers->isThumbState()) {
        armState = false;
        fallThroughAddress = address + (secondHalf ? 4 : 2);
        decodeThumb(instruction & 0xFFFF);
    } else {
        armState = true;
        fallThroughAddress = address + 4;
        decodeARM(instruction);
    }
    nextKnown = pcWritten;
    nextPC = writtenPC;
    secondHalf = halfwordPending;
    bool result = transfersControl;
    if (result && condition != 14) {
        if (!evaluate) {
            nextKnown = false;
            return true;
        }
        result = ARMInstructionSetSimulator::conditionPassed(condition);
    }
    if (nextKnown) {
        instructionSet = armState ? 1 : 2;
        nextPC &= ~1u;
    }
    return result;
}

uint32_t ARMJumpCalculator::readRegister(int number, bool modeAware)
{
    if (number == 15)
        return instructionAddress + (armState ? 8 : 4);
    if (number == 14)
        return capturedLR;
    return modeAware ? registers->readRegister(number) : registers->registerValue(number);
}

void ARMJumpCalculator::writeRegister(int number, uint32_t value, bool)
{
    if (number == 13) {
        capturedSP = value;
    } else if (number == 14) {
        capturedLR = value;
    } else if (number == 15) {
        writtenPC = value;
        pcWritten = true;
    }
}

uint32_t ARMJumpCalculator::readStatusRegister() { return registers->registerValue(16); }
int ARMJumpCalculator::processorMode() { return registers->processorMode(); }
uint32_t ARMJumpCalculator::readSPSR(int mode) { return registers->readSpecialRegister(mode); }
int ARMJumpCalculator::flagN() { return registers->flagN(); }
int ARMJumpCalculator::flagZ() { return registers->flagZ(); }
int ARMJumpCalculator::flagC() { return registers->flagC(); }
int ARMJumpCalculator::flagV() { return registers->flagV(); }
bool ARMJumpCalculator::isThumbState() { return registers->isThumbState(); }
int ARMJumpCalculator::flagQ() { return registers->flagQ(); }
uint32_t ARMJumpCalculator::flagsGE() { return 0; }
int ARMJumpCalculator::flagE() { return 0; }
uint32_t ARMJumpCalculator::nextInstructionAddress() { return fallThroughAddress; }
uint32_t ARMJumpCalculator::currentInstructionAddress() { return instructionAddress; }
void ARMJumpCalculator::setThumbState(bool thumb) { armState = !thumb; }

void ARMJumpCalculator::writeStatusRegister(uint32_t) {}
void ARMJumpCalculator::restoreStatusFromSPSR() {}
void ARMJumpCalculator::alignPC() {}
void ARMJumpCalculator::writeSPSR(int, uint32_t) {}
void ARMJumpCalculator::setFlagsNZ(int32_t) {}
void ARMJumpCalculator::setFlagN(bool) {}
void ARMJumpCalculator::setFlagZ(bool) {}
void ARMJumpCalculator::setFlagC(bool) {}
void ARMJumpCalculator::setFlagV(bool) {}
void ARMJumpCalculator::setFlagQ(bool) {}
void ARMJumpCalculator::setFlagsGE(uint32_t) {}
void ARMJumpCalculator::setFlagE(uint32_t) {}

void ARMJumpCalculator::undefinedInstruction() { enterVector(4, 24); }
void ARMJumpCalculator::supervisorCall() { enterVector(8, 44); }

void ARMJumpCalculator::enterVector(uint32_t arVector, uint32_t mVectorOffset)
{
    transfersControl = true;
    pcWritten = true;
    if (isMProfile()) {
        writtenPC = engineReadWord(engineReadWord(vectorTableOffsetRegister) + mVectorOffset) & ~1u;
        armState = false;
    } else {
        writtenPC = arVector;
        armState = true;
    }
}

bool ARMJumpCalculator::transferWhenEvaluating(bool transfers)
{
    transfersControl = transfersControl || transfers;
    return transfers && evaluate;
}

bool ARMJumpCalculator::transferAlways(bool transfers)
{
    transfersControl = transfersControl || transfers;
    return transfers;
}

template <Form form, typename... Fields> bool ARMJumpCalculator::admits(Fields...)
{
    return runsInSimulator(form);
}

// --- A32 ---------------------------------------------------------------------------------

template <> bool ARMJumpCalculator::admits<Form::armLoadStoreImmediate>(bool, bool, bool, bool, bool L, uint32_t,
                                                                        uint32_t Rt, uint32_t)
{
    return isLoadOfPC(L, Rt);
}

template <> bool ARMJumpCalculator::admits<Form::armLoadStoreRegister>(bool, bool, bool, bool, bool L, uint32_t,
                                                                       uint32_t Rt, uint32_t, uint32_t, uint32_t)
{
    return isLoadOfPC(L, Rt);
}

template <> bool ARMJumpCalculator::admits<Form::armLoadStoreMultiple>(bool, bool, bool, bool, bool L, uint32_t,
                                                                       uint32_t registerList)
{
    return transferWhenEvaluating(L && (registerList & 0x8000));
}

template <> bool ARMJumpCalculator::admits<Form::armDataProcessingImmediate>(uint32_t, bool, uint32_t, uint32_t Rd,
                                                                             uint32_t, uint32_t)
{
    return transferWhenEvaluating(Rd == 15);
}

template <> bool ARMJumpCalculator::admits<Form::armDataProcessingShiftImmediate>(uint32_t, bool, uint32_t,
                                                                                  uint32_t Rd, uint32_t, uint32_t,
                                                                                  uint32_t)
{
    return transferWhenEvaluating(Rd == 15);
}

template <> bool ARMJumpCalculator::admits<Form::armDataProcessingShiftRegister>(uint32_t, bool, uint32_t,
                                                                                 uint32_t Rd, uint32_t, uint32_t,
                                                                                 uint32_t)
{
    return transferWhenEvaluating(Rd == 15);
}

template <> bool ARMJumpCalculator::admits<Form::armBranch>(bool link, uint32_t)
{
    return transferAlways(!link || followCalls);
}

template <> bool ARMJumpCalculator::admits<Form::armBranchLinkExchangeImmediate>(bool, uint32_t)
{
    return transferAlways(followCalls);
}

template <> bool ARMJumpCalculator::admits<Form::armBranchExchange>(uint32_t, uint32_t Rm)
{
    return transferWhenEvaluating(followCalls || Rm == 14);
}

template <> bool ARMJumpCalculator::admits<Form::armUndefined>() { return true; }
template <> bool ARMJumpCalculator::admits<Form::armSupervisorCall>(uint32_t) { return true; }

// --- 16-bit Thumb ------------------------------------------------------------------------

template <> bool ARMJumpCalculator::admits<Form::thumbHighRegisterOperation>(uint32_t op, uint32_t, uint32_t Rdn)
{
    return transferWhenEvaluating(Rdn == 15 && (op == 0 || op == 2));
}

template <> bool ARMJumpCalculator::admits<Form::thumbBranchExchange>(bool link, uint32_t, bool)
{
    return transferWhenEvaluating(!link || followCalls);
}

template <> bool ARMJumpCalculator::admits<Form::thumbPushPop>(bool pop, bool R, uint32_t)
{
    return transferWhenEvaluating(pop && R);
}

template <> bool ARMJumpCalculator::admits<Form::thumbCompareBranchZero>(bool nonZero, uint32_t, uint32_t Rn)
{
    return transferWhenEvaluating(!evaluate || (registers->readRegister(int(Rn)) != 0) == nonZero);
}

template <> bool ARMJumpCalculator::admits<Form::thumbConditionalBranch>(uint32_t cond, uint32_t)
{
    transfersControl = !evaluate || ARMInstructionSetSimulator::conditionPassed(int(cond));
    // The simulator's own condition test passes, so the target is known either way.
    return evaluate;
}

template <> bool ARMJumpCalculator::admits<Form::thumbBranch>(uint32_t) { return transferAlways(true); }
template <> bool ARMJumpCalculator::admits<Form::thumbBranchLinkPrefix>(uint32_t) { return true; }

template <> bool ARMJumpCalculator::admits<Form::thumbBranchLinkSuffix>(uint32_t)
{
    return transferAlways(followCalls);
}

template <> bool ARMJumpCalculator::admits<Form::thumbBranchLinkExchangeSuffix>(uint32_t)
{
    return transferAlways(followCalls);
}

template <> bool ARMJumpCalculator::admits<Form::thumbSupervisorCall>(uint32_t) { return true; }
template <> bool ARMJumpCalculator::admits<Form::thumbUndefined>() { return true; }

// --- 32-bit Thumb ------------------------------------------------------------------------

template <> bool ARMJumpCalculator::admits<Form::thumb2LoadStoreMultiple>(bool, bool, bool, bool L, uint32_t Rn,
                                                                          bool P, bool, uint32_t)
{
    // On v8.1-M a load with base r15 is CLRM, whose top bit clears APSR, not the PC.
    const bool clearMultiple = Rn == 15 && architecture == v8_1M_Mainline;
    return transferWhenEvaluating(L && P && !clearMultiple);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2LoadLiteral>(bool, bool, uint32_t, bool L, uint32_t Rt,
                                                                    uint32_t)
{
    return isLoadOfPC(L, Rt);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2LoadStoreImmediate12>(bool, uint32_t, bool L, uint32_t,
                                                                             uint32_t Rt, uint32_t)
{
    return isLoadOfPC(L, Rt);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2LoadStoreNegativeImmediate8>(bool, uint32_t, bool L,
                                                                                    uint32_t, uint32_t Rt, uint32_t)
{
    return isLoadOfPC(L, Rt);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2LoadStorePostIndexed>(bool, uint32_t, bool L, uint32_t,
                                                                             uint32_t Rt, bool, uint32_t)
{
    return isLoadOfPC(L, Rt);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2LoadStorePreIndexed>(bool, uint32_t, bool L, uint32_t,
                                                                            uint32_t Rt, bool, uint32_t)
{
    return isLoadOfPC(L, Rt);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2LoadStoreRegisterOffset>(bool, uint32_t, bool L, uint32_t,
                                                                                uint32_t Rt, uint32_t, uint32_t)
{
    return isLoadOfPC(L, Rt);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2LoadStoreExclusiveOther>(bool L, uint32_t, uint32_t,
                                                                                uint32_t, uint32_t op, uint32_t)
{
    return transferWhenEvaluating(L && (op == 0 || op == 1));
}

// TST, TEQ, CMN and CMP are AND, EOR, ADD and SUB with S set and Rd field 15.
static bool writesPCByDataProcessing(uint32_t op, bool S, uint32_t Rd)
{
    return Rd == 15 && !(S && (op == 0 || op == 4 || op == 8 || op == 13));
}

template <> bool ARMJumpCalculator::admits<Form::thumb2DataProcessingModifiedImmediate>(uint32_t op, bool S,
                                                                                        uint32_t, uint32_t Rd,
                                                                                        uint32_t)
{
    return transferWhenEvaluating(writesPCByDataProcessing(op, S, Rd));
}

template <> bool ARMJumpCalculator::admits<Form::thumb2DataProcessingShiftedRegister>(uint32_t op, bool S,
                                                                                      uint32_t, uint32_t Rd,
                                                                                      uint32_t, uint32_t,
                                                                                      uint32_t, bool)
{
    return transferWhenEvaluating(writesPCByDataProcessing(op, S, Rd));
}

template <> bool ARMJumpCalculator::admits<Form::thumb2AddSubtractWide>(bool, uint32_t, uint32_t, uint32_t Rd,
                                                                        uint32_t)
{
    return transferWhenEvaluating(Rd == 15);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2MoveWide>(bool, uint32_t, uint32_t Rd, uint32_t)
{
    return transferWhenEvaluating(Rd == 15);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2Branch>(int32_t) { return transferAlways(true); }
template <> bool ARMJumpCalculator::admits<Form::thumb2BranchLink>(int32_t) { return transferAlways(followCalls); }

template <> bool ARMJumpCalculator::admits<Form::thumb2BranchLinkExchange>(int32_t)
{
    return transferAlways(followCalls);
}

template <> bool ARMJumpCalculator::admits<Form::thumb2ConditionalBranch>(uint32_t cond, int32_t)
{
    transfersControl = !evaluate || ARMInstructionSetSimulator::conditionPassed(int(cond));
    return evaluate;
}

template <> bool ARMJumpCalculator::admits<Form::thumb2LowOverheadLoop>(uint32_t word)
{
    // The forms the simulator refuses for their vector state: WLS and DLS carry bit 22, the
    // loop ends base register 15.
    const bool loopStart = (word >> 22) & 1, loopEnd = !loopStart && ((word >> 16) & 15) == 15;
    const bool countSetting = (word >> 13) & 1;
    if (!loopStart && countSetting) {
        // DLSTP, VCTP and LCTP: no branch, only the vector state the simulator leaves out.
        return false;
    }
    if (!loopStart && !loopEnd) {
        // WLSTP branches exactly as WLS does.
        word = (word | 1u << 22) & ~(3u << 20);
    }
    if (evaluate) {
        const bool letp = loopEnd && ((word >> 20) & 3) == 1;
        const uint32_t count = registers->readRegister(14);
        // With no element count, only a count beyond the widest vector's (16) or at most 1 is sure.
        loopDecrement = !letp ? 1 : tailPredicationElements ? tailPredicationElements : count > 16 ? 16 : 1;
        if (letp && !tailPredicationElements && count > 1 && count <= 16) {
            transfersControl = true;
            return false;
        }
        ARMInstructionSetSimulator::thumb2LowOverheadLoop(word);
        // A loop instruction the simulator cannot run may still branch: its target is unknown.
        transfersControl = pcWritten || notExecutable;
        pcWritten = pcWritten && !notExecutable;
    } else {
        transfersControl = true;
    }
    return false;
}

#define ARM_JUMP_FORM(name, params, args)                                                                    \
    void ARMJumpCalculator::name params                                                                      \
    {                                                                                                        \
        if (admits<Form::name> args)                                                                         \
            ARMInstructionSetSimulator::name args;                                                           \
    }
#define ARM_JUMP_UNDEFINED_FORM(name, params, args, target)
ARM_INSTRUCTION_FORMS(ARM_JUMP_FORM, ARM_JUMP_UNDEFINED_FORM)
#undef ARM_JUMP_FORM
#undef ARM_JUMP_UNDEFINED_FORM
