// Times a CPU-bound Cortex-M3 program (a CRC-32 and LCG loop of about 500 million
// instructions, built -O2) on the simulator and on qemu-system-arm -M mps2-an385, start-up
// included, and prints instructions per second and the ratio of the times.
#include "../tests/TargetProgram.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char *program = R"(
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
)";

} // namespace

int main()
{
    // SIMULATOR_BENCH_ITERATIONS shortens the loop for profiling.
    const char *iterations = std::getenv("SIMULATOR_BENCH_ITERATIONS");
    const TargetProgram::Built built =
        TargetProgram::build(program, iterations ? std::string("-O2 -DITERATIONS=") + iterations + "u" : "-O2");
    const TargetProgram::Outcome ours = TargetProgram::runOnSimulator(built);
    const TargetProgram::Outcome qemu = TargetProgram::runOnQemu(built);
    TargetProgram::remove(built);
    if (ours.output != qemu.output || ours.exitCode != qemu.exitCode) {
        std::printf("outputs differ: simulator \"%s\" (%d), qemu \"%s\" (%d)\n", ours.output.c_str(), ours.exitCode,
                    qemu.output.c_str(), qemu.exitCode);
        return 1;
    }
    const double instructions = double(ours.instructions);
    std::printf("instructions          %.0f\n", instructions);
    std::printf("simulator             %.3f s  %.1f MIPS\n", ours.seconds, instructions / ours.seconds / 1e6);
    std::printf("qemu-system-arm       %.3f s  %.1f MIPS\n", qemu.seconds, instructions / qemu.seconds / 1e6);
    std::printf("ratio (time ours/qemu) %.2f\n", ours.seconds / qemu.seconds);
    return 0;
}
