// Stepping one instruction of a target held in a recording memory: what is carried out, what is
// refused, and that a refused step leaves registers and memory untouched while a carried-out one
// writes each store once.
#include "StepSimulator.h"

#include "ARMArchitecture.h"
#include "target/core/tests/TargetTestDoubles.h"

#include <gtest/gtest.h>

namespace {

struct StepBench {
    explicit StepBench(bool arProfile, bool thumb) : file(arProfile)
    {
        memory.recordRaw = true;
        file.setRegisterValue(15, 0x100);
        if (arProfile)
            file.setThumbState(thumb);
    }
    void put32(uint32_t address, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            memory.bytes[address + i] = uint8_t(value >> (8 * i));
    }
    void put16(uint32_t address, uint16_t value)
    {
        memory.bytes[address] = uint8_t(value), memory.bytes[address + 1] = uint8_t(value >> 8);
    }
    bool step(int architecture = v7A)
    {
        memory.calls.clear();
        StepSimulator stepper(&memory, &file, architecture);
        return stepper.stepInstruction();
    }
    int writes() const
    {
        return int(std::count_if(memory.calls.begin(), memory.calls.end(),
                                 [](const std::string &call) { return call.rfind("poke", 0) == 0; }));
    }

    RecordingMemory memory;
    ARMRegisters file;
};

} // namespace

TEST(StepSimulatorTest, CarriedOutStepsLeaveTheStateAfterTheInstruction)
{
    struct Case {
        bool thumb;
        std::vector<uint16_t> halves;
        uint32_t arm;
        uint32_t r0, pc;
    } cases[] = {
        {false, {}, 0xE2800001, 6, 0x104},          // ADD r0, r0, #1
        {true, {0x3001}, 0, 6, 0x102},              // ADDS r0, #1
        {true, {0xF100, 0x0001}, 0, 6, 0x104},      // ADD.W r0, r0, #1
        {false, {}, 0xEA00003E, 5, 0x200},          // B 0x200
        {false, {}, 0xE12FFF11, 5, 0x300},          // BX r1 (odd): Thumb at the even address
    };
    for (const Case &c : cases) {
        StepBench bench(true, c.thumb);
        bench.file.setRegisterValue(0, 5);
        bench.file.setRegisterValue(1, 0x301);
        if (c.thumb)
            for (size_t i = 0; i < c.halves.size(); ++i)
                bench.put16(0x100 + 2 * uint32_t(i), c.halves[i]);
        else
            bench.put32(0x100, c.arm);
        EXPECT_TRUE(bench.step());
        EXPECT_EQ(bench.file.registerValue(0), c.r0);
        EXPECT_EQ(bench.file.registerValue(15), c.pc);
    }
    StepBench bx(true, false);
    bx.file.setRegisterValue(1, 0x301);
    bx.put32(0x100, 0xE12FFF11);
    ASSERT_TRUE(bx.step());
    EXPECT_TRUE(bx.file.isThumbState());
}

TEST(StepSimulatorTest, RefusedStepsPutThePCBackAndChangeNothing)
{
    struct Case {
        bool thumb;
        uint32_t instruction;
    } cases[] = {
        {false, 0xEE110F10},  // MRC p15, 0, r0, c1, c0, 0
        {false, 0xECA15E01},  // STC p14, c5, [r1], #4: the base write-back must not stay
        {true, 0x8000F3EF},   // MRS r0, APSR (32-bit Thumb)
        {true, 0x0A00ED91},   // VLDR s0, [r1]
        {false, 0xEE300A01},  // VADD.F32 s0, s0, s2: without a unit its result would be lost
        {false, 0xFEB80A40},  // VRINTA.F32 s0, s0
        {false, 0xEF123456},  // SVC: the exception it raises is not stepped
        {false, 0xE1600070},  // SMC #0
        {false, 0xE7F000F0},  // UDF
        {true, 0x0000DFFF},   // SVC #255 in Thumb, the debug-I/O trap
    };
    for (const Case &c : cases) {
        StepBench bench(true, c.thumb);
        bench.file.setRegisterValue(0, 0x55);
        bench.file.setRegisterValue(1, 0x2000);
        if (c.thumb)
            bench.put16(0x100, uint16_t(c.instruction)), bench.put16(0x102, uint16_t(c.instruction >> 16));
        else
            bench.put32(0x100, c.instruction);
        EXPECT_FALSE(bench.step()) << std::hex << c.instruction;
        EXPECT_EQ(bench.file.registerValue(15), 0x100u);
        EXPECT_EQ(bench.file.registerValue(0), 0x55u);
        EXPECT_EQ(bench.file.registerValue(1), 0x2000u);
        EXPECT_EQ(bench.writes(), 0);
    }
}

TEST(StepSimulatorTest, StoresReachTheTargetOnceAndLoadsRotateOnV5)
{
    StepBench bench(true, false);
    bench.file.setRegisterValue(13, 0x2010);
    bench.file.setRegisterValue(1, 0x11111111);
    bench.file.setRegisterValue(2, 0x22222222);
    bench.put32(0x100, 0xE92D0006);  // PUSH {r1, r2}
    ASSERT_TRUE(bench.step());
    EXPECT_EQ(bench.writes(), 2);
    EXPECT_EQ(bench.file.registerValue(13), 0x2008u);
    EXPECT_EQ(bench.memory.bytes[0x2008], 0x11);
    EXPECT_EQ(bench.memory.bytes[0x200C], 0x22);

    StepBench v5(true, false);
    v5.file.setRegisterValue(1, 0x1002);
    v5.put32(0x1000, 0x11223344);
    v5.put32(0x100, 0xE5910000);  // LDR r0, [r1]
    ASSERT_TRUE(v5.step(v5TE));
    EXPECT_EQ(v5.file.registerValue(0), 0x33441122u);
}

TEST(StepSimulatorTest, AFailedTargetReadRefusesTheStep)
{
    const uint32_t loads[] = {
        0xE5910000,  // LDR r0, [r1]: the word read throws
        0xE5D10000,  // LDRB r0, [r1]: the byte read reports failure
        0xE1D100B0,  // LDRH r0, [r1]
    };
    for (uint32_t load : loads) {
        StepBench bench(true, false);
        bench.file.setRegisterValue(0, 0x55);
        bench.file.setRegisterValue(1, 0x2000);
        bench.memory.failingRead = 0x2000;
        bench.put32(0x100, load);
        EXPECT_FALSE(bench.step()) << std::hex << load;
        EXPECT_EQ(bench.file.registerValue(15), 0x100u);
        EXPECT_EQ(bench.file.registerValue(0), 0x55u);
    }
}

TEST(StepSimulatorTest, MProfileThumbStepsAndArmStateMrs)
{
    StepBench m(false, true);
    m.put16(0x100, 0x3001);
    ASSERT_TRUE(m.step(v7M));
    EXPECT_EQ(m.file.registerValue(15), 0x102u);
    // BX LR with an exception-return value unstacks a frame on the core: the step leaves it.
    m.put16(0x102, 0x4770);
    m.file.setRegisterValue(14, 0xFFFFFFF9);
    EXPECT_FALSE(m.step(v7M));
    EXPECT_EQ(m.file.registerValue(15), 0x102u);

    StepBench a(true, false);
    a.put32(0x100, 0xE10F0000);  // MRS r0, CPSR
    const uint32_t cpsr = a.file.registerValue(16);
    ASSERT_TRUE(a.step());
    EXPECT_EQ(a.file.registerValue(0), cpsr);
}
