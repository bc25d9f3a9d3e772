// The line difference engine against GNU diff on two 200,000-line files with 1,000 scattered
// changes, in the same run: each side runs in a child process of its own (ours reads both files as
// the compare view does, compares them and writes the normal format to /dev/null, as diff does),
// timed to its end, with the child's peak memory, in interleaved pairs. Prints the median times,
// ratio and peaks, and the comparison and output alone (the lines already read) against diff's
// whole run.
#include <DiffEngine.h>
#include <TextFileLines.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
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

// Pairs of runs, the peer's then ours, so that both sides of each ratio meet the same load on a
// shared machine; the medians of the times, of the ratios and of the peaks.
struct PairedRuns
{
    ChildRun peer, ours;
    double ratio;
};

template <typename Peer, typename Ours> PairedRuns pairedRuns(Peer peerBody, Ours ourBody)
{
    std::vector<double> peerSeconds, ourSeconds, ratios, peerPeaks, ourPeaks;
    for (int i = 0; i < 9; ++i) {
        const ChildRun peer = runChild(peerBody), ours = runChild(ourBody);
        peerSeconds.push_back(peer.seconds);
        ourSeconds.push_back(ours.seconds);
        ratios.push_back(ours.seconds / peer.seconds);
        peerPeaks.push_back(peer.peakMegabytes);
        ourPeaks.push_back(ours.peakMegabytes);
    }
    return {{median(peerSeconds), median(peerPeaks)}, {median(ourSeconds), median(ourPeaks)}, median(ratios)};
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
    for (auto _ : state) {
        const PairedRuns runs = pairedRuns(
            [&] {
                freopen("/dev/null", "w", stdout);
                execlp("diff", "diff", left.constData(), right.constData(), static_cast<char *>(nullptr));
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
        state.counters["diff_s"] = runs.peer.seconds;
        state.counters["engine_s"] = runs.ours.seconds;
        state.counters["time_ratio"] = runs.ratio;
        state.counters["engine_compare_s"] = median(compareOnly);
        state.counters["compare_ratio"] = median(compareOnly) / runs.peer.seconds;
        state.counters["diff_peak_mb"] = runs.peer.peakMegabytes;
        state.counters["engine_peak_mb"] = runs.ours.peakMegabytes;
    }
}
BENCHMARK(BM_DiffEngineAgainstDiff)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
