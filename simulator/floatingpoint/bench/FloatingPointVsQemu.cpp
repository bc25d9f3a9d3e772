// Times floating-point kernels built -O3 for Cortex-M4 (FPv4-SP), Cortex-M7 and Cortex-M55 (FPv5;
// the M55 without MVE, which the simulator refuses) on the simulator and on qemu-system-arm in
// the same run: a float matrix multiply, an FIR filter and a radix-2 float FFT. Prints both
// speeds and the ratio of the times (ours / qemu; the goal is at most 1.0).
#include "../../tests/TargetProgram.h"

#include <cstdio>
#include <string>

namespace {

// A target program and the label of its row. The sources call put_line without defining it, so
// they are not complete programs until TargetProgram::build has processed them.
struct Kernel {
    // Shown in an eight-character column, so a longer name would push its row out of line.
    const char *name;
    // Prints the bit pattern of a float checksum, so comparing two output strings compares the
    // results to the last bit.
    const char *source;
};

// Each pass depends on the one before or on the pass number, so -O3 cannot reduce the repeats to a
// single pass: matrix and fir write a result back into their input, and fft builds new input from
// pass. The inner work comes to 600 * 24^3 = 8,294,400 multiply-adds for matrix, 120 * 1024 * 64 =
// 7,864,320 for fir, and 400 * 8 * 128 = 409,600 butterflies for fft.
const Kernel kernels[] = {
    {"matrix", R"(
#define N 24
static float a[N][N], b[N][N], c[N][N];
static unsigned bits(float f) { union { float f; unsigned u; } x = {f}; return x.u; }
int main(void)
{
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) { a[i][j] = (float)(i * 3 - j) * 0.25f; b[i][j] = (float)(j * 5 + i) * 0.125f; }
    float check = 0.0f;
    for (int pass = 0; pass < 600; ++pass) {
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                float s = 0.0f;
                for (int k = 0; k < N; ++k) s += a[i][k] * b[k][j];
                c[i][j] = s;
            }
        a[pass % N][(pass * 5) % N] = c[(pass * 7) % N][pass % N] * 0.001f;
        check += c[pass % N][(pass * 3) % N];
    }
    put_line("check", bits(check));
    return 0;
}
)"},
    {"fir", R"(
#define TAPS 64
#define LENGTH 1024
static float taps[TAPS], input[LENGTH + TAPS], output[LENGTH];
static unsigned bits(float f) { union { float f; unsigned u; } x = {f}; return x.u; }
int main(void)
{
    for (int i = 0; i < TAPS; ++i) taps[i] = 1.0f / (float)(i + 1) - 0.015f * (float)i;
    for (int i = 0; i < LENGTH + TAPS; ++i) input[i] = (float)((i * 37) % 101) * 0.02f - 1.0f;
    float check = 0.0f;
    for (int pass = 0; pass < 120; ++pass) {
        for (int n = 0; n < LENGTH; ++n) {
            float s = 0.0f;
            for (int k = 0; k < TAPS; ++k) s += taps[k] * input[n + k];
            output[n] = s;
        }
        input[pass % LENGTH] = output[(pass * 11) % LENGTH] * 0.5f;
        check += output[pass % LENGTH];
    }
    put_line("check", bits(check));
    return 0;
}
)"},
    {"fft", R"(
#define N 256
static float re[N], im[N], cosine[N / 2], sine[N / 2];
static unsigned bits(float f) { union { float f; unsigned u; } x = {f}; return x.u; }
static void fft(void)
{
    for (unsigned i = 1, j = 0; i < N; ++i) {
        unsigned bit = N >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) { float t = re[i]; re[i] = re[j]; re[j] = t; t = im[i]; im[i] = im[j]; im[j] = t; }
    }
    for (unsigned size = 2; size <= N; size <<= 1) {
        const unsigned half = size / 2, step = N / size;
        for (unsigned start = 0; start < N; start += size)
            for (unsigned k = 0; k < half; ++k) {
                const float wr = cosine[k * step], wi = -sine[k * step];
                const unsigned p = start + k, q = p + half;
                const float tr = re[q] * wr - im[q] * wi, ti = re[q] * wi + im[q] * wr;
                re[q] = re[p] - tr; im[q] = im[p] - ti;
                re[p] += tr; im[p] += ti;
            }
    }
}
int main(void)
{
    // Twiddles by rotation from one step of 2 pi / N, renormalised on the way.
    float c = 1.0f, s = 0.0f;
    const float dc = 0.99969881869620425f, ds = 0.024541228522912288f;
    for (int k = 0; k < N / 2; ++k) {
        cosine[k] = c; sine[k] = s;
        const float nc = c * dc - s * ds, ns = s * dc + c * ds;
        const float scale = 1.5f - 0.5f * (nc * nc + ns * ns);
        c = nc * scale; s = ns * scale;
    }
    float check = 0.0f;
    for (int pass = 0; pass < 400; ++pass) {
        for (int i = 0; i < N; ++i) { re[i] = (float)((i * 29 + pass) % 53) * 0.1f - 2.0f; im[i] = 0.0f; }
        fft();
        check += re[pass % N] * 0.001f + im[(pass * 3) % N] * 0.001f;
    }
    put_line("check", bits(check));
    return 0;
}
)"},
};

// A board is both the build target and the source of the core name in the table; the order here is
// the order of the row groups.
const TargetProgram::Board boards[] = {TargetProgram::an386, TargetProgram::an500, TargetProgram::an547};

} // namespace

int main()
{
    int status = 0;
    // The widths must match those of the row format below; "translated" takes 11 because its rows
    // print ten characters and a percent sign.
    std::printf("%-8s %-18s %12s %9s %9s %11s %9s %9s %7s\n", "kernel", "core", "instructions", "ours s", "ours MIPS",
                "translated", "qemu s", "qemu MIPS", "ratio");
    for (const TargetProgram::Board &board : boards)
        for (const Kernel &kernel : kernels) {
            // One build serves both runs, so the ratio compares the same machine code.
            const TargetProgram::Built built = TargetProgram::build(kernel.source, "-O3", board);
            const TargetProgram::Outcome ours = TargetProgram::runOnSimulator(built);
            const TargetProgram::Outcome qemu = TargetProgram::runOnQemu(built);
            // Done before the comparison, so that the continue below cannot leave the build
            // behind.
            TargetProgram::remove(built);
            // Times are worth comparing only if both runs did the same work, so a mismatch prints
            // the two outcomes in place of a row.
            if (ours.output != qemu.output || ours.exitCode != qemu.exitCode) {
                std::printf("%s on %s: outputs differ: simulator \"%s\" (%d%s), qemu \"%s\" (%d)\n", kernel.name,
                            board.cpu, ours.output.c_str(), ours.exitCode, ours.message.c_str(), qemu.output.c_str(),
                            qemu.exitCode);
                // Stays set while the remaining kernels still run.
                status = 1;
                continue;
            }
            // Only the simulator's count is used, for both MIPS figures. With 50 million
            // instructions, 0.5 s here and 0.25 s in qemu give 100 and 200 MIPS and a ratio of
            // 2.00.
            const double instructions = double(ours.instructions);
            std::printf("%-8s %-18s %12.0f %9.3f %9.1f %10.1f%% %9.3f %9.1f %7.2f\n", kernel.name, board.cpu,
                        instructions, ours.seconds, instructions / ours.seconds / 1e6,
                        100.0 * double(ours.translated) / instructions, qemu.seconds,
                        instructions / qemu.seconds / 1e6, ours.seconds / qemu.seconds);
        }
    // Reflects differing outputs only; a ratio above 1.0 still returns 0.
    return status;
}
