#pragma once
// The external debug interface of an ARMv8-A core as its APB-AP sees it, over a register model
// without an engine (the simulator runs no A64): a ROM table listing the core's debug component
// (a Cortex-A53), its CTI, its PMU and an ITM. The model keeps the software and OS locks, power status,
// EDSCR with halting debug and the halt status, halts and restarts through the CTI's application
// pulses, reset catch, the breakpoint and watchpoint registers, and a PMU cycle counter that counts
// while the core runs. A test makes the core halt for a reason of its choosing. In Debug state the
// core is in AArch32 state and runs the debugger's T32 instructions from EDITR (ITE, ERR, the DTR
// channel's full flags and memory-access mode in EDSCR) on its registers and its RAM, which an
// AHB-AP reaches too; DLR and DSPSR take the PC and CPSR at the halt and give them back at the restart.
#include "CoreSightIdentity.h"
#include "CoreSightRomTable.h"
#include "EmulatedBus.h"
#include "EmulatedCore.h"
#include "EmulatedT32DebugExecutor.h"

#include <map>
#include <utility>
#include <vector>

class EmulatedARMv8ADebugUnit : public EmulatedBus, public EmulatedCore
{
public:
    static constexpr uint32_t romTableBase = 0x80000000u, debugBase = 0x80010000u, ctiBase = 0x80020000u,
                              pmuBase = 0x80030000u, itmBase = 0x80040000u;
    // Register numbers of the debug component (word offsets).
    enum : uint32_t {
        EDESR = 8, EDECR = 9, DBGDTRRX = 32, EDITR = 33, EDSCR = 34, DBGDTRTX = 35, EDRCR = 36, EDPCSRlo = 40, OSLAR = 192, EDPRCR = 196, EDPRSR = 197,
        DBGBVR = 256, DBGWVR = 512, MIDR = 832, EDDFR = 842, EDLAR = 1004, EDLSR = 1005, DBGAUTHSTATUS = 1006
    };
    // Halt status values (EDSCR.STATUS).
    enum Status : uint32_t { Running = 0x02, Breakpoint = 0x07, ExternalRequest = 0x13, ResetCatch = 0x27,
                             Watchpoint = 0x2B, ExceptionCatch = 0x37 };
    // CTI and PMU registers (word offsets).
    enum : uint32_t { CTICONTROL = 0, CTIINTACK = 4, CTIAPPPULSE = 7, CTIOUTEN0 = 40, CTIOUTEN1 = 41, CTIGATE = 80,
                      CTITRIGOUTSTATUS = 77, PMCCNTR = 62, PMCNTENSET = 768, PMCR = 897 };

    static constexpr uint32_t ITE = 1u << 24, ERR = 1u << 6, MA = 1u << 20, TXfull = 1u << 29, RXfull = 1u << 30;

    // RAM from address 0 that the core and the system bus share; other addresses are bus errors.
    class Memory : public EmulatedBus
    {
    public:
        explicit Memory(uint32_t size) : bytes(size) {}
        bool busRead(uint32_t address, unsigned size, uint32_t &value) override;
        bool busWrite(uint32_t address, unsigned size, uint32_t value) override;

    private:
        std::vector<uint8_t> bytes;
    };

    explicit EmulatedARMv8ADebugUnit(uint32_t memorySize = 0x10000);

    bool busRead(uint32_t address, unsigned size, uint32_t &value) override;
    bool busWrite(uint32_t address, unsigned size, uint32_t value) override;
    void advance(uint64_t instructions) override;
    void setResetHeld(bool held) override;

    // The core halts for the reason when halting debug is on.
    void haltFor(Status status);
    bool halted() const { return (edscr & 0x3F) != Running; }
    uint32_t debugRegister(uint32_t number) const;
    uint32_t ctiRegister(uint32_t number) const;
    uint32_t itmRegister(uint32_t number) const;

    // Every write that reached a register, as (address, value).
    std::vector<std::pair<uint32_t, uint32_t>> writes;
    // A fault: DBGEN is low, so halting debug does not switch on.
    bool debugDisabled = false;
    uint32_t pcSample = 0;
    // A fault: instructions written to EDITR start but never complete (ITE stays clear).
    bool instructionsStall = false;
    // EDSCR.ERR set as a failed instruction or memory access leaves it, until EDRCR.CSE.
    void raiseStickyError() { error = true; }

    EmulatedBus &systemBus() { return memory; }
    // The core's registers (R0-R14 of every mode, the PC it halted at or runs from, the CPSR).
    ARMRegisters &coreRegisters() { return registers; }
    const EmulatedT32DebugExecutor &debugState() const { return executor; }
    // The program's side of the channel: a word for the debugger, and the debugger's word taken.
    bool programSends(uint32_t word);
    bool programReceives(uint32_t &word);

private:
    bool readDebug(uint32_t number, uint32_t &value);
    void writeDebug(uint32_t number, uint32_t value);
    void writeCTI(uint32_t number, uint32_t value);
    void executeFromEDITR(uint32_t value);
    void restart();
    void resetCore();

    CoreSightRomTable romTable;
    CoreSightIdentity debugIdentity, ctiIdentity, pmuIdentity, itmIdentity;
    std::map<uint32_t, uint32_t> debugRegisters, cti, pmu, itm;
    uint32_t edscr = Running, edesr = 0;
    bool softwareLocked = true, osLocked = true, resetHeld = false, error = false, stalled = false;
    Memory memory;
    ARMRegisters registers{true};
    EmulatedT32DebugExecutor::Channel channel;
    EmulatedT32DebugExecutor executor;
    uint64_t cycles = 0;
};
