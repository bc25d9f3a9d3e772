#pragma once
// Answers, for one instruction and the current registers, whether it transfers control and
// where execution continues: the simulator's instruction core run against back ends that
// capture r13-r15 and drop every other effect, so the target never changes.
#include "ARMInstructionSetSimulator.h"

class ARMRegisters;

class ARMJumpCalculator : public ARMInstructionSetSimulator
{
public:
    explicit ARMJumpCalculator(int architecture);

    // True when the instruction transfers control. instructionSet is 1 for ARM, 2 for Thumb;
    // nextPC and instructionSet are valid only when nextKnown. When secondHalf comes back set,
    // call again with the following halfword and secondHalf still set.
    bool computeNextPC(ARMRegisters *registers, uint32_t address, uint32_t instruction, bool evaluate,
                       bool followCalls, bool &nextKnown, uint32_t &nextPC, int &instructionSet,
                       bool &secondHalf);

    using ARMInstructionSetSimulator::readRegister;
    using ARMInstructionSetSimulator::writeRegister;

    // The readers answer from the register file; the writers keep r13-r15 and the Thumb state
    // and drop the rest.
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

    void engineWriteByte(uint32_t, uint32_t) override {}
    void engineWriteHalfWord(uint32_t, uint32_t) override {}
    void engineWriteWord(uint32_t, uint32_t) override {}

    void stopExecution() override {}
    // The entries of the undefined-instruction and supervisor-call exceptions.
    void undefinedInstruction() override;
    void supervisorCall() override;
    void secureMonitorCall() override {}
    void pollInterrupt() override {}

    void dataOperation(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void writeRegister(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    uint32_t readRegister(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    void writeRegisterPair(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    void readRegisterPair(uint32_t, uint32_t, uint32_t, uint32_t &low, uint32_t &high) override { low = high = 0; }
    bool loadStore(bool, bool, bool, bool, bool, uint32_t, uint32_t, uint32_t) override { return false; }
    bool transferWord(uint32_t, uint32_t &value) override
    {
        value = 0;
        return false;
    }

    bool beginInstruction(int) override { return true; }
    bool conditionPassed(int) override { return true; }
    void notImplemented(const char *) override { notExecutable = true; }
    void breakpointInstruction(uint32_t) override {}
    void changeProcessorState(uint32_t, bool, bool, bool, bool, uint32_t) override {}

#define ARM_JUMP_FORM(name, params, args) void name params override;
#define ARM_JUMP_UNDEFINED_FORM(name, params, args, target)
    ARM_INSTRUCTION_FORMS(ARM_JUMP_FORM, ARM_JUMP_UNDEFINED_FORM)
#undef ARM_JUMP_FORM
#undef ARM_JUMP_UNDEFINED_FORM

    // LETP's count-down from the FPSCR's LTPSIZE (16 >> LTPSIZE elements per vector); 0 when
    // the owner cannot read it, and a count it could change is then an unknown transfer.
    unsigned tailPredicationElements = 0;
    unsigned loopElementCount() override { return loopDecrement; }

    uint32_t instructionAddress = 0;
    uint32_t fallThroughAddress = 0;
    bool evaluate = false;
    bool followCalls = false;
    bool transfersControl = false;
    uint32_t writtenPC = 0;
    bool pcWritten = false;
    bool armState = false;
    uint32_t capturedSP = 0;
    uint32_t capturedLR = 0;
    ARMRegisters *registers = nullptr;

    enum class Form {
#define ARM_JUMP_FORM_ID(name, params, args) name,
#define ARM_JUMP_UNDEFINED_FORM_ID(name, params, args, target) name,
        ARM_INSTRUCTION_FORMS(ARM_JUMP_FORM_ID, ARM_JUMP_UNDEFINED_FORM_ID)
#undef ARM_JUMP_FORM_ID
#undef ARM_JUMP_UNDEFINED_FORM_ID
    };

private:
    // Whether the simulator runs the form: each flow-changing form has its own rule, the
    // others either run (their r15 write still counts) or do nothing.
    template <Form form, typename... Fields> bool admits(Fields... fields);
    // A transfer the simulator runs only when evaluating, and one it always runs.
    bool transferWhenEvaluating(bool transfers);
    bool transferAlways(bool transfers);
    bool isLoadOfPC(bool L, uint32_t Rt) { return transferWhenEvaluating(L && Rt == 15); }
    // The exception entry: the fixed A/R vector, or the M-profile vector table entry.
    void enterVector(uint32_t arVector, uint32_t mVectorOffset);

    // Set when the simulator met a form it cannot execute.
    bool notExecutable = false;
    unsigned loopDecrement = 1;
};
