#pragma once
// The M-profile engine: Thumb only, the System Control Space (NVIC, SCB, SysTick, DWT) as an
// image of plain memory, pending-exception selection, exception entry and return with stacking,
// and the optional Security Extension.
#include "ARMArchitecture.h"
#include "ARMInstructionSetSimulatorWithRegisters.h"
#include "ARMRegisters.h"
#include "BlockTranslator.h"
#include "VFPSimulator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <utility>

class CM3Simulator : public ARMInstructionSetSimulatorWithRegisters, public VFPSimulator
{
public:
    static constexpr uint32_t systemSpaceBase = 0xE0000000u;
    static constexpr uint32_t systemSpaceSize = 61440;
    enum : uint32_t {
        SYST_CSR = 0xE000E010, SYST_RVR = 0xE000E014, SYST_CVR = 0xE000E018, NVIC_ISER = 0xE000E100,
        NVIC_ICER = 0xE000E180, NVIC_ISPR = 0xE000E200, NVIC_ICPR = 0xE000E280, NVIC_IABR = 0xE000E300,
        NVIC_IPR = 0xE000E400, CPUID = 0xE000ED00, ICSR = 0xE000ED04, VTOR = 0xE000ED08,
        CCR = 0xE000ED14, SHPR1 = 0xE000ED18, SHPR2 = 0xE000ED1C, SHPR3 = 0xE000ED20, SHCSR = 0xE000ED24,
        CFSR = 0xE000ED28, HFSR = 0xE000ED2C, BFAR = 0xE000ED38, CPACR = 0xE000ED88, FPCCR = 0xE000EF34,
        FPCAR = 0xE000EF38, FPDSCR = 0xE000EF3C,
        DWT_CYCCNT = 0xE0001004
    };
    static constexpr uint32_t controlByteShift = 24, controlFPCA = 4;
    enum UsageFaultBit { UNDEFINSTR = 0, INVSTATE = 1, NOCP = 3, UNALIGNED = 8, DIVBYZERO = 9 };

    CM3Simulator(ARMRegisters *registers, int architecture, bool bigEndian, bool fpuPresent, bool d16,
                 bool singlePrecisionOnly, bool securityExtension);

    void reset() override;
    void step() override;
    uint32_t runBlocks(uint32_t budget) override;
    // The instructions of one block while the run's count stays below budget; true when the
    // run must leave.
    template <bool Plain, bool Checked, bool Trace>
    bool runInstructions(const DecodedBlock &block, uint32_t budget, uint32_t &ran);
    // One instruction of a block run without IT state, as the block loop and translated code run it.
    void runPlainInstruction(const DecodedInstruction &instruction)
    {
        condition = instruction.asksIT ? 14 : instruction.condition;
        if (conditionHolds(condition))
            instruction.execute(*this, instruction.fields);
    }
    // What translated code calls for an instruction it does not run itself: the block loop's
    // stages, with a fault kept for the run to take once the host code has returned.
    template <bool AskingIT>
    static uint32_t translatedFallback(void *engine, const DecodedInstruction *instruction, uint32_t done);
    // Runs the block as host code when it is hot, the run plain and a whole pass left in the
    // budget; false when the interpreter must run it.
    bool runTranslated(DecodedBlock &block, uint32_t budget, uint32_t &ran, bool &leave);
    // After each instruction: the execution-state word and the current stack limits.
    void publishState()
    {
        if (registerSlots)
            registerSlots[32] = nonSecure * 2 + handlerMode;
        else
            registers->setRegisterValue(32, nonSecure * 2 + handlerMode);
        if (hasStackLimits)
            registers->selectBankedStackLimits(securityExtension, !nonSecure,
                                               architecture == v8M_Mainline || architecture == v8_1M_Mainline);
    }
    void postExecute(uint32_t cycles) override;
    // The instruction count, DWT cycle counter and SysTick after cycles instructions.
    void advanceCounters(uint32_t cycles);
    // Instructions until SysTick next counts to zero: a block runs no further than that.
    uint32_t ticksUntilSysTick() const;
    // Brings the counters up to date with the instructions a block has run so far, before
    // anyone looks at them.
    void settleCounters()
    {
        if (retired != settled)
            advanceCounters(retired - std::exchange(settled, retired));
    }
    const char *securityStateText() override;

    void writeRegister(int number, uint32_t value, bool modeAware = true) override;
    // r15 reads as the instruction address + 4: the M profile has no ARM state.
    uint32_t readRegister(int number, bool modeAware = true) override
    {
        if (number == 15)
            return currentAddress + 4;
        return registerSlots ? registerSlots[number] : ARMInstructionSetSimulatorWithRegisters::readRegister(number, modeAware);
    }
    void restoreStatusFromSPSR() override {}
    void alignPC() override {}
    bool isThumbState() override { return true; }
    void setThumbState(bool thumb) override;
    using ARMInstructionSetSimulatorWithRegisters::readRegister;
    using ARMInstructionSetSimulatorWithRegisters::writeRegister;

    void undefinedInstruction() override { usageFault(UNDEFINSTR); }
    void supervisorCall() override { pendingException = 11; }
    void secureMonitorCall() override {}
    void pollInterrupt() override;
    virtual unsigned pollMemoryInterrupt() = 0;
    // A read that never throws (reset and vector fetches).
    virtual bool readMemoryWord(uint32_t address, uint32_t &value) = 0;
    void divideByZero() override;
    void thumbBranchExchange(bool link, uint32_t Rm, bool nonSecure) override;
    void secureBranch(bool link, uint32_t Rm) override;
    void secureGateway() override;
    void changeProcessorState(uint32_t imod, bool M, bool A, bool I, bool F, uint32_t mode) override;
    void thumb2MoveToStatus(bool R, uint32_t Rn, uint32_t mask, uint32_t SYSm) override;
    // TT and its variants leave the destination as it was: the attribution is not computed.
    void thumb2TestTarget(uint32_t, uint32_t, bool, bool) override {}
    void thumb2MoveFromStatus(bool R, uint32_t Rd, uint32_t hw1bits3to0, uint32_t SYSm) override;
    bool unprivilegedThread() const { return !handlerMode && (specialByte(24) & 1); }
    // Handler mode always runs on the main stack; Thread mode does unless CONTROL.SPSEL is set.
    bool mainStackActive() const override { return handlerMode || !(specialByte(controlByteShift) & 2); }

    void dataOperation(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { usageFault(NOCP); }
    void writeRegister(uint32_t opc1, uint32_t CRn, uint32_t value, uint32_t coprocessor, uint32_t opc2,
                       uint32_t CRm) override;
    void readRegister(uint32_t opc1, uint32_t CRn, uint32_t &value, uint32_t coprocessor, uint32_t opc2,
                      uint32_t CRm) override;
    void writeRegisterPair(uint32_t first, uint32_t second, uint32_t coprocessor, uint32_t opc1, uint32_t CRm) override;
    void readRegisterPair(uint32_t &first, uint32_t &second, uint32_t coprocessor, uint32_t opc1, uint32_t CRm) override;
    bool loadStore(bool P, bool U, bool D, bool W, bool L, uint32_t CRd, uint32_t coprocessor, uint32_t imm8) override;
    bool transferWord(uint32_t &word) override;
    // CPACR decides; then the lazily preserved state is stored and the default FPSCR taken.
    bool checkFloatingPointAccess() override;
    // FPv4 (Cortex-M4) predates them; FPv5 has them.
    bool hasArmv8FloatingPoint() const override { return architecture != v7EM || coreType != Cortex_M4; }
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
    // The floating-point part of a 104-byte frame at frame + 32: stacked, or reserved for lazy
    // preservation; and its return.
    void stackFloatingPoint(uint32_t frame, bool fromThread);
    void unstackFloatingPoint(uint32_t frame);

    bool floatingPointConditionPassed(int condition) override { return conditionPassed(condition); }
    void floatingPointUnavailable() override { usageFault(UNDEFINSTR); }

    // Sets the UFSR bit, pends the UsageFault and abandons the instruction.
    [[noreturn]] void usageFault(int bit);
    // A failed engine access or fetch inside a step becomes a precise BusFault.
    void busFault(const MemoryError &error);
    void selectPendingException();
    void enterException(uint32_t number);
    void returnFromException(uint32_t excReturn);
    void returnFromFunction();
    int exceptionPriority(uint32_t number);
    int executionPriority();
    // The core becomes Secure (SG) or Non-secure (BXNS, BLXNS) with its banked registers.
    void enterSecureState();
    void enterNonSecureState();

    uint32_t systemWord(uint32_t address) const
    {
        uint32_t value;
        std::memcpy(&value, &systemSpace[address - systemSpaceBase], 4);
        return value;
    }
    void setSystemWord(uint32_t address, uint32_t value)
    {
        std::memcpy(&systemSpace[address - systemSpaceBase], &value, 4);
    }
    // Cheap test run before the selection: nothing pended anywhere.
    bool nothingPending() const
    {
        return !pendingException && !nvicChanged && !(systemWord(ICSR) & 0x94400000u)
               && !(systemWord(SHCSR) & 0xF000u);
    }
    uint8_t specialByte(int shift) const;
    void setSpecialByte(int shift, uint8_t value);

    uint32_t pendingException = 0;
    uint32_t handlerMode = 0;
    uint32_t nonSecure = 0;
    uint32_t activeExceptions = 0;
    bool securityExtension;
    bool hasStackLimits;
    // Set by writes of the NVIC enable and pending words: an interrupt may have become pending.
    bool nvicChanged = false;
    // Instructions completed in the current run of blocks, and how many of them the counters
    // have seen.
    uint32_t retired = 0, settled = 0;
    std::array<uint8_t, systemSpaceSize> systemSpace{};
    uint32_t coreType = 0;
    // The return address stacked by the latest exception entry: the faulting instruction of a
    // synchronous fault, where an interrupt came in otherwise.
    uint32_t entryReturnAddress = 0;
    bool exceptionActive() const { return activeDepth != 0; }
    std::exception_ptr translatedFault;
    // Whether translated blocks go on to linked successors in this run (nothing between blocks
    // needs a look), and the link the last one left by without doing so.
    uint8_t chaining = 0;
    TranslatedExit *translatedExit = nullptr;
    // Where translated indirect branches went last, and the links to the blocks there.
    std::array<TranslatedJump, 256> jumpCache{};

private:
    // Nested active exceptions, innermost last: their priorities bound the execution priority.
    std::array<uint16_t, 512> activeStack{};
    uint32_t activeDepth = 0;
    // What registers read after reset, and what the caller-saved floating-point registers read
    // once their values have been stacked.
    static constexpr uint32_t marker = 0xFEFEFEFEu;

    // S0-S15 and the FPSCR to the 68 bytes at area, leaving the marker in their place.
    void storeCallerSavedFloatingPoint(uint32_t area);
};
