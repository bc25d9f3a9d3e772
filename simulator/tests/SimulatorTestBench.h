#pragma once
// A simulator over a plain region memory (code and RAM at 0, RAM at 0x20000000) for the tests,
// with instructions assembled at test time by the cross assembler.
#include "ARMInstructionSetSimulatorWithRegisters.h"
#include "BaseSimulator.h"
#include "SimRegionMemory.h"
#include "SimulatorFactory.h"

#include <memory>
#include <string>
#include <vector>

struct SimulatorTestBench {
    explicit SimulatorTestBench(int architecture, uint32_t coreType = 0, bool securityExtension = false);
    explicit SimulatorTestBench(const SimulatorConfiguration &configuration);
    // A core with a floating-point unit of D0-D15, single and double precision.
    static SimulatorConfiguration withFloatingPoint(int architecture, uint32_t coreType);

    // Assembles the lines (".syntax unified" is implied) for the architecture ("-march=" name)
    // in Thumb or ARM state and answers the bytes of .text.
    static std::vector<uint8_t> assemble(const std::string &source, const std::string &march, bool thumb);
    void load(uint32_t address, const std::vector<uint8_t> &bytes);
    // Places code at address and points the PC at it in the given state.
    void place(uint32_t address, const std::string &source, bool thumb);
    // Steps one instruction with the running flag raised, as a run does.
    void stepOnce()
    {
        engine->running = true;
        engine->stepInstruction();
    }
    // Runs until the running flag drops or count instructions ran.
    uint64_t run(uint64_t count = 1000);
    uint32_t r(int n) { return simulator->registerFile.registerValue(n); }
    void setR(int n, uint32_t value) { simulator->registerFile.setRegisterValue(n, value); }
    uint32_t word(uint32_t address) { return simulator->readWord(address); }
    // An M-profile core's SysTick, DWT cycle counter and ICSR, its instruction count and mode.
    void appendCounters(std::vector<uint32_t> &values);

    std::string march;
    SimRegionMemory memory;
    std::unique_ptr<BaseSimulator> simulator;
    ARMInstructionSetSimulatorWithRegisters *engine;
};
