// TCK cycles that a 128 KiB download with its verify, the verify alone and a 64 KiB read take
// through the ZY1000 adapter with fast memory accesses, against OpenOCD (load_image, verify_image
// with its CRC computed on the target, dump_image) over remote_bitbang on the same emulated board
// in the same run, counted at the board. Prints the figures and the ratios to OpenOCD.
#include "ARMDBenchSteps.h"
#include "ARMDOpenOcd.h"
#include "ARMDZy1000.h"
#include "EmulatedBoard.h"
#include "EmulatedZy1000.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Two sides measure the same transfers and return the same Figures, so the benchmark at the end
// can divide one by the other. On the ZY1000 side one session stays open and the board's TCK
// counter is read before and after each transfer. On the OpenOCD side a session can only be
// counted whole, so sessions with different commands run on fresh boards and their totals are
// subtracted. Failures are printed to stderr and do not stop the run, so read that output before
// trusting a ratio.
constexpr uint32_t ram = 0x20000000;
// Counts are in 32-bit words: 32768 for the image and 16384 for the read.
constexpr unsigned imageWords = 128 * 1024 / 4, readWords = 64 * 1024 / 4;
// The target's memory block size: the pieces the debug layers hand the adapter.
constexpr unsigned blockWords = 10240 / 4;

EmulatedCortexM::Model boardModel()
{
    EmulatedCortexM::Model model = EmulatedCortexM::model("cortex-m3");
    // 4 MiB from 0x20000000 reaches 0x20400000, which leaves room for OpenOCD's work area at
    // 0x20200000, clear of the 128 KiB image at the start.
    model.ramSize = 0x400000;
    return model;
}

// The words depend on the index alone, so both sides transfer identical data without sharing a
// buffer.
std::vector<uint32_t> image()
{
    std::vector<uint32_t> words(imageWords);
    for (unsigned i = 0; i < imageWords; ++i)
        words[i] = 0x9E3779B9u * (i + 1) ^ (i >> 3);
    return words;
}

// TCK cycles. The download has no field: it is downloadAndVerify minus verify.
struct Figures {
    double downloadAndVerify = 0, verify = 0, read = 0;
};

Figures measureZy1000()
{
    EmulatedBoard board(boardModel(), EmulatedBoard::Wiring());
    EmulatedZy1000 adapter(board);
    ARMDRecord r{};
    ARMDConfig config;
    // Set before ARMD_initZY1000 and openDebugPort, which both receive this configuration.
    config.configFlags = ARMDConfigFastMemory;
    ARMD_initZY1000(&r, &config, "127.0.0.1", adapter.port());
    ARMDBenchSteps::openDebugPort(r, config);
    const std::vector<uint32_t> words = image();
    std::vector<uint32_t> back(readWords);
    // Each transfer ends on a reply, so the adapter has done all its work when it returns.
    auto tck = [&](auto transfer) {
        const uint64_t before = board.counters().tckCycles;
        transfer();
        return double(board.counters().tckCycles - before);
    };
    // The last block may be short: 32768 words in blocks of 2560 make twelve full ones and one of
    // 2048. A failed block is reported and the loop goes on, so its cycles still count.
    auto inBlocks = [&](unsigned count, unsigned block, auto each) {
        for (unsigned done = 0; done < count; done += block)
            if (!each(done, std::min(block, count - done)))
                std::fprintf(stderr, "ZY1000 transfer at word %u failed\n", done);
    };
    Figures f;
    const double written = tck([&] {
        inBlocks(imageWords, blockWords, [&](unsigned at, unsigned n) {
            return r.ARMD_apWriteWords(&r, ram + 4 * at, n, &words[at]) == int(n);
        });
    });
    f.verify = tck([&] {
        // The verify goes in pieces of 4096 words, eight for the image, not in blockWords.
        inBlocks(imageWords, 0x4000 / 4, [&](unsigned at, unsigned n) {
            return r.ARMD_apVerifyWords(&r, ram + 4 * at, n, &words[at]) == 1;
        });
    });
    f.downloadAndVerify = written + f.verify;
    f.read = tck([&] {
        inBlocks(readWords, blockWords, [&](unsigned at, unsigned n) {
            return r.ARMD_apReadWords(&r, ram + 4 * at, n, &back[at]) == int(n);
        });
    });
    // back holds the first half of the image, so the comparison ends with back and not with words.
    if (!std::equal(back.begin(), back.end(), words.begin()))
        std::fprintf(stderr, "the ZY1000 read back differs\n");
    // Closed and released while the emulated adapter, a local of this function, still exists.
    r.ARMD_close(&r);
    ARMD_releaseZY1000(&r);
    return f;
}

// One OpenOCD session on a fresh board: its TCK cycles.
double openOcd(const QStringList &commands)
{
    EmulatedBoard board(boardModel(), EmulatedBoard::Wiring());
    const ARMDOpenOcd session(board, QStringList{"jtag newtap chip cpu -irlen 4 -expected-id 0x4ba00477",
                                                 "dap create chip.dap -chain-position chip.cpu",
                                                 "target create chip.cpu cortex_m -dap chip.dap "
                                                 "-work-area-phys 0x20200000 -work-area-size 0x4000",
                                                 "init", "halt"}
                                         + commands);
    if (session.output.contains("Error") || session.output.contains("error"))
        std::fprintf(stderr, "OpenOCD:\n%s\n", qPrintable(session.output));
    // The whole count, start-up included; the caller takes the start-up off.
    return double(board.counters().tckCycles);
}

// Sessions differ by one command, and the difference is that command's cost. If the bare session
// took 100 cycles, the one with the load 600 and the one with load and verify 800, then
// downloadAndVerify is 700 and verify is 700 - (600 - 100) = 200.
Figures measureOpenOcd()
{
    QTemporaryDir directory;
    const QString file = directory.filePath("image.bin"), dump = directory.filePath("dump.bin");
    const std::vector<uint32_t> words = image();
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(reinterpret_cast<const char *>(words.data()), qint64(words.size() * 4));
    // Closing flushes QFile's buffer, so the file is complete before OpenOCD loads it.
    out.close();
    const QString at = QString("0x%1").arg(ram, 0, 16);
    const QString load = "load_image " + file + " " + at + " bin", verify = "verify_image " + file + " " + at + " bin";
    const double base = openOcd({});
    const double loaded = openOcd({load});
    Figures f;
    f.downloadAndVerify = openOcd({load, verify}) - base;
    f.verify = f.downloadAndVerify - (loaded - base);
    // This session loads no image, so the bare session is all there is to subtract.
    f.read = openOcd({"dump_image " + dump + " " + at + QString(" %1").arg(readWords * 4)}) - base;
    if (QFile(dump).size() != qint64(readWords * 4))
        std::fprintf(stderr, "OpenOCD's dump is short\n");
    return f;
}

void BM_ZY1000DownloadVerifyAndReadAgainstOpenOcd(benchmark::State &state)
{
    for (auto _ : state) {
        const Figures peer = measureOpenOcd();
        const Figures ours = measureZy1000();
        std::printf("%-10s %20s %14s %14s %14s\n", "TCK", "download + verify", "download", "verify", "64 KiB read");
        for (const auto &[name, f] : {std::pair<const char *, Figures>{"openocd", peer}, {"zy1000", ours}})
            std::printf("%-10s %20.0f %14.0f %14.0f %14.0f\n", name, f.downloadAndVerify, f.downloadAndVerify - f.verify,
                        f.verify, f.read);
        // Below 1 the ZY1000 took fewer cycles than OpenOCD.
        std::printf("%-10s %20.2f %14.2f %14.2f %14.2f\n", "ratio", ours.downloadAndVerify / peer.downloadAndVerify,
                    (ours.downloadAndVerify - ours.verify) / (peer.downloadAndVerify - peer.verify),
                    ours.verify / peer.verify, ours.read / peer.read);
        state.counters["download_verify_ratio"] = ours.downloadAndVerify / peer.downloadAndVerify;
        state.counters["download_ratio"] =
            (ours.downloadAndVerify - ours.verify) / (peer.downloadAndVerify - peer.verify);
        state.counters["verify_ratio"] = ours.verify / peer.verify;
        state.counters["read_ratio"] = ours.read / peer.read;
    }
}

} // namespace

// One iteration prints the table once. The time reported in milliseconds is the host's; the
// results are the counters.
BENCHMARK(BM_ZY1000DownloadVerifyAndReadAgainstOpenOcd)->Iterations(1)->Unit(benchmark::kMillisecond);
