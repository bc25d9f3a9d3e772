// Whole Cortex-M3 programs built at test time give the same output and exit code on the
// simulator as on qemu-system-arm's MPS2 AN385 board.
#include "TargetProgram.h"

#include <gtest/gtest.h>

namespace {

class WholeProgramTest : public ::testing::TestWithParam<TargetProgram::Board>
{
};

void expectSameAsQemu(const std::string &source, int expectedExit, const TargetProgram::Board &board)
{
    const TargetProgram::Built built = TargetProgram::build(source, "-O2", board);
    const TargetProgram::Outcome ours = TargetProgram::runOnSimulator(built, 50000000);
    const TargetProgram::Outcome qemu = TargetProgram::runOnQemu(built);
    TargetProgram::remove(built);
    EXPECT_EQ(ours.output, qemu.output) << ours.message;
    EXPECT_EQ(ours.exitCode, qemu.exitCode);
    EXPECT_EQ(ours.exitCode, expectedExit);
    EXPECT_FALSE(ours.output.empty());
}

TEST_P(WholeProgramTest, IntegerMathsDivisionAndBitManipulation)
{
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

TEST_P(WholeProgramTest, SysTickNvicSvcAndFaultsWithStackingAndTailChaining)
{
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

INSTANTIATE_TEST_SUITE_P(Boards, WholeProgramTest, ::testing::Values(TargetProgram::an385, TargetProgram::an505),
                         [](const ::testing::TestParamInfo<TargetProgram::Board> &info) {
                             return std::string(info.param.machine).substr(5);
                         });

} // namespace
