#pragma once
// An ARM11 core with its v6 debug logic, over the A/R-profile simulator, as its debug TAP reaches
// it: DSCR with halting debug and ARM-instruction execution, the DTR channel both ways, the
// instruction transfer register whose instruction stalls while the DTR word it needs is missing,
// the LDC/STC p14 c5 streaming forms, breakpoint and watchpoint pairs, vector catch and the debug
// ID register.
#include "EmulatedARCore.h"

#include <memory>
#include <string>
#include <vector>

class EmulatedArm11 : public EmulatedARCore
{
public:
    struct Model {
        const char *name;
        int architecture;
        uint32_t coreType;
        uint32_t idcode;
        uint32_t didr;
    };
    // ARM1136JF-S and ARM1176JZF-S, by name ("arm1136", "arm1176").
    static const std::vector<Model> &models();
    static const Model &model(const std::string &name);

    static constexpr uint32_t HALTED = 1u << 0, RESTARTED = 1u << 1, SDABORT = 1u << 6, ExecuteARM = 1u << 13,
                              HaltingDebug = 1u << 14, wDTRfull = 1u << 29, rDTRfull = 1u << 30;
    enum Entry : uint32_t { HaltRequest = 0, Breakpoint = 1, Watchpoint = 2, BreakpointInstruction = 3,
                            VectorCatch = 5 };
    enum : uint32_t { DIDR = 0, VCR = 7 };

    explicit EmulatedArm11(const Model &model);
    ~EmulatedArm11() override;

    uint32_t dscr() const;
    void writeDscr(uint32_t value);
    // The core's word for the host, and whether there was one (taking it empties the DTR).
    uint32_t takeWord(bool &valid);
    // A word for the core; false when it is not taken (the DTR still holds the last one).
    bool giveWord(uint32_t value);
    bool readyForWord() const;
    // The instruction transfer register: loaded, then issued; complete once it has run.
    void loadInstruction(uint32_t instruction) { itr = instruction; }
    uint32_t instruction() const { return itr; }
    void issue();
    bool instructionComplete() const { return !stalled; }
    // Whether the loaded instruction streams words through the DTR (LDC or STC p14, c5).
    bool streams() const;
    // Debug registers by number, as scan chain 7 reaches them.
    uint32_t readRegister(uint32_t number) const;
    void writeRegister(uint32_t number, uint32_t value);
    void halt(Entry entry);
    void restart();

    bool halted() const override { return status & HALTED; }
    const Model &description() const { return core; }

    // A fault: restart requests are ignored, so DSCR's restarted bit never comes.
    bool neverRestarts = false;

protected:
    bool debugEnabled() const override { return status & HaltingDebug; }
    void enterDebugState(EmulatedCortexAREngine::Stop event) override;
    void leaveDebugStateForReset() override { status &= ~HALTED; }

private:
    // Runs the stalled instruction when the word it waits for is there.
    void tryComplete();

    Model core;
    uint32_t status = 0, itr = 0;
    bool stalled = false;
};
