// TCK cycles and adapter calls per 32-bit word of target memory written and read through the
// ARMD record's three layers (the default pin-level engine, the byte-stream layer, the batched
// layer) on the emulated chain, counted at the emulated TAP, against OpenOCD driving the same
// chain over remote_bitbang for the same writes and reads, counted the same way (its adapter
// calls are remote_bitbang commands). Prints the figures and the ratios to OpenOCD.
#include "ARMDBenchSteps.h"
#include "ARMDByteStream.h"
#include "ARMDScanAdapter.h"
#include "ARMDStream.h"
#include "EmulatedBoard.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

using namespace ARMDOpenOcdMemory;

namespace {

enum Layer { Pins, ByteStream, Batched, BatchedNoDelay };

Figures measureLayer(Layer layer)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), chainWiring());
    ARMDScanAdapter adapter(board);
    ARMDRecord r{};
    ARMDConfig config;
    if (layer == Pins) {
        ARMD_init(&r);
        adapter.ARMDPinAdapter::install(&r);
    } else {
        if (layer == ByteStream) {
            ARMD_initByteStream(&r);
        } else {
            config.configFlags = ARMDConfigFastMemory;
            ARMD_initMPSSEStream(&r, &config);
            // The emulated port never needs time after an access; a real one may.
            if (layer == BatchedNoDelay)
                ARMDStream::setFastDelayCycles(&r, 0);
        }
        adapter.install(&r);
    }
    r.configFlags = config.configFlags;
    r.irPre = 7, r.irPost = 5, r.drPre = 1, r.drPost = 1;
    ARMDBenchSteps::powerUpDebugPort(r);

    std::vector<uint32_t> data(words), back(words);
    for (unsigned i = 0; i < words; ++i)
        data[i] = 0x01000193u * (i + 1);
    Figures f;
    auto measure = [&](Work &work, auto transfer) {
        board.resetCounters();
        const unsigned long long calls = adapter.calls;
        if (transfer() != int(words))
            std::fprintf(stderr, "transfer failed\n");
        work.tck = double(board.counters().tckCycles) / words;
        work.calls = double(adapter.calls - calls) / words;
    };
    measure(f.write, [&] { return r.ARMD_apWriteWords(&r, ram, words, data.data()); });
    measure(f.read, [&] { return r.ARMD_apReadWords(&r, ram, words, back.data()); });
    if (back != data)
        std::fprintf(stderr, "read back differs\n");
    return f;
}

void BM_MemoryWordsAgainstOpenOcd(benchmark::State &state)
{
    for (auto _ : state) {
        const Figures peer = measureOpenOcd();
        const char *names[] = {"pins", "bytestream", "batched", "batched_delay0"};
        state.counters["openocd_write_tck"] = peer.write.tck;
        state.counters["openocd_read_tck"] = peer.read.tck;
        state.counters["openocd_write_calls"] = peer.write.calls;
        state.counters["openocd_read_calls"] = peer.read.calls;
        std::printf("%-14s %12s %12s %12s %12s %10s %10s\n", "per word", "write TCK", "read TCK", "write calls",
                    "read calls", "write x", "read x");
        std::printf("%-14s %12.1f %12.1f %12.1f %12.1f\n", "openocd", peer.write.tck, peer.read.tck, peer.write.calls,
                    peer.read.calls);
        for (Layer layer : {Pins, ByteStream, Batched, BatchedNoDelay}) {
            const Figures ours = measureLayer(layer);
            const std::string name = names[layer];
            state.counters[name + "_write_calls"] = ours.write.calls;
            state.counters[name + "_read_calls"] = ours.read.calls;
            ARMDBenchSteps::reportAgainstOpenOcd(state, name, ours, peer, 12);
        }
    }
}

} // namespace

BENCHMARK(BM_MemoryWordsAgainstOpenOcd)->Iterations(1)->Unit(benchmark::kMillisecond);
