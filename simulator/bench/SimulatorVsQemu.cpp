// Times CPU-bound Cortex-M3 programs built -O2 on the simulator and on qemu-system-arm
// -M mps2-an385, start-up included: a CRC-32 and LCG loop of about 500 million instructions,
// three classic public kernels (sieve of Eratosthenes, integer matrix multiply, insertion sort)
// and four of the shapes that ran slowest (a state machine, an in-place merge sort, recursion,
// block copies), 64-bit arithmetic with carries and divisions, and table lookups in flash beside
// byte stores in RAM. Prints instructions per second of both, the share that ran translated and the
// ratio of the times, with their total; then the same programs through the simulator target, as
// ulbrac and the debugger run them, up to their first output.
#include "../tests/TargetProgram.h"
#include "ARMSimulatorTargetInterface.h"

#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// One benchmark program. The source is a complete C translation unit apart from put_line, which
// the programs call but do not define, so it has to come from the build in TargetProgram.
struct Kernel {
    // Row label in both tables, and the exact text SIMULATOR_BENCH_ONLY has to match to pick this
    // program.
    const char *name;
    // Its address doubles as an identity: main compares this pointer with that of the first entry
    // to recognise the CRC program.
    const char *source;
};

// The CRC program has to stay first: main takes kernels[0] as the default for profiling and as the
// one program whose length ITERATIONS sets. Each program folds its work into a number that it
// prints, which keeps -O2 from dropping the loops and gives main something to compare between the
// two simulators. The sieve, for instance, prints the count of primes below 8192, which is 1028. A
// new program needs the same: a fixed amount of work and a result that depends on it.
const Kernel kernels[] = {
    {"crc32-lcg", R"(
#ifndef ITERATIONS
#define ITERATIONS 11000000u
#endif
int main(void)
{
    unsigned crc = 0xFFFFFFFFu, x = 1;
    for (unsigned i = 0; i < ITERATIONS; ++i) {
        x = x * 1664525u + 1013904223u;
        crc ^= x >> 24;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & -(crc & 1));
    }
    put_line("crc", ~crc);
    return 0;
}
)"},
    {"sieve", R"(
static unsigned char flags[8192];
int main(void)
{
    unsigned count = 0;
    for (int pass = 0; pass < 300; ++pass) {
        count = 0;
        for (int i = 0; i < 8192; ++i) flags[i] = 1;
        for (int i = 2; i < 8192; ++i)
            if (flags[i]) {
                ++count;
                for (int k = i + i; k < 8192; k += i) flags[k] = 0;
            }
    }
    put_line("primes", count);
    return 0;
}
)"},
    {"matrix", R"(
#define N 24
static int a[N][N], b[N][N], c[N][N];
int main(void)
{
    unsigned sum = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) { a[i][j] = i * 3 - j; b[i][j] = j * 5 + i; }
    for (int pass = 0; pass < 400; ++pass) {
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                int s = 0;
                for (int k = 0; k < N; ++k) s += a[i][k] * b[k][j];
                c[i][j] = s;
            }
        a[pass % N][pass % N] += c[N - 1][pass % N] & 7;
        sum += (unsigned)c[pass % N][(pass * 7) % N];
    }
    put_line("sum", sum);
    return 0;
}
)"},
    {"insertion-sort", R"(
static unsigned data[1024];
int main(void)
{
    unsigned x = 7, check = 0;
    for (int pass = 0; pass < 40; ++pass) {
        for (int i = 0; i < 1024; ++i) { x = x * 1103515245u + 12345u; data[i] = x >> 8; }
        for (int i = 1; i < 1024; ++i) {
            unsigned v = data[i];
            int j = i - 1;
            while (j >= 0 && data[j] > v) { data[j + 1] = data[j]; --j; }
            data[j + 1] = v;
        }
        check += data[pass * 13];
    }
    put_line("check", check);
    return 0;
}
)"},
    // The shapes that ran slowest: a table-driven state machine with a switch (TBB), an in-place
    // merge sort over structures (rotations, structure copies), calls that push and pop, and
    // block copies that load and store several registers at once.
    {"state-machine", R"(
static const unsigned char next[8][4] = {{1, 2, 3, 0}, {4, 5, 0, 2}, {6, 7, 1, 3}, {0, 4, 2, 6},
                                         {5, 1, 7, 3}, {2, 6, 4, 0}, {7, 3, 5, 1}, {3, 0, 6, 4}};
int main(void)
{
    unsigned x = 12345, state = 0, total = 0;
    for (unsigned i = 0; i < 2500000u; ++i) {
        x = x * 1103515245u + 12345u;
        const unsigned input = (x >> 16) & 3;
        switch (state) {
        case 0: total += input; break;
        case 1: total ^= x; break;
        case 2: total = (total << 1) | (total >> 31); break;
        case 3: total -= input * 3; break;
        case 4: total += x >> 20; break;
        case 5: total ^= total >> 3; break;
        case 6: total += 7; break;
        default: total = ~total; break;
        }
        state = next[state][input];
    }
    put_line("state", total);
    return 0;
}
)"},
    {"merge-sort", R"(
struct item { unsigned key, value; short tag; };
static struct item items[1024];
static void reverse(struct item *a, int n)
{
    for (int i = 0, j = n - 1; i < j; ++i, --j) { struct item t = a[i]; a[i] = a[j]; a[j] = t; }
}
static int lower(const struct item *a, int n, unsigned key)
{
    int low = 0;
    while (n > 0) { int half = n / 2; if (a[low + half].key < key) { low += half + 1; n -= half + 1; } else n = half; }
    return low;
}
static int upper(const struct item *a, int n, unsigned key)
{
    int low = 0;
    while (n > 0) { int half = n / 2; if (a[low + half].key <= key) { low += half + 1; n -= half + 1; } else n = half; }
    return low;
}
static void merge(struct item *a, int h, int n)
{
    if (h == 0 || h == n) return;
    if (n == 2) { if (a[1].key < a[0].key) reverse(a, 2); return; }
    int i, j;
    if (h >= n - h) { i = h / 2; j = h + lower(a + h, n - h, a[i].key); }
    else { j = h + (n - h) / 2; i = upper(a, h, a[j].key); }
    reverse(a + i, h - i); reverse(a + h, j - h); reverse(a + i, j - i);
    const int m = i + (j - h);
    merge(a, i, m);
    merge(a + m, j - m, n - m);
}
static void sort(struct item *a, int n)
{
    if (n < 2) return;
    sort(a, n / 2);
    sort(a + n / 2, n - n / 2);
    merge(a, n / 2, n);
}
int main(void)
{
    unsigned x = 99, check = 0;
    for (int pass = 0; pass < 12; ++pass) {
        for (int i = 0; i < 1024; ++i) { x = x * 1664525u + 1013904223u; items[i].key = x >> 20; items[i].value = x; items[i].tag = (short)i; }
        sort(items, 1024);
        for (int i = 0; i < 1024; i += 97) check += items[i].value ^ (unsigned)items[i].tag;
    }
    put_line("check", check);
    return 0;
}
)"},
    {"recursion", R"(
__attribute__((noinline)) static unsigned tak(unsigned x, unsigned y, unsigned z)
{
    return y < x ? tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y)) : z;
}
__attribute__((noinline)) static unsigned fib(unsigned n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
int main(void)
{
    put_line("fib", fib(27) + tak(18, 12, 6));
    return 0;
}
)"},
    {"block-copy", R"(
typedef struct { unsigned w[8]; } block;
static block source[256], target[256];
int main(void)
{
    unsigned check = 0;
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 8; ++k) source[i].w[k] = (unsigned)(i * 8 + k) * 2654435761u;
    for (int pass = 0; pass < 1500; ++pass) {
        for (int i = 0; i < 256; ++i)
            target[i] = source[(i * 5 + pass) & 255];
        check += target[pass & 255].w[pass & 7];
        source[pass & 255].w[0] ^= check;
    }
    put_line("check", check);
    return 0;
}
)"},
    // Two more of the shapes that ran slowest: 64-bit arithmetic, whose carries and borrows are
    // ADC and SBC, with divisions; and lookups in constant tables in flash beside byte stores to
    // .bss, so that accesses switch between memory regions all the time.
    {"carries-64", R"(
__attribute__((noinline)) static unsigned long long mix(unsigned long long a, unsigned long long b)
{
    return (a + b) ^ ((a - (b >> 3)) << 1);
}
int main(void)
{
    unsigned long long x = 0x0123456789ABCDEFull, y = 0xFEDCBA9876543210ull, sum = 0;
    unsigned check = 0;
    for (unsigned i = 1; i < 1500000u; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        y = mix(y, x) - (x >> 7);
        sum += y;
        check += (unsigned)(x >> 32) / (i | 1);
    }
    put_line("sum", (unsigned)(sum ^ (sum >> 32)) + check);
    return 0;
}
)"},
    {"flash-tables", R"(
#define ROW(n) (n * 7 + 3) & 255, (n * 13 + 5) & 255, (n * 29 + 11) & 255, (n * 31 + 17) & 255
#define ROWS4(n) ROW(n), ROW(n + 1), ROW(n + 2), ROW(n + 3)
#define ROWS16(n) ROWS4(n), ROWS4(n + 4), ROWS4(n + 8), ROWS4(n + 12)
static const unsigned char box[256] = {ROWS16(0), ROWS16(16), ROWS16(32), ROWS16(48)};
static const unsigned short steps[16] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};
static unsigned char state[64];
static unsigned char flags[32];
int main(void)
{
    unsigned check = 0;
    for (unsigned pass = 0; pass < 60000u; ++pass) {
        for (unsigned k = 0; k < 64; ++k) {
            const unsigned char v = box[(state[k] + k + pass) & 255];
            state[k] = v;
            flags[k & 31] ^= (unsigned char)(v >> steps[k & 15]);
        }
        check += state[pass & 63] + flags[pass & 31];
    }
    put_line("check", check);
    return 0;
}
)"},
};

// A project bound to a simulated Cortex-M3 over the installed memory plug-in.
class BenchTargetProject : public TargetProjectFixture
{
public:
    // Does by hand what a test runner would do around a test, since the bench creates the fixture
    // itself. The simulator's properties are registered before the set calls give them values. The
    // memory parameter describes 4 MB of read and execute memory at 0, where run() puts the image,
    // and 64 KB of RAM at 0x20000000.
    BenchTargetProject()
    {
        SetUp();
        ARMSimulatorTargetInterface::registerProjectProperties(system.get());
        target.setProjectSystem(system.get());
        set("arm_core_type", "Cortex-M3");
        set("arm_simulator_memory_simulation_filename", QUENMARK_INSTALL_DIR "/bin/simmemory.so_x64");
        set("arm_simulator_memory_simulation_parameter", "RX 0x0 0x400000;RWX 0x20000000 0x10000");
        set("arm_simulator_stop_on_branch_dot", "No");
    }
    // The target is disconnected while the fixture's project system, which it was given in the
    // constructor, still exists; TearDown comes after that. The member target itself is destroyed
    // only after this body.
    ~BenchTargetProject() override
    {
        target.disconnect();
        TearDown();
    }
    // The test base class leaves this pure virtual; the empty body is there so that main can
    // create an object of the class.
    void TestBody() override {}

    // Polls the target from reset until the program stops at its first semihosting call.
    TargetProgram::Outcome run(const TargetProgram::Built &built)
    {
        // The clock starts before the project is set, so connecting, writing the image and the
        // reset all count as start-up time.
        const auto start = std::chrono::steady_clock::now();
        target.setProject(project, debug);
        target.connect(QString(), false);
        // The image goes in before the reset because a Cortex-M3 takes its initial stack pointer
        // and entry address from the vector table, here at address 0. After a reset over empty
        // memory the program would have no valid start.
        target.pokeBytes(0, uint32_t(built.image.size()), built.image.data());
        target.resetTarget(false, false);
        target.startProgram(false, 0, false);
        // poll reports through its reference argument; the loop has no other way out, so a program
        // must reach a semihosting call or some other stop.
        for (bool stopped = false; !stopped;)
            target.poll(stopped);
        // Only the instruction count and the time are filled in. The output, exit code and
        // translated count keep their initial values, so the second table must not print them.
        TargetProgram::Outcome outcome;
        outcome.instructions = target.instructionCount();
        // Taken before disconnect, so closing the connection is not part of the time.
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The same object runs every program in turn, so each run leaves it disconnected for the
        // next connect.
        target.disconnect();
        return outcome;
    }

    // Declared before target, which takes its address: members are destroyed in reverse order, so
    // the helper outlives its user.
    RecordingHelper helper;
    ARMSimulatorTargetInterface target{&helper};
};

} // namespace

// Returns 0 when every program gave the same output and exit code on both simulators and 1 when at
// least one differed. The profiling path returns early and compares nothing.
int main()
{
    // SIMULATOR_BENCH_ITERATIONS shortens the CRC loop and SIMULATOR_BENCH_ONLY runs just the
    // simulator on it, or on the kernel SIMULATOR_BENCH_ONLY names, for profiling.
    const char *iterations = std::getenv("SIMULATOR_BENCH_ITERATIONS");
    if (const char *only = std::getenv("SIMULATOR_BENCH_ONLY")) {
        // A value that names no program, such as "1", leaves this default in place and so profiles
        // the CRC loop.
        const Kernel *kernel = &kernels[0];
        for (const Kernel &k : kernels)
            if (std::string(only) == k.name)
                kernel = &k;
        // The macro is passed whichever program was chosen, but only the CRC source reads it. The
        // u is appended here, so the variable must hold bare digits: "1000" gives
        // -DITERATIONS=1000u.
        const TargetProgram::Built built = TargetProgram::build(
            kernel->source, std::string("-O2 -DITERATIONS=") + (iterations ? iterations : "11000000") + "u");
        const TargetProgram::Outcome ours = TargetProgram::runOnSimulator(built);
        TargetProgram::remove(built);
        // Counts are printed as double, which holds whole numbers exactly up to 2^53 and spares a
        // format that depends on the width of the integer type.
        std::printf("%s %.0f instructions, %.0f translated\n", ours.output.c_str(), double(ours.instructions),
                    double(ours.translated));
        return 0;
    }
    int status = 0;
    // Created only after the profiling branch, which has no use for a project. One project serves
    // all programs.
    BenchTargetProject project;
    // One line of the second table: the run through the target beside the qemu run of the same
    // image. The type also serves for the sums of the first table.
    struct TargetRun {
        const char *name;
        TargetProgram::Outcome ours, qemu;
    };
    std::vector<TargetRun> targetRuns;
    TargetRun total{"total", {}, {}};
    // The widths match the row formats below. The translated column is 11 wide here because the
    // rows print 10 characters and a percent sign.
    std::printf("%-15s %12s %10s %10s %11s %10s %10s %7s\n", "kernel", "instructions", "ours s", "ours MIPS",
                "translated", "qemu s", "qemu MIPS", "ratio");
    for (const Kernel &kernel : kernels) {
        // Compares pointers, not text: kernel refers to an element of the array, so this holds for
        // the first entry alone.
        const bool crc = kernel.source == kernels[0].source;
        // Without SIMULATOR_BENCH_ITERATIONS no macro is passed and the CRC source falls back on
        // its own default of 11000000.
        const TargetProgram::Built built = TargetProgram::build(
            kernel.source, crc && iterations ? std::string("-O2 -DITERATIONS=") + iterations + "u" : "-O2");
        const TargetProgram::Outcome ours = TargetProgram::runOnSimulator(built);
        const TargetProgram::Outcome qemu = TargetProgram::runOnQemu(built);
        // Stored before the outputs are compared, so a program whose outputs differ still gets its
        // line in the second table.
        targetRuns.push_back({kernel.name, project.run(built), qemu});
        // Removed only now, as all three runs above use the same build.
        TargetProgram::remove(built);
        // A difference means the two did not do the same work, so their times say nothing about
        // each other. The program is reported, left out of the table and the total, and the others
        // still run.
        if (ours.output != qemu.output || ours.exitCode != qemu.exitCode) {
            std::printf("%s: outputs differ: simulator \"%s\" (%d%s), qemu \"%s\" (%d)\n", kernel.name,
                        ours.output.c_str(), ours.exitCode, ours.message.c_str(), qemu.output.c_str(), qemu.exitCode);
            status = 1;
            continue;
        }
        // The simulator's count stands for qemu too, as both ran the same image to the same
        // result. With 500 million instructions, 2 s here and 1 s on qemu, the row shows 250.0 and
        // 500.0 MIPS and a ratio of 2.00; a ratio above 1 means qemu was faster.
        const double instructions = double(ours.instructions);
        std::printf("%-15s %12.0f %10.3f %10.1f %10.1f%% %10.3f %10.1f %7.2f\n", kernel.name, instructions,
                    ours.seconds, instructions / ours.seconds / 1e6, 100.0 * double(ours.translated) / instructions,
                    qemu.seconds, instructions / qemu.seconds / 1e6, ours.seconds / qemu.seconds);
        // Sums rather than averages, so long programs weigh more: 1 s against 2 s and 9 s against
        // 3 s give 10 / 5 = 2.00, not the mean of 0.50 and 3.00.
        total.ours.instructions += ours.instructions;
        total.ours.translated += ours.translated;
        total.ours.seconds += ours.seconds;
        total.qemu.seconds += qemu.seconds;
    }
    const double instructions = double(total.ours.instructions);
    // The sum stays 0 when the outputs of every program differed; the divisions below would then
    // have nothing to work on.
    if (instructions > 0)
        std::printf("%-15s %12.0f %10.3f %10.1f %10.1f%% %10.3f %10.1f %7.2f\n", total.name, instructions,
                    total.ours.seconds, instructions / total.ours.seconds / 1e6,
                    100.0 * double(total.ours.translated) / instructions, total.qemu.seconds,
                    instructions / total.qemu.seconds / 1e6, total.ours.seconds / total.qemu.seconds);
    std::printf("\nthrough the simulator target, up to the first output (qemu: the whole program)\n");
    for (const TargetRun &run : targetRuns) {
        // This count comes from the target's run and ends at the first semihosting call, so it can
        // be lower than the count in the first table.
        const double instructions = double(run.ours.instructions);
        // The empty strings keep the columns aligned under the header. The target run records no
        // translated count, and a count that ends at the first output gives no rate for qemu's
        // whole run.
        std::printf("%-15s %12.0f %10.3f %10.1f %11s %10.3f %10s %7.2f\n", run.name, instructions, run.ours.seconds,
                    instructions / run.ours.seconds / 1e6, "", run.qemu.seconds, "", run.ours.seconds / run.qemu.seconds);
    }
    return status;
}
