#pragma once
// The A/R-profile engine: ARM and Thumb states, banked modes, the CP15 words the exception
// model reads, vector catch, IRQ and FIQ.
#include "ARMArchitecture.h"
#include "ARMInstructionSetSimulatorWithRegisters.h"
#include "VFPSimulator.h"

#include <vector>

class ARMSimulator : public ARMInstructionSetSimulatorWithRegisters, public VFPSimulator
{
public:
    ARMSimulator(ARMRegisters *registers, int architecture, bool bigEndian, bool fpuPresent, bool d16,
                 bool singlePrecisionOnly);

    void reset() override;
    void step() override;
    // Interrupts come in only between runs, so a block runs to its end, a branch, an exception
    // or whatever raises leaveBlock (a CP15 write, a channel transfer, a watchpoint).
    uint32_t runBlocks(uint32_t budget) override;
    void setAuxiliaryFlag(bool flag) override { auxiliary = flag; }
    bool auxiliaryFlag() override { return auxiliary; }
    bool preExecute(bool thumb, uint32_t instruction) override;

    void undefinedInstruction() override;
    void supervisorCall() override;
    void secureMonitorCall() override;
    void pollInterrupt() override;
    // 1 IRQ, 2 FIQ, 0 none: the memory model's interrupt line.
    virtual unsigned pollMemoryInterrupt() = 0;

    void dataOperation(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override;
    void writeRegister(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override;
    void readRegister(uint32_t, uint32_t, uint32_t &, uint32_t, uint32_t, uint32_t) override;
    void writeRegisterPair(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override;
    void readRegisterPair(uint32_t &, uint32_t &, uint32_t, uint32_t, uint32_t) override;
    bool loadStore(bool P, bool U, bool D, bool W, bool L, uint32_t CRd, uint32_t coprocessor, uint32_t imm8) override;
    bool transferWord(uint32_t &word) override;
    bool checkFloatingPointAccess() override;
    bool hasArmv8FloatingPoint() const override { return architecture == v8A || architecture == v8R; }
    // The lane and pair moves that need the vector register file stop the run.
    [[noreturn]] void registerTransferNotImplemented();
    // The decoder's floating-point callbacks: this unit's two operations.
    bool floatingPointDataOperation(uint32_t opcode, uint32_t coprocessor, uint32_t Vd, uint32_t Vn,
                                    uint32_t Vm) override
    {
        return executeDataOperation(opcode, coprocessor, Vd, Vn, Vm);
    }
    void floatingPointExtensionOperation(bool single, uint32_t opc1, uint32_t Vn, uint32_t Vd, uint32_t opc2,
                                         uint32_t Vm, uint32_t op) override
    {
        executeExtensionOperation(single, opc1, Vn, Vd, opc2, Vm, op);
    }
    using ARMInstructionSetSimulatorWithRegisters::readRegister;
    using ARMInstructionSetSimulatorWithRegisters::writeRegister;

    bool floatingPointConditionPassed(int condition) override { return conditionPassed(condition); }
    void floatingPointUnavailable() override { undefinedInstruction(); }

    // A CP14 access on the channel; false for a register the architecture does not have there.
    bool channelAccess(bool write, uint32_t CRn, uint32_t CRm, uint32_t &value);
    // Exception entry at a vector offset; undefined instruction and SVC abandon the instruction.
    void takeException(uint32_t offset);
    uint32_t vectorBase();
    static uint32_t cp15Index(uint32_t CRn, uint32_t opc1, uint32_t CRm, uint32_t opc2)
    {
        return ((CRn * 8 + opc1) * 16 + CRm) * 8 + opc2;
    }
    uint32_t sctlr() const { return cp15[cp15Index(1, 0, 0, 0)]; }
    // Unaligned-access answers of the memory layer (SCTLR.A and U, and the instruction form).
    bool alignmentFaults();
    bool unalignedSupported() const;

    bool auxiliary = false;
    bool irqPending = false;
    bool fiqPending = false;
    std::vector<uint32_t> cp15;
    // The debug communications channel (CP14): a word each way with its full flag.
    uint32_t targetToHostWord = 0;
    uint32_t hostToTargetWord = 0;
    bool targetToHostFull = false;
    bool hostToTargetFull = false;
    uint32_t coreType = 0;
    uint32_t multiprocessorAffinity = 0;
};
