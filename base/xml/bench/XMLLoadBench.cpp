// Parses and preprocesses a 10 MB register-description file and compares with xmllint --noout
// on the same file in the same run: wall time and peak memory, each measured in a child process.
#include "QXMLDocument.h"
#include "SystemMacros.h"
#include "XMLElement.h"
#include "XMLPP2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
class QuietPP : public XMLPP2
{
public:
    QuietPP(SystemMacros *table) : XMLPP2(table) {}
    void reportError(const QString &) override {}
};

// Set once in main before anything is measured; forked children inherit it.
QString benchFile;

// The real register descriptions, each wrapped in a condition, repeated inside one root up to 10 MB.
QString makeBenchFile()
{
    QString svdDir = QUENMARK_SOURCE_DIR "/../../shared/testdata/svd";
    if (!QDir(svdDir).exists())
        svdDir = "/work/shared/testdata/svd";
    QList<QByteArray> devices;
    for (const QString &name : QDir(svdDir).entryList({"*.svd"})) {
        QFile file(svdDir + "/" + name);
        file.open(QIODevice::ReadOnly);
        QByteArray text = file.readAll();
        // Everything before the root element is cut off, since an XML declaration may stand only
        // at the start of a document.
        int start = text.indexOf("<device");
        devices << "<ifdef name=\"ALL\">" + text.mid(start) + "</ifdef>\n";
    }
    QByteArray all = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<devices>\n";
    // Whole devices are added in turn, so the file passes 10,000,000 bytes by less than one device
    // plus the closing tag. The list must not be empty, as the index is taken modulo its size.
    for (int i = 0; all.size() < 10 * 1000 * 1000; ++i)
        all += devices[i % devices.size()];
    all += "</devices>\n";
    QString path = QDir::tempPath() + "/quenmark_xml_bench.xml";
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(all);
    return path;
}

bool preprocess()
{
    SystemMacros table;
    QuietPP document(&table);
    return document.loadWithMacros(benchFile, "ALL", false) && document.root;
}

bool parseKeepingText()
{
    QXMLDocument document(true);
    return document.load(benchFile) && document.root;
}

struct Run
{
    double seconds;
    long peakKilobytes;
};

// wait4 reports the usage of this one child, so a Run has its own peak. The start time must be
// taken before the process is made, so that start-up counts for both sides of the comparison.
Run waitFor(pid_t pid, std::chrono::steady_clock::time_point start)
{
    int status = 0;
    struct rusage usage = {};
    wait4(pid, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "child failed\n");
    return {seconds, usage.ru_maxrss};
}

Run inChild(const std::function<bool()> &work)
{
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    // _exit skips the exit handlers and the stdio buffers inherited from the parent; exit would
    // print unwritten output a second time.
    if (pid == 0)
        _exit(work() ? 0 : 1);
    return waitFor(pid, start);
}

Run xmllint()
{
    auto start = std::chrono::steady_clock::now();
    QByteArray file = benchFile.toLocal8Bit();
    char *argv[] = {const_cast<char *>("xmllint"), const_cast<char *>("--noout"), file.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, argv, environ) != 0)
        return {0, 0};
    return waitFor(pid, start);
}

// Five runs in all, keeping the least time and the greatest peak, which may come from different
// runs: 120 ms with 500 KB and 110 ms with 520 KB give 110 ms with 520 KB.
Run best(const std::function<Run()> &measure)
{
    Run result = measure();
    for (int i = 0; i < 4; ++i) {
        Run next = measure();
        result.seconds = std::min(result.seconds, next.seconds);
        result.peakKilobytes = std::max(result.peakKilobytes, next.peakKilobytes);
    }
    return result;
}

void BM_Preprocess(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(preprocess());
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(benchFile).size());
}
BENCHMARK(BM_Preprocess)->Unit(benchmark::kMillisecond);

void BM_ParseKeepingText(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parseKeepingText());
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(benchFile).size());
}
BENCHMARK(BM_ParseKeepingText)->Unit(benchmark::kMillisecond);

// Long sibling lists full of directives must cost linear time.
void BM_ManyDirectives(benchmark::State &state)
{
    std::string text = "<r>";
    // Each round adds one condition that holds for M = 1 and one that does not, so 1000 rounds
    // give 2000 sibling directives.
    for (int i = 0; i < state.range(0); ++i)
        text += "<if M=\"1\"><reg n=\"" + std::to_string(i) + "\"/></if><ifnot M=\"1\"><x/></ifnot>";
    text += "</r>";
    for (auto _ : state) {
        // Parsed afresh so that each iteration starts from an unprocessed tree; the measured time
        // therefore includes the parse.
        SystemMacros table;
        QuietPP document(&table);
        document.parse(text.c_str());
        MacroMap macros{{"M", "1"}};
        document.process(document.root, QString(), macros, false);
        benchmark::DoNotOptimize(document.root);
    }
    state.SetComplexityN(state.range(0));
}
// Complexity() fits a curve and fails on none, so linear growth has to be read from the printed
// result.
BENCHMARK(BM_ManyDirectives)->Range(1000, 64000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_Xmllint(benchmark::State &state)
{
    // The work happens in another process, so wall time is the figure to read; the benchmark's own
    // CPU time leaves it out.
    for (auto _ : state)
        benchmark::DoNotOptimize(xmllint());
}
BENCHMARK(BM_Xmllint)->Unit(benchmark::kMillisecond);

// Ratios are ours over the peer's: 150 ms against 100 ms prints 1.50, and less than 1 means ours
// took less.
void compare(const char *what, const Run &ours, const Run &peer)
{
    std::printf("%-28s %8.1f ms %8ld KB | xmllint %8.1f ms %8ld KB | time ratio %.2f, peak memory ratio %.2f\n", what,
                ours.seconds * 1000, ours.peakKilobytes, peer.seconds * 1000, peer.peakKilobytes,
                ours.seconds / peer.seconds, double(ours.peakKilobytes) / double(peer.peakKilobytes));
}
}

int main(int argc, char **argv)
{
    benchFile = makeBenchFile();
    std::printf("file %s, %lld bytes\n", qPrintable(benchFile), QFileInfo(benchFile).size());
    // The children are measured before the benchmarks fill this process: a forked child starts
    // with its parent's pages, which count towards its peak. The file is removed last, as the
    // benchmarks read it.
    Run peer = best(xmllint);
    compare("parse and preprocess", best([] { return inChild(preprocess); }), peer);
    compare("parse keeping text", best([] { return inChild(parseKeepingText); }), peer);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QFile::remove(benchFile);
    return 0;
}
