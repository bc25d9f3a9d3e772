#pragma once
// The simulator and unicorn side by side over the same memory layout (code at 0x1000, a data
// window at 0x20000000) for the oracle tests: both set from one register state, stepped one
// instruction, and compared register by register and byte by byte.
#include "SimulatorTestBench.h"

#include <string>
#include <unicorn/unicorn.h>
#include <vector>

struct OracleCase {
    const char *name;
    int architecture;
    uint32_t coreType;
    int unicornModel;
    bool thumb;
    // The floating-point unit of the core, and Thumb state on an A-profile core.
    bool fpu = false;
    bool d16 = false;
    bool singlePrecisionOnly = false;
    bool aProfileThumb = false;
    // The Security Extension of an Armv8-M core (unicorn's Cortex-M33 has it).
    bool securityExtension = false;
    bool mClass() const { return thumb && !aProfileThumb; }
};

class UnicornPair
{
public:
    static constexpr uint32_t codeBase = 0x1000, codeSize = 0x400, codeMapping = 0x1000;
    static constexpr uint32_t windowBase = 0x20000000, windowSize = 0x10000;

    explicit UnicornPair(const OracleCase &c);
    ~UnicornPair();
    UnicornPair(const UnicornPair &) = delete;
    UnicornPair &operator=(const UnicornPair &) = delete;

    void loadCode(const std::vector<uint8_t> &code);
    void loadWindow(const std::vector<uint8_t> &window);
    // r0-r14 and the flags (NZCVQ, GE) in both; the PC at the code base.
    void setState(const uint32_t (&registers)[15], uint32_t flags);
    // One instruction in both; false when unicorn refused it.
    bool step();
    // Empty when both agree on r0-r15, the flags and the window.
    std::string difference(uint32_t address);
    // Whether the simulator left straight-line execution for an exception or a stop.
    bool leftStream();
    // Whether the simulator took the instruction for an undefined one.
    bool tookUndefined();
    uint32_t unicornRegister(int n);
    // The floating-point state in both: D0-D31 (D0-D15 on a D16 unit), FPSCR, and the unit enabled.
    void setFloatingPointState(const uint64_t (&doubles)[32], uint32_t fpscr);
    // Empty when both agree on the double registers and on FPSCR within the mask.
    std::string floatingPointDifference(uint32_t fpscrMask);

    OracleCase param;
    uc_engine *uc = nullptr;
    SimRegionMemory memory;
    std::unique_ptr<BaseSimulator> simulator;
    ARMInstructionSetSimulatorWithRegisters *engine = nullptr;
};
