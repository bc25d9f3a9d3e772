// The line difference engine against GNU diff on two 200,000-line files with 1,000 scattered
// changes, in the same run: each side runs in a child process of its own (ours reads both files as
// their bytes, compares them and writes the normal format to /dev/null, as diff does), timed to its
// end, with the child's peak memory, in interleaved runs. Prints the median times, ratio and peaks;
// the same for the files read as lists of decoded lines, as the compare view reads them; and the
// comparison and output alone (the lines already read) against diff's whole run. Every round's
// ratios are printed with the machine's load, and diff's version.
#include <DiffEngine.h>
#include <TextFileBytes.h>
#include <TextFileLines.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ChildRun
{
    double seconds;
    double peakMegabytes;
};

template <typename Body> ChildRun runChild(Body body)
{
    // What this process printed is not the child's to print again.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), double(usage.ru_maxrss) / 1024.0};
}

struct FilePair
{
    QStringList left, right;
};

// As the compare view reads them: the right file sharing the left's texts.
FilePair readFiles(const QString &leftPath, const QString &rightPath)
{
    FilePair files;
    TextFileLines::read(leftPath, files.left);
    TextFileLines::read(rightPath, files.right, files.left);
    return files;
}

// Source-like lines: many distinct statements among repeated braces and blank lines.
void writeFiles(const QString &leftPath, const QString &rightPath)
{
    QRandomGenerator random(42);
    QList<QByteArray> lines;
    for (int i = 0; i < 200000; ++i) {
        switch (i % 8) {
        case 3:
            lines.append("}");
            break;
        case 7:
            lines.append("");
            break;
        default:
            lines.append("    value_" + QByteArray::number(random.bounded(100000)) + " = compute(" +
                         QByteArray::number(i) + ");");
        }
    }
    QFile left(leftPath);
    left.open(QIODevice::WriteOnly);
    left.write(lines.join('\n') + '\n');
    for (int change = 0; change < 1000; ++change) {
        const int at = random.bounded(lines.size());
        switch (change % 3) {
        case 0:
            lines.insert(at, "    inserted(" + QByteArray::number(change) + ");");
            break;
        case 1:
            lines.removeAt(at);
            break;
        default:
            lines[at] = "    changed(" + QByteArray::number(change) + ");";
        }
    }
    QFile right(rightPath);
    right.open(QIODevice::WriteOnly);
    right.write(lines.join('\n') + '\n');
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Rounds of runs of the peer and each of ours, so that every ratio's sides meet the same load on a
// shared machine, the peer first in one round and last in the next; every round's ratios are printed
// with the load. The medians of the times, of the ratios to the peer and of the peaks.
struct Runs
{
    ChildRun run;
    double ratio;
};

template <typename Peer, typename... Ours> std::vector<Runs> interleavedRuns(Peer peerBody, Ours... ourBodies)
{
    const std::vector<std::function<void()>> bodies{peerBody, ourBodies...};
    std::vector<std::vector<double>> seconds(bodies.size()), ratios(bodies.size()), peaks(bodies.size());
    for (int round = 0; round < 9; ++round) {
        std::vector<ChildRun> runs(bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i) {
            const size_t body = round % 2 == 0 ? i : bodies.size() - 1 - i;
            runs[body] = runChild(bodies[body]);
        }
        double load = 0;
        getloadavg(&load, 1);
        std::printf("  round %d: diff %.4f s", round + 1, runs[0].seconds);
        for (size_t body = 0; body < bodies.size(); ++body) {
            seconds[body].push_back(runs[body].seconds);
            ratios[body].push_back(runs[body].seconds / runs[0].seconds);
            peaks[body].push_back(runs[body].peakMegabytes);
            if (body > 0)
                std::printf(", ratio %zu: %.3f", body, ratios[body].back());
        }
        std::printf(", load %.1f\n", load);
    }
    std::vector<Runs> result;
    for (size_t body = 0; body < bodies.size(); ++body)
        result.push_back({{median(seconds[body]), median(peaks[body])}, median(ratios[body])});
    return result;
}

// The first line of the peer's version text.
void printPeerVersion()
{
    if (FILE *pipe = popen("diff --version", "r")) {
        char line[256] = "";
        if (std::fgets(line, sizeof line, pipe))
            std::printf("peer: %s", line);
        pclose(pipe);
    }
}

void BM_DiffEngineAgainstDiff(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString leftPath = dir.filePath(QStringLiteral("left.txt")), rightPath = dir.filePath(QStringLiteral("right.txt"));
    writeFiles(leftPath, rightPath);
    // The files' making leaves freed pages in this process's heap, which a forked child would have
    // to copy before it could reuse them: handing them back lets our child start as the peer does.
    malloc_trim(0);
    const QByteArray left = leftPath.toLocal8Bit(), right = rightPath.toLocal8Bit();
    printPeerVersion();
    std::printf("ratio 1: the files' bytes; ratio 2: the files read as lists of lines\n");
    for (auto _ : state) {
        const std::vector<Runs> runs = interleavedRuns(
            [&] {
                freopen("/dev/null", "w", stdout);
                execlp("diff", "diff", left.constData(), right.constData(), static_cast<char *>(nullptr));
            },
            [&] {
                FILE *sink = std::fopen("/dev/null", "w");
                TextFileBytes files[2];
                files[0].read(leftPath);
                files[1].read(rightPath);
                writeNormalDiff(sink, files[0], files[1]);
                std::fclose(sink);
            },
            [&] {
                FILE *sink = std::fopen("/dev/null", "w");
                const FilePair files = readFiles(leftPath, rightPath);
                writeNormalDiff(sink, files.left, files.right);
                std::fclose(sink);
            });
        const FilePair files = readFiles(leftPath, rightPath);
        std::vector<double> compareOnly;
        for (int i = 0; i < 5; ++i) {
            FILE *sink = std::fopen("/dev/null", "w");
            const auto start = std::chrono::steady_clock::now();
            writeNormalDiff(sink, files.left, files.right);
            compareOnly.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            std::fclose(sink);
        }
        state.counters["diff_s"] = runs[0].run.seconds;
        state.counters["engine_s"] = runs[1].run.seconds;
        state.counters["time_ratio"] = runs[1].ratio;
        state.counters["lists_s"] = runs[2].run.seconds;
        state.counters["lists_ratio"] = runs[2].ratio;
        state.counters["engine_compare_s"] = median(compareOnly);
        state.counters["compare_ratio"] = median(compareOnly) / runs[0].run.seconds;
        state.counters["diff_peak_mb"] = runs[0].run.peakMegabytes;
        state.counters["engine_peak_mb"] = runs[1].run.peakMegabytes;
        state.counters["lists_peak_mb"] = runs[2].run.peakMegabytes;
    }
}
BENCHMARK(BM_DiffEngineAgainstDiff)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
