#pragma once
// The next-instruction answer for the branch, call, return and table-branch instructions that
// compiled code steps through, in A32 and Thumb, judging conditions and IT blocks at the stop.
#include "ARMNextPCCalculator.h"

class TargetMemoryInterface;

class ARMBranchNextPC : public ARMNextPCCalculator
{
public:
    explicit ARMBranchNextPC(TargetMemoryInterface *memory) : memory(memory) {}

    void computeNextPC(ARMRegisters &registers, uint32_t address, uint32_t instruction, int instructionSet,
                       bool evaluate, bool followCalls, ARMNextPC &result) override;

    static bool conditionPasses(unsigned condition, uint32_t status);

private:
    void thumb16(ARMRegisters &registers, uint32_t address, uint32_t instruction, bool evaluate, bool followCalls,
                 ARMNextPC &result);
    void thumb32(ARMRegisters &registers, uint32_t address, uint32_t instruction, bool evaluate, bool followCalls,
                 ARMNextPC &result);
    void arm(ARMRegisters &registers, uint32_t address, uint32_t instruction, bool evaluate, bool followCalls,
             ARMNextPC &result);
    // The condition an instruction carries from an IT block, 14 (always) outside one.
    unsigned itCondition(ARMRegisters &registers, bool evaluate);
    // Sets the result for a transfer to `target` under `condition`, judged only with `evaluate`.
    void branch(uint32_t status, unsigned condition, bool evaluate, uint32_t target, int instructionSet,
                ARMNextPC &result);
    // A transfer whose target comes from registers or memory; known only with `evaluate`.
    template <class Target>
    void computed(uint32_t status, unsigned condition, bool evaluate, bool interworking, int currentSet,
                  Target target, ARMNextPC &result);
    uint32_t readRegister(ARMRegisters &registers, unsigned number, uint32_t address, int instructionSet);

    TargetMemoryInterface *memory;
    // IT blocks met while scanning ahead of the stop: the condition and the instructions left.
    unsigned scanCondition = 14;
    int scanRemaining = 0;
    unsigned scanMask = 0;
};
