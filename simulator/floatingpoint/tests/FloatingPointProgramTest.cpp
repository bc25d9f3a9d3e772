// Whole floating-point programs built at test time at -O3 for Cortex-M4 (FPv4-SP), Cortex-M7 and
// Cortex-M55 (FPv5) give the same output and exit code on the simulator as on qemu-system-arm,
// with an interrupt handler that uses the unit while the main program's registers are live.
#include "TargetProgram.h"

#include <gtest/gtest.h>

namespace {

// Holds no state of its own; the parameter is the board that the program is built for and run on.
class FloatingPointProgram : public ::testing::TestWithParam<TargetProgram::Board>
{
};

TEST_P(FloatingPointProgram, ArithmeticConversionsRoundingAndInterruptsAgreeWithQemu)
{
    // The two runs take their interrupts at different points, so nothing printed may depend on the
    // number of ticks: handlerValue is only tested for being nonzero, and ticks only for having
    // reached 3. The flags and sums of main match only if each interrupt gives back its registers
    // and FPSCR. In the mode loop set_fpscr also clears the flags, so each mode shows its own.
    // There 2/3 gives 0x3F2AAAAB to nearest but 0x3F2AAAAA toward zero, and 1e-30 squared, too
    // small for a float, gives 1 instead of 0 only when rounding up.
    const TargetProgram::Built built = TargetProgram::build(R"(
#define REG(a) (*(volatile unsigned *)(a))
static volatile unsigned ticks;
static volatile float handlerValue = 1.0f;
static unsigned bits(float f) { union { float f; unsigned u; } x = {f}; return x.u; }
static void put_double(const char *label, double value)
{
    union { double d; unsigned long long u; } x = {value};
    put_line(label, (unsigned)(x.u >> 32));
    put_line(label, (unsigned)x.u);
}
// The Armv8.1-M loop size field (bits 18-16) is kept as it stands, and left out of what is shown.
static unsigned fpscr(void) { unsigned v; __asm volatile("vmrs %0, fpscr" : "=r"(v)); return v & ~0x00070000u; }
static void set_fpscr(unsigned v)
{
    unsigned old;
    __asm volatile("vmrs %0, fpscr" : "=r"(old));
    v |= old & 0x00070000u;
    __asm volatile("vmsr fpscr, %0" : : "r"(v));
}
// Uses the unit in Handler mode, with lazily preserved registers from the main program.
void systick_handler(void)
{
    ++ticks;
    float v = handlerValue;
    for (int i = 0; i < 8; ++i)
        v = v * 1.5f - 0.25f / v;
    handlerValue = v > 1e6f ? 1.0f : v;
}
float weights[64], samples[256];
int main(void)
{
    REG(0xE000E014) = 499;
    REG(0xE000E018) = 0;
    REG(0xE000E010) = 7;
    for (int i = 0; i < 64; ++i)
        weights[i] = 1.0f / (float)(i + 1) - 0.01f * (float)i;
    for (int i = 0; i < 256; ++i)
        samples[i] = (float)((i * 37) % 101) * 0.125f - 6.0f;
    float fir = 0.0f, root = 0.0f, folded = 0.0f;
    unsigned conversions = 0;
    for (int n = 0; n < 192; ++n) {
        float sum = 0.0f;
        for (int k = 0; k < 64; ++k)
            sum += weights[k] * samples[n + k];
        fir += sum;
        root += __builtin_sqrtf(__builtin_fabsf(sum));
        folded = __builtin_fmaf(sum, 0.5f, folded);
        conversions += (unsigned)(int)(sum * 1000.0f) + (unsigned)(sum < 0.0f) + (unsigned)(short)(int)sum;
    }
    put_line("fir", bits(fir));
    put_line("root", bits(root));
    put_line("fma", bits(folded));
    put_line("conversions", conversions);
    put_line("flags", fpscr() & 0x9F);
    // Division in each rounding mode, and the flags it raises.
    for (unsigned mode = 0; mode < 4; ++mode) {
        set_fpscr(mode << 22);
        volatile float a = 2.0f, b = 3.0f, tiny = 1e-30f;
        put_line("rounded", bits(a / b));
        put_line("underflow", bits(tiny * tiny));
        put_line("mode flags", fpscr());
    }
    set_fpscr(0);
    double d = 0.0;
    for (int i = 1; i < 200; ++i)
        d += 1.0 / (double)i - (double)(float)(1.0 / (double)(i + 1));
    put_double("double", d);
    put_line("half", (unsigned)__builtin_bswap32(bits(handlerValue)) != 0);
    // qemu's SysTick follows the host clock: wait for it rather than print a count of ticks.
    while (ticks < 3) {
    }
    REG(0xE000E010) = 0;
    put_line("interrupted", ticks >= 3);
    return (int)(conversions & 0x7F);
}
)",
                                                            "-O3", GetParam());
    // The program leaves its wait loop only after three SysTick interrupts, so it cannot finish on
    // an engine that does not deliver them.
    const TargetProgram::Outcome ours = TargetProgram::runOnSimulator(built, 50000000);
    const TargetProgram::Outcome qemu = TargetProgram::runOnQemu(built);
    // Both outcomes are already held in ours and qemu; the checks below no longer need the build.
    TargetProgram::remove(built);
    // The simulator's message appears only on failure, to help tell an early stop from a wrong
    // result.
    EXPECT_EQ(ours.output, qemu.output) << ours.message;
    // The exit code is the low seven bits of the conversions sum, so it stays within 0 to 127.
    EXPECT_EQ(ours.exitCode, qemu.exitCode);
    // Equality alone would also hold if both runs stopped early with the same output. This is the
    // last line main prints, so finding it shows that the program got through the wait.
    EXPECT_NE(ours.output.find("interrupted 0x00000001"), std::string::npos) << ours.output;
}

INSTANTIATE_TEST_SUITE_P(Boards, FloatingPointProgram,
                         ::testing::Values(TargetProgram::an386, TargetProgram::an500, TargetProgram::an547),
                         [](const ::testing::TestParamInfo<TargetProgram::Board> &info) {
                             // Test names may hold only letters, digits and underscores. The
                             // general case replaces just the hyphen at index 6, turning cortex-m4
                             // into cortex_m4. A name starting with cortex-m55 gets a fixed
                             // result, which drops whatever follows those ten characters. A core
                             // name with further punctuation would need a case of its own.
                             return std::string(info.param.cpu).substr(0, 10) == "cortex-m55"
                                        ? std::string("cortex_m55")
                                        : std::string(info.param.cpu).replace(6, 1, "_");
                         });

} // namespace
