#include "ARMJumpCalculator.h"

#include "ARMArchitecture.h"
#include "ARMRegisters.h"

namespace {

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

// --- A32 ---------------------------------------------------------------------------------

void ARMJumpCalculator::armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                                              uint32_t imm12)
{
    if (isLoadOfPC(L, Rt))
        ARMInstructionSetSimulator::armLoadStoreImmediate(P, U, B, W, L, Rn, Rt, imm12);
}

void ARMJumpCalculator::armLoadStoreRegister(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                                             uint32_t imm5, uint32_t type, uint32_t Rm)
{
    if (isLoadOfPC(L, Rt))
        ARMInstructionSetSimulator::armLoadStoreRegister(P, U, B, W, L, Rn, Rt, imm5, type, Rm);
}

void ARMJumpCalculator::armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn, uint32_t registerList)
{
    if (transferWhenEvaluating(L && (registerList & 0x8000)))
        ARMInstructionSetSimulator::armLoadStoreMultiple(P, U, S, W, L, Rn, registerList);
}

void ARMJumpCalculator::armDataProcessingImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t rotate,
                                                   uint32_t imm8)
{
    if (transferWhenEvaluating(Rd == 15))
        ARMInstructionSetSimulator::armDataProcessingImmediate(opcode, S, Rn, Rd, rotate, imm8);
}

void ARMJumpCalculator::armDataProcessingShiftImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd,
                                                        uint32_t imm5, uint32_t type, uint32_t Rm)
{
    if (transferWhenEvaluating(Rd == 15))
        ARMInstructionSetSimulator::armDataProcessingShiftImmediate(opcode, S, Rn, Rd, imm5, type, Rm);
}

void ARMJumpCalculator::armDataProcessingShiftRegister(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t Rs,
                                                       uint32_t type, uint32_t Rm)
{
    if (transferWhenEvaluating(Rd == 15))
        ARMInstructionSetSimulator::armDataProcessingShiftRegister(opcode, S, Rn, Rd, Rs, type, Rm);
}

void ARMJumpCalculator::armBranch(bool link, uint32_t imm24)
{
    if (transferAlways(!link || followCalls))
        ARMInstructionSetSimulator::armBranch(link, imm24);
}

void ARMJumpCalculator::armBranchLinkExchangeImmediate(bool H, uint32_t imm24)
{
    if (transferAlways(followCalls))
        ARMInstructionSetSimulator::armBranchLinkExchangeImmediate(H, imm24);
}

void ARMJumpCalculator::armBranchExchange(uint32_t kind, uint32_t Rm)
{
    if (transferWhenEvaluating(followCalls || Rm == 14))
        ARMInstructionSetSimulator::armBranchExchange(kind, Rm);
}


// --- 16-bit Thumb ------------------------------------------------------------------------

void ARMJumpCalculator::thumbHighRegisterOperation(uint32_t op, uint32_t Rm, uint32_t Rdn)
{
    if (transferWhenEvaluating(Rdn == 15 && (op == 0 || op == 2)))
        ARMInstructionSetSimulator::thumbHighRegisterOperation(op, Rm, Rdn);
}

void ARMJumpCalculator::thumbBranchExchange(bool link, uint32_t Rm, bool nonSecure)
{
    if (transferWhenEvaluating(!link || followCalls))
        ARMInstructionSetSimulator::thumbBranchExchange(link, Rm, nonSecure);
}

void ARMJumpCalculator::thumbPushPop(bool pop, bool R, uint32_t registerList)
{
    if (transferWhenEvaluating(pop && R))
        ARMInstructionSetSimulator::thumbPushPop(pop, R, registerList);
}

void ARMJumpCalculator::thumbCompareBranchZero(bool nonZero, uint32_t offset, uint32_t Rn)
{
    if (transferWhenEvaluating(!evaluate || (registers->readRegister(int(Rn)) != 0) == nonZero))
        ARMInstructionSetSimulator::thumbCompareBranchZero(nonZero, offset, Rn);
}

void ARMJumpCalculator::thumbConditionalBranch(uint32_t cond, uint32_t imm8)
{
    transfersControl = !evaluate || ARMInstructionSetSimulator::conditionPassed(int(cond));
    // The simulator's own condition test passes, so the target is known either way.
    if (evaluate)
        ARMInstructionSetSimulator::thumbConditionalBranch(cond, imm8);
}

void ARMJumpCalculator::thumbBranch(uint32_t imm11)
{
    if (transferAlways(true))
        ARMInstructionSetSimulator::thumbBranch(imm11);
}

void ARMJumpCalculator::thumbBranchLinkSuffix(uint32_t imm11)
{
    if (transferAlways(followCalls))
        ARMInstructionSetSimulator::thumbBranchLinkSuffix(imm11);
}

void ARMJumpCalculator::thumbBranchLinkExchangeSuffix(uint32_t imm11)
{
    if (transferAlways(followCalls))
        ARMInstructionSetSimulator::thumbBranchLinkExchangeSuffix(imm11);
}


// --- 32-bit Thumb ------------------------------------------------------------------------

void ARMJumpCalculator::thumb2LoadStoreMultiple(bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn, bool P, bool M,
                                                uint32_t registerList)
{
    // On v8.1-M a load with base r15 is CLRM, whose top bit clears APSR, not the PC.
    const bool clearMultiple = Rn == 15 && architecture == v8_1M_Mainline;
    if (transferWhenEvaluating(L && P && !clearMultiple))
        ARMInstructionSetSimulator::thumb2LoadStoreMultiple(hw1bit8, hw1bit7, W, L, Rn, P, M, registerList);
}

void ARMJumpCalculator::thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt, uint32_t imm12)
{
    if (isLoadOfPC(L, Rt))
        ARMInstructionSetSimulator::thumb2LoadLiteral(isSigned, U, size, L, Rt, imm12);
}

void ARMJumpCalculator::thumb2LoadStoreImmediate12(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                                   uint32_t imm12)
{
    if (isLoadOfPC(L, Rt))
        ARMInstructionSetSimulator::thumb2LoadStoreImmediate12(isSigned, size, L, Rn, Rt, imm12);
}

void ARMJumpCalculator::thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size, bool L, uint32_t Rn,
                                                          uint32_t Rt, uint32_t imm8)
{
    if (isLoadOfPC(L, Rt))
        ARMInstructionSetSimulator::thumb2LoadStoreNegativeImmediate8(isSigned, size, L, Rn, Rt, imm8);
}

void ARMJumpCalculator::thumb2LoadStorePostIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                                   bool U, uint32_t imm8)
{
    if (isLoadOfPC(L, Rt))
        ARMInstructionSetSimulator::thumb2LoadStorePostIndexed(isSigned, size, L, Rn, Rt, U, imm8);
}

void ARMJumpCalculator::thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                                  bool U, uint32_t imm8)
{
    if (isLoadOfPC(L, Rt))
        ARMInstructionSetSimulator::thumb2LoadStorePreIndexed(isSigned, size, L, Rn, Rt, U, imm8);
}

void ARMJumpCalculator::thumb2LoadStoreRegisterOffset(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt,
                                                      uint32_t imm2, uint32_t Rm)
{
    if (isLoadOfPC(L, Rt))
        ARMInstructionSetSimulator::thumb2LoadStoreRegisterOffset(isSigned, size, L, Rn, Rt, imm2, Rm);
}

void ARMJumpCalculator::thumb2LoadStoreExclusiveOther(bool L, uint32_t Rn, uint32_t Rt, uint32_t hw2bits11to8,
                                                      uint32_t op, uint32_t hw2bits3to0)
{
    if (transferWhenEvaluating(L && (op == 0 || op == 1)))
        ARMInstructionSetSimulator::thumb2LoadStoreExclusiveOther(L, Rn, Rt, hw2bits11to8, op, hw2bits3to0);
}

// TST, TEQ, CMN and CMP are AND, EOR, ADD and SUB with S set and Rd field 15.
static bool writesPCByDataProcessing(uint32_t op, bool S, uint32_t Rd)
{
    return Rd == 15 && !(S && (op == 0 || op == 4 || op == 8 || op == 13));
}

void ARMJumpCalculator::thumb2DataProcessingModifiedImmediate(uint32_t op, bool S, uint32_t Rn, uint32_t Rd,
                                                              uint32_t imm12)
{
    if (transferWhenEvaluating(writesPCByDataProcessing(op, S, Rd)))
        ARMInstructionSetSimulator::thumb2DataProcessingModifiedImmediate(op, S, Rn, Rd, imm12);
}

void ARMJumpCalculator::thumb2DataProcessingShiftedRegister(uint32_t op, bool S, uint32_t Rn, uint32_t Rd,
                                                            uint32_t imm3imm2, uint32_t type, uint32_t Rm,
                                                            bool hw2bit15)
{
    if (transferWhenEvaluating(writesPCByDataProcessing(op, S, Rd)))
        ARMInstructionSetSimulator::thumb2DataProcessingShiftedRegister(op, S, Rn, Rd, imm3imm2, type, Rm, hw2bit15);
}

void ARMJumpCalculator::thumb2AddSubtractWide(bool subtract, uint32_t hw1bits5to4, uint32_t Rn, uint32_t Rd,
                                              uint32_t imm12)
{
    if (transferWhenEvaluating(Rd == 15))
        ARMInstructionSetSimulator::thumb2AddSubtractWide(subtract, hw1bits5to4, Rn, Rd, imm12);
}

void ARMJumpCalculator::thumb2MoveWide(bool top, uint32_t hw1bits5to4, uint32_t Rd, uint32_t imm16)
{
    if (transferWhenEvaluating(Rd == 15))
        ARMInstructionSetSimulator::thumb2MoveWide(top, hw1bits5to4, Rd, imm16);
}

void ARMJumpCalculator::thumb2Branch(int32_t offset)
{
    if (transferAlways(true))
        ARMInstructionSetSimulator::thumb2Branch(offset);
}
void ARMJumpCalculator::thumb2BranchLink(int32_t offset)
{
    if (transferAlways(followCalls))
        ARMInstructionSetSimulator::thumb2BranchLink(offset);
}

void ARMJumpCalculator::thumb2BranchLinkExchange(int32_t offset)
{
    if (transferAlways(followCalls))
        ARMInstructionSetSimulator::thumb2BranchLinkExchange(offset);
}

void ARMJumpCalculator::thumb2ConditionalBranch(uint32_t cond, int32_t offset)
{
    transfersControl = !evaluate || ARMInstructionSetSimulator::conditionPassed(int(cond));
    if (evaluate)
        ARMInstructionSetSimulator::thumb2ConditionalBranch(cond, offset);
}

void ARMJumpCalculator::thumb2LowOverheadLoop(uint32_t word)
{
    // The forms the simulator refuses for their vector state: WLS and DLS carry bit 22, the
    // loop ends base register 15.
    const bool loopStart = (word >> 22) & 1, loopEnd = !loopStart && ((word >> 16) & 15) == 15;
    const bool countSetting = (word >> 13) & 1;
    if (!loopStart && countSetting) {
        // DLSTP, VCTP and LCTP never branch; DLSTP still starts a loop, so unevaluated it is
        // taken as a transfer like every loop instruction. VCTP and LCTP set vector state only.
        const bool dlstp = !loopEnd && !((word >> 11) & 1);
        transfersControl = dlstp && !evaluate;
        return;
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
            return;
        }
        ARMInstructionSetSimulator::thumb2LowOverheadLoop(word);
        // A loop instruction the simulator cannot run may still branch: its target is unknown.
        transfersControl = pcWritten || notExecutable;
        pcWritten = pcWritten && !notExecutable;
    } else {
        transfersControl = true;
    }
}

