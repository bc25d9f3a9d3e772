// The line difference engine against GNU diff in the same run, on two 200,000-line files with 1,000
// scattered changes, and on real file pairs: two versions of a licence that Debian installs with
// every system, and versions of some of this tree's own files from its history (the first and a
// recent version, and the two last versions before a fixed commit, as a compare of pending changes
// sees them). Each side runs in a child process of its own (ours reads both files as their bytes,
// compares them and writes the normal format to /dev/null, as diff does), timed to its end, with
// the child's peak memory, in interleaved rounds; a real pair, whose compare takes about a
// millisecond, runs a batch of children each round. Prints the median times, ratio and peaks; the
// same for the files read as lists of decoded lines, as the compare view reads them; and, on the
// large files, the comparison and output alone (the lines already read) against diff's whole run.
// Every round's ratios are printed with the machine's load, and diff's version.
#include <DiffEngine.h>
#include <TextFileBytes.h>
#include <TextFileLines.h>

#include <QDir>
#include <QFile>
#include <QProcess>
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

// A batch of children in a row, timed as one: their summed time and the largest peak.
ChildRun runChildren(const std::function<void()> &body, int batch)
{
    ChildRun total{0, 0};
    for (int i = 0; i < batch; ++i) {
        const ChildRun run = runChild(body);
        total.seconds += run.seconds;
        total.peakMegabytes = std::max(total.peakMegabytes, run.peakMegabytes);
    }
    return total;
}

std::vector<Runs> interleavedRuns(const char *label, int rounds, int batch,
                                  const std::vector<std::function<void()>> &bodies)
{
    std::vector<std::vector<double>> seconds(bodies.size()), ratios(bodies.size()), peaks(bodies.size());
    for (int round = 0; round < rounds; ++round) {
        std::vector<ChildRun> runs(bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i) {
            const size_t body = round % 2 == 0 ? i : bodies.size() - 1 - i;
            runs[body] = runChildren(bodies[body], batch);
        }
        double load = 0;
        getloadavg(&load, 1);
        std::printf("  %s round %d: diff %.4f s", label, round + 1, runs[0].seconds);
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

// The three sides on one pair of files: diff, ours from the files' bytes, ours from lists of lines.
std::vector<Runs> compareFiles(const char *label, const QString &leftPath, const QString &rightPath, int rounds, int batch)
{
    // The files' making leaves freed pages in this process's heap, which a forked child would have
    // to copy before it could reuse them: handing them back lets our child start as the peer does.
    malloc_trim(0);
    const QByteArray left = leftPath.toLocal8Bit(), right = rightPath.toLocal8Bit();
    return interleavedRuns(
        label, rounds, batch,
        {[&] {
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
         }});
}

void printMedians(const char *label, const std::vector<Runs> &runs)
{
    double load = 0;
    getloadavg(&load, 1);
    std::printf("%s: diff %.4f s (peak %.1f MB); bytes %.4f s, ratio %.3f (peak %.1f MB); lists %.4f s, ratio %.3f "
                "(peak %.1f MB); load %.1f\n",
                label, runs[0].run.seconds, runs[0].run.peakMegabytes, runs[1].run.seconds, runs[1].ratio,
                runs[1].run.peakMegabytes, runs[2].run.seconds, runs[2].ratio, runs[2].run.peakMegabytes, load);
}

void BM_DiffEngineAgainstDiff(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString leftPath = dir.filePath(QStringLiteral("left.txt")), rightPath = dir.filePath(QStringLiteral("right.txt"));
    writeFiles(leftPath, rightPath);
    printPeerVersion();
    std::printf("ratio 1: the files' bytes; ratio 2: the files read as lists of lines\n");
    for (auto _ : state) {
        const std::vector<Runs> runs = compareFiles("200,000 lines", leftPath, rightPath, 9, 1);
        printMedians("200,000 lines, 1,000 changes", runs);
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

// A version of a file of this tree from its history: its text into the file, or false when the
// checkout has no such history (a shallow clone, an exported tree).
bool writeVersion(const QString &commit, const QString &path, const QString &to)
{
    QProcess git;
    git.setWorkingDirectory(QStringLiteral(QUENMARK_SOURCE_DIR));
    git.setStandardOutputFile(to);
    git.start(QStringLiteral("git"), {QStringLiteral("show"), commit + QLatin1Char(':') + path});
    return git.waitForFinished(-1) && git.exitStatus() == QProcess::NormalExit && git.exitCode() == 0;
}

// The commits that changed the path up to the fixed commit, newest first.
QStringList versionsOf(const QString &path)
{
    // The history up to a commit that stays in it, so every run compares the same files.
    const QString fixedCommit = QStringLiteral("ca9d2a78d5b51d81a8fcc199727fcb3f8c5f95be");
    QProcess git;
    git.setWorkingDirectory(QStringLiteral(QUENMARK_SOURCE_DIR));
    git.start(QStringLiteral("git"), {QStringLiteral("log"), QStringLiteral("--format=%H"), fixedCommit,
                                      QStringLiteral("--"), path});
    if (!git.waitForFinished(-1) || git.exitCode() != 0)
        return {};
    return QString::fromLatin1(git.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void BM_DiffEngineAgainstDiffOnRealFiles(benchmark::State &state)
{
    QTemporaryDir dir;
    struct Pair {
        QByteArray label;
        QString left, right;
    };
    std::vector<Pair> pairs;
    const QString licences = QStringLiteral("/usr/share/common-licenses/");
    if (QFile::exists(licences + QStringLiteral("GPL-2")) && QFile::exists(licences + QStringLiteral("GPL-3")))
        pairs.push_back({"licence, version 2 and 3", licences + QStringLiteral("GPL-2"), licences + QStringLiteral("GPL-3")});
    for (const QString &path : {QStringLiteral("editor/widget/CodeEdit.cpp"), QStringLiteral("simulator/exceptions/CM3Simulator.cpp")}) {
        const QStringList versions = versionsOf(path);
        if (versions.size() < 3) {
            std::printf("%s: no history in this checkout, skipped\n", qPrintable(path));
            continue;
        }
        const auto version = [&](int index) {
            const QString file = dir.filePath(QString::number(pairs.size()) + QLatin1Char('-') + QString::number(index));
            return writeVersion(versions.at(index), path, file) ? file : QString();
        };
        const QString first = version(versions.size() - 1), previous = version(1), last = version(0);
        if (first.isEmpty() || previous.isEmpty() || last.isEmpty())
            continue;
        pairs.push_back({path.toUtf8() + ", first and last version", first, last});
        pairs.push_back({path.toUtf8() + ", the two last versions", previous, last});
    }
    printPeerVersion();
    std::printf("ratio 1: the files' bytes; ratio 2: the files read as lists of lines; 20 runs a side each round\n");
    for (auto _ : state) {
        std::vector<double> ratios, listRatios;
        for (const Pair &pair : pairs) {
            const std::vector<Runs> runs = compareFiles(pair.label.constData(), pair.left, pair.right, 9, 20);
            printMedians(pair.label.constData(), runs);
            ratios.push_back(runs[1].ratio);
            listRatios.push_back(runs[2].ratio);
        }
        if (ratios.empty()) {
            state.SkipWithError("no real file pair on this machine");
            return;
        }
        state.counters["pairs"] = double(ratios.size());
        state.counters["time_ratio"] = median(ratios);
        state.counters["lists_ratio"] = median(listRatios);
    }
}
BENCHMARK(BM_DiffEngineAgainstDiffOnRealFiles)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
