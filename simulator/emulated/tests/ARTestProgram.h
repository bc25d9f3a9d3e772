#pragma once
// The ARM-state program the A/R and ARM11 debug tests run: a loop at 8 calling work at 24 and
// storing its count at 0x8000; and the simulator alone run from address 0 to a breakpoint, the
// registers a debugger must find there.
#include "ARMBaseSimulator.h"
#include "ARMSimulatorBreakpoint.h"
#include "SimRegionMemory.h"
#include "SimulatorTestBench.h"

#include <memory>
#include <string>

namespace ARTestProgram {

// The loop's code without its literal pool, for an image that places more code after it.
constexpr const char *loopCode = R"(
    mov r0, #0
    ldr r2, =0x8000
loop:
    add r0, r0, #1
    bl work
    str r0, [r2]
    b loop
work:
    add r1, r0, r0, lsl #2
    bx lr
)";
inline std::string loop() { return std::string(loopCode) + "    .ltorg\n"; }
constexpr uint32_t work = 24, data = 0x8000;

// Sends 0x5EED over the debug communications channel, waits for the host's word and sends it back plus one.
inline const char *channelEcho()
{
    return R"(
    ldr r0, =0x5EED
    mcr p14, 0, r0, c1, c0, 0
wait:
    mrc p14, 0, r2, c0, c0, 0
    tst r2, #1
    beq wait
    mrc p14, 0, r1, c1, c0, 0
    add r1, r1, #1
    mcr p14, 0, r1, c1, c0, 0
    b .
    .ltorg
)";
}

inline std::vector<uint8_t> assembled(const char *march) { return SimulatorTestBench::assemble(loop(), march, false); }

// The reference stopped at address; the caller reads its registers (mode-aware for banked ones).
struct ReferenceStop {
    ReferenceStop(const std::vector<uint8_t> &image, int architecture, uint32_t address)
    {
        memory.addRegion(0, 0x100000);
        simulator = std::make_unique<ARMBaseSimulator>(&memory, architecture, false, false, false, true, false);
        memory.writeBytes(0, uint32_t(image.size()), image.data());
        simulator->reset();
        simulator->registerFile.setRegisterValue(15, 0);
        simulator->breakpoints.add(new ARMSimulatorBreakpoint(address, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute));
        simulator->collectBreakpoints();
        simulator->running = true;
        simulator->run(1000);
    }
    ~ReferenceStop() { simulator->breakpoints.deleteAll(false); }
    uint32_t r(int n) { return simulator->registerFile.readRegister(n); }

    SimRegionMemory memory;
    std::unique_ptr<ARMBaseSimulator> simulator;
};

} // namespace ARTestProgram
