#pragma once
// An ARM7TDMI core with its EmbeddedICE logic, over the A/R-profile simulator, as its TAP reaches
// it: Debug Control and Status (with Monitor Mode Enable, under which the units abort into a monitor
// instead), the debug communications channel, the two watchpoint units as
// the engine's breakpoints, DBGRQ, and in Debug state the three-stage pipeline that scan chain 1
// feeds at debug speed (a fetch per DCLK, loads taking and stores giving the data bus) with the
// instruction after the one marked BREAKPT run at system speed on RESTART.
#include "EmulatedARCore.h"

#include <array>
#include <deque>

class EmulatedArm7 : public EmulatedARCore
{
public:
    enum : uint32_t { DebugControl = 0, DebugStatus = 1, VectorCatch = 2, DCCControl = 4, DCCData = 5 };
    static constexpr uint32_t idcodeARM7TDMI = 0x3F0F0F0F;

    EmulatedArm7();
    ~EmulatedArm7() override;

    // EmbeddedICE registers by their scan chain 2 address.
    uint32_t readIceRegister(uint32_t number);
    void writeIceRegister(uint32_t number, uint32_t value);

    // Scan chain 1: the data bus the core drives for the next capture, and a scanned value with
    // its BREAKPT bit, which the core takes at the next DCLK.
    uint32_t dataBusOut() const { return busOut; }
    void setDataBus(uint32_t value, bool breakpoint) { setBuses(value, value, breakpoint); }
    // A core with separate buses: loads take the data bus, fetches the instruction bus.
    void setBuses(uint32_t data, uint32_t instruction, bool breakpoint);
    // One DCLK of a core in Debug state.
    void debugClock();
    // RESTART: the instruction after the BREAKPT one runs at system speed; a branch leaves Debug state.
    void restart();

    bool halted() const override { return debugState; }
    void advance(uint64_t instructions) override;
    // The next instruction at the last Debug-state entry (the engine's PC serves Debug state itself).
    uint32_t stoppedAt() const { return entryAddress; }
    // Instructions run at system speed from scan chain 1.
    unsigned systemSpeedAccesses = 0;

protected:
    // The ARM9TDMI form: an ARMv5TE core whose loads end without the ARM7's internal cycle, and
    // whose system-speed instruction is the one before the marked one, not after it.
    EmulatedArm7(int architecture, uint32_t coreType, bool arm9);
    // An instruction run at system speed that the core serves itself (true), instead of the engine.
    virtual bool systemSpeedInstruction(uint32_t) { return false; }
    virtual uint32_t iceVersion() const { return 1; }
    // After DBGRQ the debugger is told of the last instruction run (and adds one); a Feroceon
    // core tells it of the next one.
    virtual bool requestShowsLastInstruction() const { return true; }

    bool debugEnabled() const override { return true; }
    void enterDebugState(EmulatedCortexAREngine::Stop event) override;
    void leaveDebugStateForReset() override;

private:
    struct Fetched {
        uint32_t value;
        uint32_t address;
        bool breakpoint;
    };
    // Debug state with the PC the debugger is told about: the next instruction, one less for DBGRQ.
    void enter(bool request);
    // A watchpoint unit matched: Debug state, or with Monitor Mode Enable the abort it raises.
    void unitMatched(bool watchpoint);
    // The watchpoint units as engine breakpoints; a unit matching any fetch stops a running core.
    void applyUnits();
    bool unit1Matches(uint32_t address) const;
    // Starts the instruction in the execute stage; it keeps the pipeline for cycles further DCLKs.
    void execute(const Fetched &f);
    // The pipeline refills at the address in the current state.
    void branchTo(uint32_t address, bool thumb);
    uint32_t instructionOf(const Fetched &f) const;
    uint32_t storedRegister(int n);
    uint32_t width() const { return thumb ? 2 : 4; }
    // How far ahead a Thumb instruction in Debug state reads the PC: the ARM9's deeper pipeline
    // shows it a halfword further on than the ARM7's, as the debuggers' Thumb offsets expect.
    uint32_t thumbPCAhead() const { return arm9 ? 6 : 4; }
    ARMRegisters &registers() { return simulator->registerFile; }

    bool debugState = false, thumb = false;
    // Unit 0 stops at the first fetch whose unit 1 match is rangeWanted.
    bool rangeStep = false, rangeWanted = false;
    uint32_t control = 0, vectorCatch = 0;
    std::array<std::array<uint32_t, 6>, 2> units{};
    std::deque<Fetched> pipeline;
    uint32_t fetchAddress = 0, entryAddress = 0;
    const bool arm9;
    uint32_t dataIn = 0, instructionIn = 0, busOut = 0;
    bool busBreakpoint = false;
    // The instruction in execute: the registers it moves over the bus, and cycles still to run.
    enum Transfer { None, Load, Store } transfer = None;
    std::vector<int> transferRegisters;
    size_t transferred = 0;
    uint32_t transferAddress = 0;
    int cyclesLeft = 0;
};
