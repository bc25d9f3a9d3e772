// TCK cycles per 32-bit word of target memory written and read through the MPSSE engine on the
// emulated FT2232H, counted at the emulated TAP of the three-TAP chain, against OpenOCD driving
// the same chain over remote_bitbang. Prints the figures and the ratios to OpenOCD.
#include "ARMDBenchSteps.h"
#include "ARMDMpsse.h"
#include "ARMDStream.h"
#include "EmulatedFtdiMpsse.h"
#include "EmulatedUsbHost.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

using namespace ARMDOpenOcdMemory;

namespace {

// fastMemory: the batched transfers without acknowledge checks, else the checked ones.
Figures measureMpsse(bool fastMemory)
{
    EmulatedUsbHost usb;
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), chainWiring());
    EmulatedFtdiMpsse ftdi(&board);
    usb.attach(ftdi);
    ARMDRecord r{};
    ARMDConfig config;
    config.configFlags = (fastMemory ? uint32_t(ARMDConfigFastMemory) : 0u) | 0x0100;
    config.irPre = 7, config.irPost = 5, config.drPre = 1, config.drPost = 1;
    mpsseInitialise(&r, &config, 0x0403, 0x6010, "", 0x0038, 0x003B, 0, 0x0010, 0, 0x0020, 0, 0, 0, 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0);
    ARMDBenchSteps::openDebugPort(r, config);

    std::vector<uint32_t> data(words), back(words);
    for (unsigned i = 0; i < words; ++i)
        data[i] = 0x01000193u * (i + 1);
    Figures f;
    auto measure = [&](Work &work, auto transfer) {
        r.ARMD_flush(&r);
        board.resetCounters();
        const uint64_t commands = ftdi.channel(0).counters().commands;
        if (transfer() != int(words))
            std::fprintf(stderr, "transfer failed\n");
        r.ARMD_flush(&r);
        work.tck = double(board.counters().tckCycles) / words;
        work.calls = double(ftdi.channel(0).counters().commands - commands) / words;
    };
    measure(f.write, [&] { return r.ARMD_apWriteWords(&r, ram, words, data.data()); });
    measure(f.read, [&] { return r.ARMD_apReadWords(&r, ram, words, back.data()); });
    if (back != data)
        std::fprintf(stderr, "read back differs\n");
    r.ARMD_close(&r);
    mpsseRelease(&r);
    return f;
}

void BM_MpsseMemoryWordsAgainstOpenOcd(benchmark::State &state)
{
    for (auto _ : state) {
        const Figures peer = measureOpenOcd();
        state.counters["openocd_write_tck"] = peer.write.tck;
        state.counters["openocd_read_tck"] = peer.read.tck;
        std::printf("%-14s %12s %12s %14s %14s %10s %10s\n", "per word", "write TCK", "read TCK",
                    "write MPSSE cmds", "read MPSSE cmds", "write x", "read x");
        std::printf("%-14s %12.1f %12.1f\n", "openocd", peer.write.tck, peer.read.tck);
        for (bool fast : {false, true}) {
            const Figures ours = measureMpsse(fast);
            const std::string name = fast ? "mpsse_fast" : "mpsse_checked";
            ARMDBenchSteps::reportAgainstOpenOcd(state, name, ours, peer, 14);
        }
    }
}

} // namespace

BENCHMARK(BM_MpsseMemoryWordsAgainstOpenOcd)->Iterations(1)->Unit(benchmark::kMillisecond);
