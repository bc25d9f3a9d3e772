#include "debugger/arm/core/tests/ARMLoadedProgram.h"
#include "debugger/arm/unwind/ARMFrame.h"

#include <gtest/gtest.h>

TEST(ARMDebuggerFramesTest, RegistersGiveTheCallStackAndItsDescriptions)
{
    ARMLoadedProgram p;
    ASSERT_TRUE(p.program);
    const uint32_t twice = p.function("twice"), add = p.function("add");
    p.copyCode(twice, 0x60);
    std::vector<uint64_t> values(17);
    values[13] = 0x20000F00;
    values[14] = (add + 0x18) | 1;
    values[15] = (twice + 2) | 1;
    values[16] = 0x01000000;
    p.s.debugger.setFramesFromRegisters(values);
    ASSERT_GE(p.s.debugger.frameCount(), 2);
    EXPECT_EQ(p.s.debugger.instructionSet, 2);

    QString module, function;
    Path source;
    int line = 0;
    uint64_t pc = 0, sp = 0;
    EXPECT_FALSE(p.s.debugger.frameDescription(nullptr, module, source, function, line, pc, sp));
    ASSERT_TRUE(p.s.debugger.frameDescription(p.s.debugger.frame(0), module, source, function, line, pc, sp));
    EXPECT_EQ(module, "small.elf");
    // The call stack names a function with its result type.
    EXPECT_EQ(function, "int twice");
    EXPECT_EQ(source.fileName(), "small.c");
    EXPECT_EQ(line, 6);
    EXPECT_EQ(pc, twice + 2);
    EXPECT_EQ(sp, 0x20000F00u);
    ASSERT_TRUE(p.s.debugger.frameDescription(p.s.debugger.frame(1), module, source, function, line, pc, sp));
    EXPECT_EQ(function, "int add");
    // A caller stands at its call, the BL before the return address.
    EXPECT_EQ(pc, add + 0x14);

    // A register written in the innermost frame changes the target and the frame's copy alike.
    ASSERT_TRUE(p.s.debugger.writeLocation(p.s.debugger.frame(0), 115, 4, twice + 4, true));
    EXPECT_EQ(p.s.registers().programCounter(), twice + 4);
    EXPECT_EQ(p.s.debugger.frame(0)->programCounter(), twice + 4);
    ASSERT_TRUE(p.s.debugger.writeLocation(p.s.debugger.frame(1), 3, 4, 77, true));
    EXPECT_EQ(p.s.debugger.frame(1)->registerValue(3), 0u);
}
