/*
 * Checks where the ARM debugger plants its temporary breakpoint for a step, without running any
 * code. Each session is given instructions, registers and stack words; a step or a direct call of
 * planStepBreakpoint follows, and the test reads the address of the last breakpoint planted. The
 * program counter and the memory a plan reads must therefore be set before the call. Steps by the
 * hardware, refused breakpoints and step-outs are covered at the end.
 */
#include "debugger/arm/core/tests/ARMDebuggerSession.h"

#include "debugger/elfdwarf/ElfDwarfFrame.h"

#include <gtest/gtest.h>

namespace {

// A caller frame whose program counter stands on its call instruction.
class CallerFrame : public ElfDwarfFrame
{
public:
    explicit CallerFrame(uint32_t pc) : pc(pc) {}
    // Registers and stack pointer read as 0, so a step-out expectation can rest on the pc alone.
    uint64_t registerValue(uint32_t) const override { return 0; }
    uint64_t programCounter() const override { return pc; }
    uint64_t stackPointer() const override { return 0; }
    uint32_t pc;
};

// Lays halfwords out upwards from the address; a 32-bit instruction takes two entries, its first
// half first.
void thumbCode(ARMDebuggerSession &s, uint32_t address, std::initializer_list<uint16_t> halves)
{
    for (uint16_t h : halves)
        s.half(address, h), address += 2;
}

} // namespace

TEST(ARMDebuggerSteppingTest, InstructionStepsPlantOneBreakpointWhereExecutionGoesNext)
{
    ARMDebuggerSession a(v7A);
    a.word(0x100, 0xE3A00001); // MOV r0, #1
    a.registers().setProgramCounter(0x100);
    a.debugger.stepOver(true);
    ASSERT_EQ(a.target.planted.size(), 1u);
    EXPECT_EQ(a.target.lastPlanted()->where, 0x104u);
    EXPECT_EQ(a.target.lastPlanted()->flags, 0x26u);
    EXPECT_EQ(a.target.calls.back(), "go");
    EXPECT_EQ(a.debugger.stepMode, 2);

    for (bool into : {true, false}) {
        ARMDebuggerSession s;
        // The BL's offset is 4, counted from its address plus 4: 0x200 + 4 + 4 = 0x208. Stepping
        // over waits behind the 4-byte call, at 0x204.
        thumbCode(s, 0x200, {0xF000, 0xF802}); // BL 0x208
        s.registers().setProgramCounter(0x200);
        into ? s.debugger.stepInto(true) : s.debugger.stepOver(true);
        ASSERT_EQ(s.target.planted.size(), 1u);
        EXPECT_EQ(s.target.lastPlanted()->where, into ? 0x208u : 0x204u);
        EXPECT_EQ(s.target.lastPlanted()->flags, 0x06u);
    }
}

TEST(ARMDebuggerSteppingTest, RangeScansStopAtTheFirstTransferTheyCannotJudge)
{
    ARMDebuggerSession s;
    // MOVS r0, #1; MOV lr, pc; BX r3; MOVS r1, #2
    thumbCode(s, 0x300, {0x2001, 0x46FE, 0x4718, 0x2102});
    s.registers().setProgramCounter(0x300);
    s.registers().writeRegister(3, 0x501);
    const std::vector<uint8_t> code = {0x01, 0x20, 0xFE, 0x46, 0x18, 0x47, 0x02, 0x21};
    // The range's last address is inclusive: eight bytes fill 0x300 to 0x307. MOV lr, pc at 0x302
    // reads 0x306, the address after the BX, which marks the BX as a call, so the scan runs on to
    // 0x308. Stepping into stops the scan at the BX itself, not at r3's target 0x500, as r3 may
    // change before it is reached.
    s.debugger.planStepBreakpoint(0x300, 0x300, 0x307, code, Endian::LittleEndian, false);
    EXPECT_EQ(s.target.lastPlanted()->where, 0x308u) << "an old-style call is stepped over";
    s.debugger.planStepBreakpoint(0x300, 0x300, 0x307, code, Endian::LittleEndian, true);
    EXPECT_EQ(s.target.lastPlanted()->where, 0x304u) << "stepping into waits on the BX";

    // A conditional branch after the first instruction: the breakpoint goes on the branch.
    const std::vector<uint8_t> branchy = {0x01, 0x20, 0x01, 0xD0, 0x02, 0x21};
    s.debugger.planStepBreakpoint(0x300, 0x300, 0x305, branchy, Endian::LittleEndian, false);
    EXPECT_EQ(s.target.lastPlanted()->where, 0x302u);
    s.debugger.planStepBreakpoint(0x310, 0x300, 0x305, branchy, Endian::LittleEndian, false);
    EXPECT_EQ(s.target.lastPlanted()->where, 0x310u) << "a range that ends below pc";
}

TEST(ARMDebuggerSteppingTest, CortexMExceptionReturnsAndSecureGateways)
{
    struct Case
    {
        uint32_t lr;
        uint32_t xpsr;
        bool cmse;
        uint32_t secureControl;
        uint32_t expected;
    };
    // The low bits of xPSR hold the active exception number: 15 means Handler mode, 0 Thread mode.
    constexpr uint32_t handler = 0x0100000F, thread = 0x01000000;
    const Case cases[] = {
        // From a handler: to Thread mode on the process stack (basic and FP frames), to Thread
        // mode or Handler mode on the main stack.
        {0xFFFFFFFD, handler, false, 0, 0x0900}, {0xFFFFFFED, handler, false, 0, 0x0900},
        {0xFFFFFFF9, handler, false, 0, 0x0700}, {0xFFFFFFF1, handler, false, 0, 0x0700},
        // In Thread mode these are addresses: the core goes there and faults.
        {0xFFFFFFFF, thread, false, 0, 0xFFFFFFFE}, {0xFFFFFFF9, thread, true, 0, 0xFFFFFFF8},
        // FNC_RETURN goes back to the Secure caller on the Secure stack CONTROL.SPSEL selects; a
        // core without the Security Extension goes to the address, as with 0xFFFFFFFF on any core.
        {0xFEFFFFFF, thread, true, 0, 0x0A00}, {0xFEFFFFFF, thread, true, 0x02000000, 0x0B00},
        {0xFEFFFFFF, handler, true, 0, 0x0A00}, {0xFEFFFFFF, thread, false, 0, 0xFEFFFFFE},
        {0xFFFFFFFF, thread, true, 0, 0xFFFFFFFE}};
    for (const Case &c : cases) {
        ARMDebuggerSession s;
        s.target.cmse = c.cmse;
        s.registers().setProgramCounter(0x400);
        s.registers().writeRegister(13, 0x2000);
        s.registers().write(16, c.xpsr);
        s.registers().write(18, 0x3000);
        s.registers().write(22, 0x4000);
        s.registers().write(23, 0x5000);
        s.registers().write(28, c.secureControl);
        s.registers().writeRegister(14, c.lr);
        // Each stack holds a different return address, so the planted address shows which stack
        // was read. An exception frame keeps its return pc at offset 24, after r0-r3, r12 and lr;
        // a function return has it on top of the Secure stack, with the Thumb bit that planning
        // clears (0x0A01 gives 0x0A00).
        s.word(0x2000 + 24, 0x0700);
        s.word(0x3000 + 24, 0x0900);
        s.word(0x4000, 0x0A01);
        s.word(0x5000, 0x0B01);
        // The two bytes are BX lr, standing at the pc, so its target can be taken from the current
        // registers.
        s.debugger.planStepBreakpoint(0x400, 0x400, 0x401, {0x70, 0x47}, Endian::LittleEndian, false);
        EXPECT_EQ(s.target.lastPlanted()->where, c.expected)
            << std::hex << c.lr << " xPSR " << c.xpsr << (c.cmse ? " with" : " without") << " the Security Extension";
    }
    ARMDebuggerSession g;
    g.registers().setProgramCounter(0x400);
    g.registers().writeRegister(14, 0x801);
    // The return lands on an SG instruction; the breakpoint goes behind its four bytes, at 0x804.
    g.word(0x800, 0xE97FE97F);
    g.debugger.planStepBreakpoint(0x400, 0x400, 0x401, {0x70, 0x47}, Endian::LittleEndian, false);
    EXPECT_EQ(g.target.lastPlanted()->where, 0x804u);
}

TEST(ARMDebuggerSteppingTest, HardwareStepsRefusalsAndStepOut)
{
    ARMDebuggerSession h;
    // With hardware stepping the target steps by itself and no breakpoint is used up.
    h.debugIO_.hardwareStep = true;
    h.debugger.stepInto(true);
    EXPECT_TRUE(h.target.planted.empty());
    EXPECT_EQ(h.target.calls.back(), "stepInstruction");

    ARMDebuggerSession r;
    r.target.refuseBreakpoints = true;
    r.registers().setProgramCounter(0x200);
    // A refused breakpoint must leave no step pending: the mode is back at 0 and temporary
    // breakpoints are cleared.
    EXPECT_THROW(r.debugger.stepOver(false), DebuggerBreakpointFailure);
    EXPECT_EQ(r.debugger.stepMode, 0);
    EXPECT_EQ(r.target.calls.back(), "clearTemporary");
    try {
        CallerFrame caller(0x300);
        r.debugger.stepOut(&caller);
        FAIL();
    } catch (const DebuggerBreakpointFailure &failure) {
        EXPECT_EQ(failure.message, "Cannot stepout: no comparator left");
    }

    ARMDebuggerSession o;
    o.half(0x300, 0x4798); // BLX r3
    // The call's length must come from the halfword at the caller's pc. Judged by this one, the
    // 2-byte BLX would seem 4 bytes long and the stop would miss 0x302.
    o.half(0x302, 0xF000); // the first half of a 32-bit instruction after it
    o.half(0x400, 0xF000);
    o.half(0x402, 0xF802);
    // A stop request left from before must not outlive the next step-out, which clears it.
    o.debugger.stop();
    EXPECT_TRUE(o.debugger.stopRequested);
    CallerFrame blx(0x300), bl(0x400);
    o.debugger.stepOut(&blx);
    EXPECT_EQ(o.target.lastPlanted()->where, 0x302u);
    o.debugger.stepOut(&bl);
    EXPECT_EQ(o.target.lastPlanted()->where, 0x404u);
    EXPECT_FALSE(o.debugger.stopRequested);
    EXPECT_EQ(o.target.calls.back(), "go");
}
