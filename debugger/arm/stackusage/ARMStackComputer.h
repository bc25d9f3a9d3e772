#pragma once
// Finds how much stack a function's prologue claims and where it saved its registers, by
// walking its instructions from the entry and following only the stack pointer's arithmetic,
// up to the first control transfer, rise of the stack pointer or mode change.
#include "ARMJumpCalculator.h"
#include "StackComputer.h"

class ElfSymbol;

class ARMStackComputer : public StackComputer, public ARMJumpCalculator
{
public:
    explicit ARMStackComputer(int architecture);

    // The bytes of stack the prologue claims at most.
    unsigned computeStackUsage(ElfSymbol *function, uint32_t length) override;
    // Walks [start, end) with the register file and answers the lowest stack offset reached.
    int scan(ARMRegisters *registers, uint32_t start, uint32_t end);

    int stackOffset() const { return spOffset; }
    int linkRegisterOffset() const { return lrOffset; }
    int savedRegisterOffset(int number) const { return number >= 0 && number < 15 ? savedOffsets[number] : 0; }
    bool hasStopped() const { return stopped; }

    using ARMJumpCalculator::readRegister;
    using ARMJumpCalculator::writeRegister;
    uint32_t readRegister(int number, bool modeAware = true) override;
    void writeRegister(int number, uint32_t value, bool modeAware = true) override;

    void armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn, uint32_t Rt,
                               uint32_t imm12) override;
    void armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn, uint32_t registerList) override;
    void armDataProcessingImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd, uint32_t rotate,
                                    uint32_t imm8) override;
    void armMoveToStatusImmediate(bool R, uint32_t mask, uint32_t rotate, uint32_t imm8) override;
    void armMoveToStatusRegister(bool R, uint32_t selector, uint32_t Rn, bool banked) override;
    void armChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) override;
    void thumbAdjustStackPointer(bool add, uint32_t imm7) override;
    void thumbPushPop(bool pop, bool R, uint32_t registerList) override;
    void thumb2LoadStoreMultiple(bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn, bool P, bool M,
                                 uint32_t registerList) override;
    void thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn, uint32_t Rt, bool U,
                                   uint32_t imm8) override;
    void thumb2MoveToStatus(bool R, uint32_t Rn, uint32_t mask, uint32_t SYSm) override;
    void thumb2ChangeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) override;
    void thumbIfThen(uint32_t firstCondition, uint32_t mask) override;
    void coprocessorLoadStore(uint32_t two, bool P, bool U, bool D, bool W, bool L, uint32_t Rn, uint32_t CRd,
                              uint32_t coprocessor, uint32_t imm8) override;

    int lrOffset = 0;
    int spOffset = 0;
    int savedOffsets[15] = {};
    bool stopped = false;
    uint32_t itAddress = 0;

private:
    bool directlyAfterIT() const { return instructionAddress == itAddress + 2; }
    // A store-multiple, decrement before, of the list: the block below the current offset.
    void push(uint32_t registerList);
    // The load-multiple and store-multiple rules shared by A32 and T32.
    void transferMultiple(bool P, bool U, bool W, bool L, uint32_t Rn, uint32_t registerList);
};
