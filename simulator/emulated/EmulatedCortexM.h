#pragma once
// A Cortex-M core with its debug logic, over the M-profile simulator, as the system bus behind an
// AHB-AP sees it: DHCSR run control, DCRSR/DCRDR register transfers, DEMCR vector catch, DFSR,
// AIRCR resets, FPB v1/v2 and DWT comparators as the engine's breakpoints and watchpoints, ITM
// stimulus ports feeding an SWO byte stream, TPIU and ETM registers, and the CoreSight ROM table.
#include "CoreSightIdentity.h"
#include "CoreSightRomTable.h"
#include "EmulatedBus.h"
#include "EmulatedCore.h"
#include "EmulatedCortexMEngine.h"
#include "EmulatedFaults.h"
#include "SimRegionMemory.h"
#include "SimulatorMemoryBus.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ARMRangedBreakpoint;

class EmulatedCortexM : public EmulatedBus, public EmulatedCore, public SimulatorTraceSink
{
public:
    struct Model {
        const char *name;
        int architecture;
        uint32_t coreType;
        bool fpu = false;
        bool singlePrecisionOnly = false;
        bool securityExtension = false;
        uint32_t codeBase = 0, codeSize = 0x400000, ramBase = 0x20000000, ramSize = 0x10000;
        unsigned fpbVersion = 1, fpbCode = 6, fpbLiteral = 2, dwtComparators = 4;
        bool trace = true;          // ITM, TPIU and ETM present
        uint16_t romPart = 0x4C3, scsPart = 0x000, dwtPart = 0x002, fpbPart = 0x003, tpiuPart = 0x923,
                 etmPart = 0x924;
        uint32_t apIdr = 0x24770011;  // the AHB-AP's IDR
    };
    // Cortex-M0+, M3, M4F, M7, M33 with the Security Extension, M55, by name ("cortex-m3", ...).
    static const std::vector<Model> &models();
    static const Model &model(const std::string &name);

    enum : uint32_t {
        DHCSR = 0xE000EDF0, DCRSR = 0xE000EDF4, DCRDR = 0xE000EDF8, DEMCR = 0xE000EDFC, DFSR = 0xE000ED30,
        AIRCR = 0xE000ED0C, FP_CTRL = 0xE0002000, DWT_CTRL = 0xE0001000, ITM_TCR = 0xE0000E80,
        TPIU_BASE = 0xE0040000, ETM_BASE = 0xE0041000, ROM_TABLE = 0xE00FF000, DAUTHSTATUS = 0xE000EFB8
    };
    static constexpr uint32_t C_DEBUGEN = 1u << 0, C_HALT = 1u << 1, C_STEP = 1u << 2, C_MASKINTS = 1u << 3,
                              S_REGRDY = 1u << 16, S_HALT = 1u << 17, S_SLEEP = 1u << 18, S_LOCKUP = 1u << 19,
                              S_RETIRE_ST = 1u << 24, S_RESET_ST = 1u << 25;
    static constexpr uint32_t DFSR_HALTED = 1, DFSR_BKPT = 2, DFSR_DWTTRAP = 4, DFSR_VCATCH = 8, DFSR_EXTERNAL = 16;

    EmulatedCortexM(const Model &model, EmulatedFaults &faults);
    ~EmulatedCortexM() override;

    bool busRead(uint32_t address, unsigned size, uint32_t &value) override;
    bool busWrite(uint32_t address, unsigned size, uint32_t value) override;
    // Makes a range of memory a flash array: it reads as memory, but writes from the debug port are
    // dropped, so only a loader running on the core changes it.
    void setFlash(uint32_t start, uint32_t size) { flashStart = start, flashSize = size; }
    void traceData(uint32_t port, const uint8_t *bytes, uint32_t count) override;

    // Runs up to instructions unless halted, locked up or held in reset.
    void advance(uint64_t instructions) override;
    // nRESET: held, the core does nothing; released, it resets (and halts with VC_CORERESET).
    void setResetHeld(bool held) override;
    void systemReset();

    bool halted() const { return isHalted; }
    bool lockedUp() const { return isLockedUp; }
    const Model &description() const { return core; }
    EmulatedCortexMEngine &engine() { return *simulator; }
    SimRegionMemory &memory() { return regions; }
    uint64_t retired() const { return retiredTotal; }
    // The bytes the ITM has put out since the last take: ITM packets, as SWO carries them.
    std::vector<uint8_t> takeSwo() { return std::exchange(swo, {}); }

private:
    bool debugRead(uint32_t address, uint32_t &value);
    bool debugWrite(uint32_t address, uint32_t value);
    void writeDhcsr(uint32_t value);
    void transferRegister(uint32_t request);
    uint32_t readCoreRegister(uint32_t selector);
    void writeCoreRegister(uint32_t selector, uint32_t value);
    // The slot of the banked stack pointer the selector names, and whether r13 holds it now.
    int stackSlot(uint32_t selector, bool &active);
    bool fpbAccess(uint32_t offset, bool write, uint32_t &value);
    bool dwtAccess(uint32_t offset, bool write, uint32_t &value);
    // The FPB and DWT comparators as the engine's breakpoints and watchpoints.
    void refreshBreakpoints();
    void halt(uint32_t reason);
    void examineStop();
    void applyVectorCatch();

    Model core;
    EmulatedFaults &faults;
    SimRegionMemory regions;
    std::unique_ptr<EmulatedCortexMEngine> simulator;
    std::unique_ptr<SimulatorMemoryBus<EmulatedCortexMEngine>> memoryBus;
    CoreSightRomTable romTable;
    std::map<uint32_t, CoreSightIdentity> identities;  // by component base
    std::map<uint32_t, uint32_t> plainRegisters;       // TPIU and ETM registers kept as written
    uint32_t dhcsr = 0, dcrdr = 0, demcr = 0, dfsr = 0;
    bool isHalted = false, isLockedUp = false, resetHeld = false;
    bool regReady = true, retiredSinceRead = false, resetSinceRead = false;
    uint32_t fpCtrl = 0;
    uint32_t flashStart = 0, flashSize = 0;
    std::vector<uint32_t> fpComparators;
    struct DwtComparator {
        uint32_t comp = 0, mask = 0, function = 0;
    };
    std::vector<DwtComparator> dwt;
    // The engine watchpoints standing for DWT comparators, with the comparator of each.
    std::vector<std::pair<ARMRangedBreakpoint *, unsigned>> watchpoints;
    std::vector<uint8_t> swo;
    uint64_t retiredTotal = 0;
};
