// Whole Cortex-M programs built at test time give the same output and exit code on the
// simulator as on qemu-system-arm's MPS2 boards.
#include "TargetProgram.h"

#include <gtest/gtest.h>

namespace {

// Holds no state; it lets the TEST_P bodies receive their board through GetParam().
class WholeProgramTest : public ::testing::TestWithParam<TargetProgram::Board>
{
};

// Builds the program once and runs that one build on both sides, so a difference cannot come from
// two compilations. Agreement alone is not enough: the exit code must also be the one the test
// worked out beforehand.
void expectSameAsQemu(const std::string &source, int expectedExit, const TargetProgram::Board &board)
{
    const TargetProgram::Built built = TargetProgram::build(source, "-O2", board);
    const TargetProgram::Outcome ours = TargetProgram::runOnSimulator(built, 50000000);
    const TargetProgram::Outcome qemu = TargetProgram::runOnQemu(built);
    // Waits until both runs have used the build. The checks below need only the two outcomes.
    TargetProgram::remove(built);
    EXPECT_EQ(ours.output, qemu.output) << ours.message;
    EXPECT_EQ(ours.exitCode, qemu.exitCode);
    // Catches the case where both sides fail in the same way and so agree with each other.
    EXPECT_EQ(ours.exitCode, expectedExit);
    // Two empty outputs would pass the comparison above.
    EXPECT_FALSE(ours.output.empty());
}

// Folds the results of 2000 rounds of mixed operations into four accumulators, so a wrong result
// in one round shows up in a printed line. The first value drawn is 3554416254, which is
// -740551042 as an int, so signed and unsigned division really differ. Divisors cannot be zero: b
// has bit 0 set, and sb is replaced by 3 if the shift leaves zero.
TEST_P(WholeProgramTest, IntegerMathsDivisionAndBitManipulation)
{
    // seed is volatile so that -O2 cannot work out the sequence at compile time and drop the
    // arithmetic. The program returns 3 for a nonzero sum, which is the exit code expected below.
    expectSameAsQemu(R"(
static volatile unsigned seed = 12345;
static unsigned next(void) { seed = seed * 1103515245u + 12345u; return seed; }
static unsigned reverse(unsigned v) { unsigned r = 0; for (int i = 0; i < 32; ++i, v >>= 1) r = (r << 1) | (v & 1); return r; }
int main(void)
{
    unsigned sum = 0, xored = 0, product = 0;
    long long wide = 0;
    for (int i = 0; i < 2000; ++i) {
        unsigned a = next(), b = next() | 1;
        int sa = (int)a, sb = (int)b >> (i & 7);
        if (sb == 0) sb = 3;
        sum += a / b + a % b + (unsigned)(sa / sb) + (unsigned)(sa % sb);
        xored ^= __builtin_clz(a | 1) + __builtin_popcount(b) + reverse(a) + (a >> (i & 31)) + ((unsigned)sa >> 3);
        product += (unsigned)((unsigned long long)a * b >> 32) + (unsigned)((long long)sa * sb >> 17);
        wide += (long long)sa * (i - 1000) / 7;
        unsigned field = (a >> 5) & 0x3FF;
        a = (a & ~(0x3FFu << 12)) | (field << 12);
        sum += a + (unsigned short)(b >> 3) + (signed char)a;
    }
    put_line("sum", sum);
    put_line("xor", xored);
    put_line("product", product);
    put_line("wide low", (unsigned)wide);
    put_line("wide high", (unsigned)(wide >> 32));
    unsigned long long u = 0xFFFFFFFFFFFull;
    put_line("64-bit division", (unsigned)(u / 12345u));
    put_line("unsigned remainder", 4000000000u % 77u);
    return sum == 0 ? 1 : 3;
}
)",
                     3, GetParam());
}

// Takes each kind of exception in a fixed sequence and logs it with note(). The third tick logs 1
// and pends PendSV, whose lower priority (0xC0 against 0x40) holds it back until the tick handler
// ends, logging 2. The interrupt logs 3, the SVC 4 and the divide by zero 5. The interrupt pended
// under cpsid i logs 3 again only after cpsie i, so the order printed is 1, 2, 3, 4, 5, 3.
TEST_P(WholeProgramTest, SysTickNvicSvcAndFaultsWithStackingAndTailChaining)
{
    // The SVC and UsageFault entries are naked because a compiler prologue could move the stack
    // pointer before it is read; bit 2 of lr tells which stack holds the frame. frame[0] is the
    // stacked r0, so svc_add(20, 2) returns 20 * 2 + 2 = 42. frame[6] is the stacked PC: the
    // halfword before it is the SVC, whose low byte is 7. Two interrupts plus that 7 make the exit
    // code 9.
    expectSameAsQemu(R"(
#define REG(a) (*(volatile unsigned *)(a))
#define SYST_CSR REG(0xE000E010)
#define SYST_RVR REG(0xE000E014)
#define SYST_CVR REG(0xE000E018)
#define NVIC_ISER0 REG(0xE000E100)
#define NVIC_ISPR0 REG(0xE000E200)
#define NVIC_IPR(n) (*(volatile unsigned char *)(0xE000E400 + (n)))
#define ICSR REG(0xE000ED04)
#define CCR REG(0xE000ED14)
#define SHPR3 REG(0xE000ED20)
#define SHCSR REG(0xE000ED24)
#define UFSR (*(volatile unsigned short *)0xE000ED2A)
static volatile unsigned ticks, pendsvs, irqs, svcs, faults, order[16], orderCount;
static void note(unsigned what) { if (orderCount < 16) order[orderCount++] = what; }
void systick_handler(void)
{
    ++ticks;
    if (ticks == 6) {             /* the count must not depend on how fast the host runs */
        SYST_CSR = 0;
        ICSR = 1u << 25;          /* PENDSTCLR: a tick that came meanwhile is dropped */
    }
    if (ticks == 3) {
        ICSR = 1u << 28;          /* PendSV runs after this handler: tail-chained */
        note(1);
    }
}
void pendsv_handler(void) { ++pendsvs; note(2); }
void irq_handler(void) { ++irqs; note(3); }
void svc_handler_c(unsigned *frame)
{
    unsigned short *pc = (unsigned short *)frame[6];
    svcs += pc[-1] & 0xFF;
    frame[0] = frame[0] * 2 + frame[1];   /* r0 seen by the caller after the return */
    note(4);
}
__attribute__((naked)) void svc_handler(void)
{
    __asm volatile("tst lr, #4\n ite eq\n mrseq r0, msp\n mrsne r0, psp\n b svc_handler_c");
}
void usagefault_handler_c(unsigned *frame)
{
    faults += UFSR;
    UFSR = UFSR;
    frame[6] += 4;                      /* past the 32-bit divide */
    note(5);
}
__attribute__((naked)) void usagefault_handler(void)
{
    __asm volatile("tst lr, #4\n ite eq\n mrseq r0, msp\n mrsne r0, psp\n b usagefault_handler_c");
}
static int svc_add(int a, int b)
{
    register int r0 __asm("r0") = a;
    register int r1 __asm("r1") = b;
    __asm volatile("svc #7" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}
int main(void)
{
    SHPR3 = (0xC0u << 16) | (0x40u << 24);   /* PendSV below SysTick */
    SYST_RVR = 100000;
    SYST_CVR = 0;
    SYST_CSR = 7;
    unsigned work = 0;
    while (ticks < 6)
        work += ticks;
    put_line("ticks", ticks);
    put_line("pendsv", pendsvs);

    NVIC_IPR(3) = 0x80;
    NVIC_ISER0 = 1u << 3;
    NVIC_ISPR0 = 1u << 3;
    __asm volatile("dsb\n isb");
    put_line("irqs", irqs);

    put_line("svc result", (unsigned)svc_add(20, 2));
    put_line("svc number", svcs);

    SHCSR |= 1u << 18;
    CCR |= 1u << 4;
    volatile int zero = 0, ten = 10;
    int q = ten / zero;
    put_line("quotient", (unsigned)q);
    put_line("usage faults", faults);
    __asm volatile("cpsid i");
    NVIC_ISPR0 = 1u << 3;
    __asm volatile("dsb\n isb");
    put_line("masked irqs", irqs);
    __asm volatile("cpsie i\n dsb\n isb");
    put_line("unmasked irqs", irqs);
    for (unsigned i = 0; i < orderCount; ++i)
        put_line("order", order[i]);
    return (int)(irqs + svcs);
}
)",
                     9, GetParam());
}

// The local exclusive monitor, the alignment rule of the exclusive forms and the DSP instructions
// (undefined on the Cortex-M3, executed on the M4), against qemu on both cores. A UsageFault
// handler counts the faults by their UFSR bits, clears them and skips the 32-bit instruction.
// qemu executes SMLAD, SSAT16 and UXTAB on the Cortex-M3, which the architecture leaves undefined there:
// on that core only the lines before the DSP part are compared.
TEST(ExclusivesAndDspTest, BehaveAsOnQemuOnCortexM3AndM4)
{
    // The DSP instructions are given as .inst.w encodings so that the source also assembles for
    // the Cortex-M3. Each runs with fixed values in r0-r3, and the two result registers and the
    // APSR are printed. Skipping four bytes in the handler lands on the mrs that follows. An
    // exception clears the local monitor, which is why an svc stands between one load and its
    // store. The two misaligned loads, at offsets 2 and 1, are both 32-bit encodings, so the same
    // skip fits them.
    const std::string source = R"(
#define UFSR (*(volatile unsigned short *)0xE000ED2A)
#define SHCSR (*(volatile unsigned *)0xE000ED24)
static volatile unsigned undefined, unaligned;
void usagefault_handler_c(unsigned *frame)
{
    unsigned bits = UFSR;
    undefined += bits & 1;
    unaligned += (bits >> 8) & 1;
    UFSR = bits;
    frame[6] += 4;
}
__attribute__((naked)) void usagefault_handler(void)
{
    __asm volatile("tst lr, #4\n ite eq\n mrseq r0, msp\n mrsne r0, psp\n b usagefault_handler_c");
}
void svc_handler(void) {}
static volatile unsigned results[2];
static unsigned words[4] = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
static unsigned load(volatile void *p) { unsigned v; __asm volatile("ldrex %0, [%1]" : "=r"(v) : "r"(p) : "memory"); return v; }
static unsigned store(volatile void *p, unsigned v)
{
    unsigned failed;
    __asm volatile("strex %0, %2, [%1]" : "=&r"(failed) : "r"(p), "r"(v) : "memory");
    return failed;
}
#define DSP(name, encoding)                                                                        \
    static void name(void)                                                                         \
    {                                                                                              \
        register unsigned r0 __asm("r0") = 0x5a5a5a5a, r1 __asm("r1") = 0x7ffe8003;                \
        register unsigned r2 __asm("r2") = 0x0102fffe, r3 __asm("r3") = 0x80007fff;                \
        unsigned apsr;                                                                             \
        __asm volatile("msr apsr_nzcvq, %4\n .inst.w " #encoding "\n mrs %2, apsr"                \
                       : "+r"(r0), "+r"(r1), "=r"(apsr) : "r"(r2), "r"(r3) : "cc", "memory");      \
        results[0] = r0;                                                                           \
        results[1] = r1;                                                                           \
        put(#name " "); put_hex(results[0]); put(" "); put_hex(results[1]); put(" ");              \
        put_hex(apsr >> 16); put("\n");                                                            \
    }
DSP(qadd, 0xfa82f081) DSP(sadd16, 0xfa91f002) DSP(uadd8, 0xfa81f042) DSP(sel, 0xfaa1f082)
DSP(smulbb, 0xfb11f002) DSP(smlad, 0xfb213002) DSP(pkhbt, 0xeac12002) DSP(uxtb16, 0xfa3ff081)
DSP(smlalbb, 0xfbc20183) DSP(umaal, 0xfbe20163) DSP(ssat16, 0xf3210007) DSP(uxtab, 0xfa51f082)
int main(void)
{
    SHCSR |= 1u << 18;
    put_line("plain pair", load(&words[0]) ^ store(&words[0], 0xAAAAAAAA));
    __asm volatile("clrex");
    put_line("after clrex", store(&words[0], 0xBBBBBBBB));
    put_line("without load", store(&words[1], 0xCCCCCCCC));
    load(&words[2]);
    __asm volatile("svc #1" ::: "memory");
    put_line("after exception", store(&words[2], 0xDDDDDDDD));
    load(&words[3]);
    put_line("second store", store(&words[3], 0x12345678) | store(&words[3], 0x9ABCDEF0) << 4);
    for (int i = 0; i < 4; ++i)
        put_line("word", words[i]);
    load((char *)&words[0] + 2);
    __asm volatile("ldrexh r0, [%0]" :: "r"((char *)&words[0] + 1) : "r0", "memory");
    put_line("unaligned", unaligned);
    qadd(); sadd16(); uadd8(); sel(); smulbb(); smlad(); pkhbt(); uxtb16(); smlalbb(); umaal(); ssat16(); uxtab();
    put_line("undefined", undefined);
    return (int)(unaligned + undefined);
}
)";
    for (const TargetProgram::Board &board : {TargetProgram::an385, TargetProgram::an386}) {
        const TargetProgram::Built built = TargetProgram::build(source, "-O2", board);
        const TargetProgram::Outcome ours = TargetProgram::runOnSimulator(built, 50000000);
        const TargetProgram::Outcome qemu = TargetProgram::runOnQemu(built);
        TargetProgram::remove(built);
        // Of the two boards, the one whose architecture is v7M is the Cortex-M3, without the DSP
        // instructions.
        const bool dsp = board.architecture != v7M;
        // The cut is where qemu's output names the first DSP instruction, and both outputs are cut
        // at that same position, so a simulator line that is longer, shorter or absent before it
        // still shows. If qemu never got as far as qadd, find gives npos and the whole outputs are
        // compared.
        const size_t compared = dsp ? std::string::npos : qemu.output.find("qadd");
        EXPECT_EQ(ours.output.substr(0, compared), qemu.output.substr(0, compared)) << board.machine << ours.message;
        // Checked against a fixed number as well as against qemu: one fault from ldrex at offset 2
        // and one from ldrexh at offset 1.
        EXPECT_NE(ours.output.find("unaligned 0x00000002"), std::string::npos) << ours.output;
        if (dsp) {
            // The exit code includes the count of undefined instructions, so it can be compared
            // with qemu's only on the core where both execute them all.
            EXPECT_EQ(ours.exitCode, qemu.exitCode) << board.machine;
            continue;
        }
        // Every DSP instruction left its registers and flags alone.
        size_t untouched = 0;
        // An undefined instruction must leave r0 and r1 at the values the DSP macro loaded. The
        // flags come from r3, 0x80007fff: only N is set, which prints as 0x00008000 after the
        // shift by 16. The ++at steps past a hit so that find does not return it again.
        for (size_t at = 0; (at = ours.output.find(" 0x5a5a5a5a 0x7ffe8003 0x00008000\n", at)) != std::string::npos; ++at)
            ++untouched;
        // Twelve is the number of DSP(...) definitions in the source, and 0x0000000c below is the
        // same count taken by the fault handler. Adding an instruction changes both, and the exit
        // code too.
        EXPECT_EQ(untouched, 12u) << ours.output;
        EXPECT_NE(ours.output.find("undefined 0x0000000c"), std::string::npos) << ours.output;
        // Two unaligned faults plus twelve undefined instructions.
        EXPECT_EQ(ours.exitCode, 14);
    }
}

// A UsageFault handler that turns the floating-point unit on when a thread first uses it (as
// schedulers that save its registers only for the threads that use them do), then returns to the
// refused transfer: the transfer runs again from the base it had.
TEST(LazyFloatingPointEnableTest, TheRefusedTransferRunsAgainFromItsBase)
{
    // Clearing CPACR bits 20-23 makes the vldmia raise a UsageFault with UFSR bit 3 set. The
    // handler leaves the stacked PC alone, so returning runs the same instruction again, and the
    // dsb and isb make the new access rights hold by then. Had the refused attempt already moved
    // the base, the second run would load 2.5f (0x40200000) and p would have advanced by 8.
    const std::string source = R"(
#define CPACR (*(volatile unsigned *)0xE000ED88)
#define UFSR (*(volatile unsigned short *)0xE000ED2A)
#define SHCSR (*(volatile unsigned *)0xE000ED24)
static volatile unsigned refusals;
void usagefault_handler(void)
{
    unsigned bits = UFSR;
    refusals += (bits >> 3) & 1;
    UFSR = bits;
    CPACR |= 0xFu << 20;
    __asm volatile("dsb\n isb");
}
void svc_handler(void) {}
static float values[2] = {1.5f, 2.5f};
int main(void)
{
    SHCSR |= 1u << 18;
    CPACR &= ~(0xFu << 20);
    __asm volatile("dsb\n isb");
    float *p = values;
    unsigned bits;
    __asm volatile("vldmia %0!, {s0}\n vmov %1, s0" : "+r"(p), "=r"(bits) : : "s0", "memory");
    put_line("advanced", (unsigned)((char *)p - (char *)values));
    put_line("loaded", bits);
    put_line("refusals", refusals);
    return (int)refusals;
}
)";
    const TargetProgram::Built built = TargetProgram::build(source, "-O2", TargetProgram::an386);
    const TargetProgram::Outcome ours = TargetProgram::runOnSimulator(built, 50000000);
    const TargetProgram::Outcome qemu = TargetProgram::runOnQemu(built);
    TargetProgram::remove(built);
    EXPECT_EQ(ours.output, qemu.output) << ours.message;
    // Spelled out so that agreement with qemu is not the only proof: one float of four bytes, 1.5f
    // as 0x3fc00000, and a single refusal.
    EXPECT_EQ(ours.output, "advanced 0x00000004\nloaded 0x3fc00000\nrefusals 0x00000001\n");
    EXPECT_EQ(ours.exitCode, qemu.exitCode);
}

// Runs each TEST_P above once per board; the plain TESTs choose their boards themselves.
INSTANTIATE_TEST_SUITE_P(Boards, WholeProgramTest, ::testing::Values(TargetProgram::an385, TargetProgram::an505),
                         [](const ::testing::TestParamInfo<TargetProgram::Board> &info) {
                             // Drops the five characters of the "mps2-" prefix, so mps2-an385
                             // becomes an385. GoogleTest allows only letters, digits and
                             // underscores in a parameter name, so the dash could not stay.
                             return std::string(info.param.machine).substr(5);
                         });

} // namespace
