// The line difference engine against GNU diff on two 200,000-line files with 1,000 scattered
// changes, in the same run: each side runs in a child process of its own (ours reads both files,
// compares them and writes the normal format to /dev/null, as diff does), timed to its end, with
// the child's peak memory. Prints both times, the ratio and both peaks, and the comparison and
// output alone (the lines already read) against diff's whole run.
#include <DiffEngine.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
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

QStringList readLines(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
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

template <typename Body> ChildRun medianRun(Body body)
{
    std::vector<ChildRun> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(runChild(body));
    std::sort(runs.begin(), runs.end(), [](const ChildRun &a, const ChildRun &b) { return a.seconds < b.seconds; });
    return runs[runs.size() / 2];
}

void BM_DiffEngineAgainstDiff(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString leftPath = dir.filePath(QStringLiteral("left.txt")), rightPath = dir.filePath(QStringLiteral("right.txt"));
    writeFiles(leftPath, rightPath);
    const QByteArray left = leftPath.toLocal8Bit(), right = rightPath.toLocal8Bit();
    for (auto _ : state) {
        const ChildRun peer = medianRun([&] {
            freopen("/dev/null", "w", stdout);
            execlp("diff", "diff", left.constData(), right.constData(), static_cast<char *>(nullptr));
        });
        const ChildRun ours = medianRun([&] {
            FILE *sink = std::fopen("/dev/null", "w");
            writeNormalDiff(sink, readLines(leftPath), readLines(rightPath));
            std::fclose(sink);
        });
        const QStringList leftLines = readLines(leftPath), rightLines = readLines(rightPath);
        std::vector<double> compareOnly;
        for (int i = 0; i < 5; ++i) {
            FILE *sink = std::fopen("/dev/null", "w");
            const auto start = std::chrono::steady_clock::now();
            writeNormalDiff(sink, leftLines, rightLines);
            compareOnly.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            std::fclose(sink);
        }
        std::sort(compareOnly.begin(), compareOnly.end());
        state.counters["diff_s"] = peer.seconds;
        state.counters["engine_s"] = ours.seconds;
        state.counters["time_ratio"] = ours.seconds / peer.seconds;
        state.counters["engine_compare_s"] = compareOnly[2];
        state.counters["compare_ratio"] = compareOnly[2] / peer.seconds;
        state.counters["diff_peak_mb"] = peer.peakMegabytes;
        state.counters["engine_peak_mb"] = ours.peakMegabytes;
    }
}
BENCHMARK(BM_DiffEngineAgainstDiff)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
