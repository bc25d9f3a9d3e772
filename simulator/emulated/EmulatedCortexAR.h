#pragma once
// An ARMv7-A/R core with its memory-mapped debug unit, over the A/R-profile simulator: the debug
// APB (a ROM table and the debug component) for an APB-AP, and system memory for an AHB-AP.
// The unit has DBGDSCR with halting debug, DBGDRCR halt and restart requests, DBGITR instruction
// execution in Debug state, the DBGDTRRX/TX channel, breakpoint and watchpoint register pairs,
// DBGVCR vector catch, DBGPCSR, the OS and software locks, power registers and identification;
// beside it a performance monitor whose cycle counter counts the instructions the core runs.
#include "CoreSightIdentity.h"
#include "CoreSightRomTable.h"
#include "EmulatedARCore.h"
#include "EmulatedBus.h"
#include "SimulatorMemoryBus.h"

#include <memory>
#include <string>
#include <vector>

class EmulatedCortexAR : public EmulatedBus, public EmulatedARCore
{
public:
    struct Model {
        const char *name;
        int architecture;
        uint32_t coreType;
        uint32_t didr;            // DBGDIDR: WRPs, BRPs, CTX_CMPs, version, variant, revision
        uint16_t debugPart;       // the debug component's part number
        uint32_t memoryBase = 0, memorySize = 0x100000;
        // The debug bus laid out as an STM32MP1's (its APB port sees the debug unit at 0xE00D0000).
        bool stm32mp1DebugBus = false;
        bool vfp = false;  // VFPv4 with 32 double registers
    };
    // Cortex-A9, Cortex-R5 and the Cortex-A7 of an STM32MP1, by name ("cortex-a9", "cortex-r5",
    // "stm32mp15-a7").
    static const std::vector<Model> &models();
    static const Model &model(const std::string &name);

    // Where the debug APB puts the ROM table and the debug component.
    static constexpr uint32_t romTableBase = 0x80000000u, debugBase = 0x80010000u, pmuBase = 0x80011000u;
    // Performance monitor registers (word offsets).
    enum : uint32_t { PMCCNTR = 31, PMCNTENSET = 768, PMCR = 897 };
    // Register numbers (word offsets in the component).
    enum : uint32_t {
        DBGDIDR = 0, DBGVCR = 7, DBGDTRRX = 32, DBGITR = 33, DBGDSCR = 34, DBGDTRTX = 35, DBGDRCR = 36,
        DBGPCSR = 40, DBGBVR = 64, DBGBCR = 80, DBGWVR = 96, DBGWCR = 112, DBGOSLAR = 192, DBGOSLSR = 193,
        DBGPRCR = 196, DBGPRSR = 197, DBGLAR = 1004, DBGLSR = 1005, DBGAUTHSTATUS = 1006
    };
    static constexpr uint32_t HALTED = 1u << 0, RESTARTED = 1u << 1, SDABORT_l = 1u << 6, UND_l = 1u << 8,
                              ITRen = 1u << 13, HDBGen = 1u << 14, InstrCompl_l = 1u << 24, TXfull_l = 1u << 26,
                              RXfull_l = 1u << 27, TXfull = 1u << 29, RXfull = 1u << 30;
    // DBGDSCR method-of-entry values.
    enum Entry : uint32_t { HaltRequest = 0, Breakpoint = 1, BreakpointInstruction = 3, VectorCatch = 5,
                            Watchpoint = 10 };

    explicit EmulatedCortexAR(const Model &model);
    ~EmulatedCortexAR() override;

    // The debug APB.
    bool busRead(uint32_t address, unsigned size, uint32_t &value) override;
    bool busWrite(uint32_t address, unsigned size, uint32_t value) override;
    EmulatedBus &systemBus() { return *memoryBus; }

    bool halted() const override { return dscr & HALTED; }
    const Model &description() const { return core; }
    void advance(uint64_t instructions) override;

    // A fault: instructions written to DBGITR start but never complete (InstrCompl_l stays clear).
    bool instructionsStall = false;

protected:
    bool debugEnabled() const override { return dscr & HDBGen; }
    void enterDebugState(EmulatedCortexAREngine::Stop event) override;
    void leaveDebugStateForReset() override { dscr &= ~HALTED; }

private:
    bool readRegister(uint32_t number, uint32_t &value);
    void writeRegister(uint32_t number, uint32_t value);
    void halt(Entry entry);
    void restart();
    // Runs an instruction in Debug state: LDC/STC of the DTR (p14 c5) move words between memory and
    // the channel, anything else goes to the engine.
    void execute(uint32_t instruction);
    bool transferDTR(uint32_t instruction);
    bool fastMode() const { return (dscr & 0x300000u) == 0x200000u; }

    Model core;
    std::unique_ptr<SimulatorMemoryBus<EmulatedCortexAREngine>> memoryBus;
    CoreSightRomTable romTable;
    CoreSightIdentity identity, pmuIdentity;
    uint32_t pmcr = 0, pmcntenset = 0;
    uint64_t cycles = 0;
    // Out of reset the core has left debug state: RESTARTED is set.
    uint32_t dscr = RESTARTED, prcr = 0, lastInstruction = 0;
    bool softwareLocked = true, osLocked = false;
};
