// CRC-32 and MD5 of the suite against cksum and md5sum over the same gigabyte file, with the ratios.
#include "Crc32.h"
#include "FileFunctions.h"
#include "MD5Sum.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// One GiB, 1 << 30 bytes; dataFileReady compares an existing file with this size to decide whether
// to write it again.
const qint64 fileSize = qint64(1) << 30;
const char *const dataFile = "/tmp/quenmark-digest-bench.bin";

// Pseudo-random bytes, so neither side gains from regular data.
void writeDataFile()
{
    FILE *out = fopen(dataFile, "wb");
    if (!out) {
        perror(dataFile);
        exit(1);
    }
    // 1 << 17 words of 8 bytes make a block of 1 MiB, so 1024 blocks give exactly fileSize. A
    // block size that did not divide fileSize would overshoot, and the size check would then
    // rewrite the file in every run.
    std::vector<uint64_t> block(1 << 17);
    // The seed is fixed, so every run writes the same bytes, and must not be zero: shifts and
    // exclusive-ors would keep a zero state at zero for ever.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (qint64 written = 0; written < fileSize; written += qint64(block.size() * 8)) {
        for (uint64_t &word : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        fwrite(block.data(), 8, block.size(), out);
    }
    fclose(out);
}

// Made on first use and read once, so every side starts from the page cache.
const char *dataFileReady()
{
    // The static makes this run once per process, whichever benchmark comes first. A file left by
    // an earlier run is kept if its size matches; its contents are not compared, so a changed
    // generator needs the old file deleted.
    static const bool ready = [] {
        if (QFileInfo(QString::fromLatin1(dataFile)).size() != fileSize)
            writeDataFile();
        uint32_t checksum = 0;
        return QTx::fileCrc32(QString::fromLatin1(dataFile), checksum);
    }();
    (void)ready;
    return dataFile;
}

void runPeer(benchmark::State &state, const char *program)
{
    // Building the command also prepares the data file, which keeps that work out of the timed
    // loop. The time of each iteration does include starting the shell and the program.
    const std::string command = std::string(program) + " " + dataFileReady() + " > /dev/null";
    for (auto _ : state) {
        if (system(command.c_str()) != 0)
            state.SkipWithError("peer failed");
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}

void fileCrc32(benchmark::State &state)
{
    dataFileReady();
    for (auto _ : state) {
        uint32_t checksum = 0;
        QTx::fileCrc32(QString::fromLatin1(dataFile), checksum);
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}

void cksumPeer(benchmark::State &state)
{
    runPeer(state, "cksum");
}

void fileMd5(benchmark::State &state)
{
    dataFileReady();
    for (auto _ : state)
        benchmark::DoNotOptimize(QTx::fileMd5Hex(QString::fromLatin1(dataFile)));
    state.SetBytesProcessed(state.iterations() * fileSize);
}

void md5sumPeer(benchmark::State &state)
{
    runPeer(state, "md5sum");
}

// The codecs alone, over a buffer in memory.
void crc32Memory(benchmark::State &state)
{
    // The argument is the buffer's size in bytes: 64 brings out the fixed cost of a call, 1 << 20
    // the steady throughput.
    const std::vector<char> buffer(size_t(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(buffer.data(), buffer.size()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void md5Memory(benchmark::State &state)
{
    const std::vector<char> buffer(size_t(state.range(0)), 'x');
    for (auto _ : state) {
        // A new sum for each iteration, because the digest covers one whole message; set-up and
        // finishing are thus part of the time.
        MD5Sum sum(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(sum.hexDigest());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Real time is needed because a peer works in a child process, whose processor time is not counted
// as this one's. Both settings also become part of the benchmark's name, which printRatio looks
// up, so a change here must be made there too.
BENCHMARK(fileCrc32)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cksumPeer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fileMd5)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(md5sumPeer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(crc32Memory)->Arg(64)->Arg(1 << 20);
BENCHMARK(md5Memory)->Arg(64)->Arg(1 << 20);

// Keeps each run's time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The accumulated time is the sum over all iterations: 1.5 s over 3 iterations is stored
        // as 0.5 s.
        for (const Run &run : runs)
            seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char *ours, const char *peer)
    {
        const std::string a = std::string(ours) + "/iterations:3/real_time", b = std::string(peer) + "/iterations:3/real_time";
        // Either side may be absent, for instance when a filter on the command line left it out;
        // then no ratio is printed.
        if (seconds.count(a) && seconds.count(b))
            printf("%s / %s: %.2f (%.0f ms against %.0f ms per GiB)\n", ours, peer, seconds[a] / seconds[b],
                   seconds[a] * 1000, seconds[b] * 1000);
    }
};

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios can only follow the run, since ReportRuns fills the times they are made from.
    reporter.printRatio("fileCrc32", "cksumPeer");
    reporter.printRatio("fileMd5", "md5sumPeer");
    return 0;
}
