// Decodes 100 MB of generated ETMv4 trace with our decoder and with OpenCSD's, on the same
// data in the same run, and prints both rates and their ratio.
#include "ETMStreamWriter.h"
#include "OpenCSDPeer.h"
#include "TraceTestDoubles.h"
#include "V4ETMDecoder.h"

#include <chrono>
#include <cstdio>

namespace {

// One capture's worth of trace: synchronisation, then atoms with a timestamp now and then.
std::vector<uint8_t> capture(const ThumbProgram &program, size_t waypoints)
{
    const auto steps = program.walk(11, waypoints);
    ETMv4StreamWriter w;
    w.async();
    w.traceInfo();
    // Bit 0 of the address marks Thumb state.
    w.address(program.base | 1);
    size_t n = 0;
    uint64_t stamp = 1;
    for (const ThumbProgram::Step &s : steps) {
        // Only waypoints get an atom; a decoder finds the instructions between them in the program
        // image.
        if (!s.waypoint)
            continue;
        w.atom(s.executed);
        // Waypoint 1000 is followed by timestamp 1001, waypoint 2000 by 2001.
        if (++n % 1000 == 0)
            w.timestamp(stamp += 1000);
    }
    // Atoms the writer still holds would otherwise be missing from the returned bytes.
    w.flushAtoms();
    return w.bytes;
}

// Returns the elapsed time of one call, on a clock that changes of the system time don't move.
template <class F>
double seconds(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    const ThumbProgram program = ThumbProgram::random(5, 40);
    const std::vector<uint8_t> trace = capture(program, 1200000);
    // Rounds up to reach at least 100 MB: a trace of 300000 bytes would run 350 times.
    const size_t total = 100u << 20, runs = (total + trace.size() - 1) / trace.size();

    FakeTraceTarget target;
    target.load(program.base, program.image);
    FakeDebugInterface debug;
    size_t ourInstructions = 0;
    const double ours = seconds([&] {
        for (size_t r = 0; r < runs; ++r) {
            // Emptying the vector keeps its capacity, so later runs don't pay for growing it
            // again.
            debug.traceItems().clear();
            V4ETMDecoder decoder(target, debug, 7, 0, trace.data(), trace.size(), false, 0);
            decoder.decode();
            ourInstructions += debug.traceItems().size();
        }
    });

    // The peer is built once, outside the timed part, whereas our decoder is constructed anew in
    // each timed run.
    OpenCSDPeer peer(true, program.image, program.base, false);
    size_t theirInstructions = 0;
    const double theirs = seconds([&] {
        for (size_t r = 0; r < runs; ++r)
            theirInstructions += peer.decode(trace).instructionCount;
    });

    const double megabytes = double(runs * trace.size()) / (1 << 20);
    std::printf("ETMv4 trace: %zu runs of %zu bytes (%.0f MB)\n", runs, trace.size(), megabytes);
    std::printf("ours:    %7.3f s  %8.1f MB/s  %zu items\n", ours, megabytes / ours, ourInstructions);
    std::printf("OpenCSD: %7.3f s  %8.1f MB/s  %zu instructions\n", theirs, megabytes / theirs,
                theirInstructions);
    // A ratio of 2.00 means that our decoder took half the peer's time.
    std::printf("OpenCSD time / our time: %.2f\n", theirs / ours);
    return 0;
}
