// Reading and writing a generated 20 MB document, in process and as a tool that reads a
// file and writes it indented, next to "python3 -m json.tool" doing the same.
#include "JSONValue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

const int documentBytes = 20 * 1024 * 1024;

QString generateDocument()
{
    QString text = "[\n";
    for (int n = 0; text.size() < documentBytes; ++n) {
        text += QString::asprintf(
            "  {\"id\": %d, \"name\": \"item %d \\\"quoted\\\" caf\\u00e9\", \"value\": %.6g, "
            "\"ratio\": %d.%03d, \"active\": %s, \"tags\": [\"alpha\", \"beta\", \"g%d\"], "
            "\"nested\": {\"x\": %d, \"y\": null, \"path\": \"C:\\\\src\\\\file%d.c\", "
            "\"list\": [1, 2.5, -3e-4, [], {}]}},\n",
            n, n, n * 1.2345, n % 1000, n % 997, n % 3 ? "true" : "false", n % 50, -n, n);
    }
    text += "  null\n]\n";
    return text;
}

struct Document
{
    QTemporaryDir dir;
    QString path = dir.filePath("document.json");
    QString text = generateDocument();
    Document()
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
};

Document &document()
{
    static Document instance;
    return instance;
}

void BM_Parse(benchmark::State &state)
{
    const QString &text = document().text;
    for (auto _ : state) {
        JSON::Value value(text);
        benchmark::DoNotOptimize(value.type());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State &state)
{
    const bool compact = state.range(0);
    const JSON::Value value(document().text);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString out = value.toJson(compact);
        bytes += out.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Write)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A program run to its end: wall time and peak resident memory.
struct Run
{
    double seconds = -1;
    long peakKilobytes = 0;
};

// Spawns and waits; the peak is right only when the caller is a small process, since a
// spawned child starts from its parent's high-water mark.
Run spawnAndWait(char *const argv[])
{
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return run;
    int status = 0;
    rusage usage;
    std::memset(&usage, 0, sizeof usage);
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

std::string selfPath;

// Runs the command through a fresh copy of this program in "--measure" mode, which
// reports the time and the peak in a file.
Run runProgram(const std::vector<std::string> &command, const std::string &resultPath)
{
    std::vector<std::string> arguments{selfPath, "--measure", resultPath};
    arguments.insert(arguments.end(), command.begin(), command.end());
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    Run run;
    if (spawnAndWait(argv.data()).seconds < 0)
        return run;
    if (FILE *result = std::fopen(resultPath.c_str(), "r")) {
        if (std::fscanf(result, "%lf %ld", &run.seconds, &run.peakKilobytes) != 2)
            run.seconds = -1;
        std::fclose(result);
    }
    return run;
}

int measure(const char *resultPath, char *const command[])
{
    const Run run = spawnAndWait(command);
    FILE *result = std::fopen(resultPath, "w");
    if (!result || run.seconds < 0)
        return 1;
    std::fprintf(result, "%f %ld\n", run.seconds, run.peakKilobytes);
    return std::fclose(result) == 0 ? 0 : 1;
}

Run toolRuns[2];

// Argument 0: this program as the tool; 1: Python's json.tool.
void BM_IndentTool(benchmark::State &state)
{
    const bool python = state.range(0);
    const std::string in = document().path.toStdString();
    const std::string out = in + ".out";
    const std::vector<std::string> command =
        python ? std::vector<std::string>{"python3", "-m", "json.tool", in, out}
               : std::vector<std::string>{selfPath, "--indent", in, out};
    Run &total = toolRuns[python];
    total = Run();
    for (auto _ : state) {
        const Run run = runProgram(command, in + ".run");
        if (run.seconds < 0) {
            state.SkipWithError("the tool failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        total.seconds += run.seconds;
        total.peakKilobytes = std::max(total.peakKilobytes, run.peakKilobytes);
    }
    total.seconds /= double(state.iterations());
    state.counters["peak_MB"] = double(total.peakKilobytes) / 1024.0;
}
BENCHMARK(BM_IndentTool)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tool: the file read, parsed and written indented, as json.tool does.
int indentFile(const char *inPath, const char *outPath)
{
    QString output;
    {
        QFile in(QString::fromLocal8Bit(inPath));
        if (!in.open(QIODevice::ReadOnly))
            return 1;
        std::unique_ptr<JSON::Value> value;
        {
            const QString text = QString::fromUtf8(in.readAll());
            value.reset(new JSON::Value(text));
        }
        output = value->toJson(false);
    }
    output += QLatin1Char('\n');
    // Encoded and written in slices, as json.tool writes as it goes; the encoder keeps
    // a surrogate pair that a slice boundary splits.
    QFile out(QString::fromLocal8Bit(outPath));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    const std::unique_ptr<QTextEncoder> encoder(
        QTextCodec::codecForName("UTF-8")->makeEncoder(QTextCodec::IgnoreHeader));
    const int slice = 1 << 20;
    for (int at = 0; at < output.size(); at += slice) {
        const QByteArray bytes = encoder->fromUnicode(output.constData() + at,
                                                      std::min(slice, output.size() - at));
        if (out.write(bytes) != bytes.size())
            return 1;
    }
    return out.flush() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--indent") == 0)
        return indentFile(argv[2], argv[3]);
    if (argc > 3 && std::strcmp(argv[1], "--measure") == 0)
        return measure(argv[2], argv + 3);
    selfPath = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const Run &ours = toolRuns[0];
    const Run &python = toolRuns[1];
    if (ours.seconds > 0 && python.seconds > 0) {
        std::printf("indent tool, ours / python3 -m json.tool: time %.3f, peak memory %.3f\n",
                    ours.seconds / python.seconds,
                    double(ours.peakKilobytes) / double(python.peakKilobytes));
    }
    benchmark::Shutdown();
    return 0;
}
