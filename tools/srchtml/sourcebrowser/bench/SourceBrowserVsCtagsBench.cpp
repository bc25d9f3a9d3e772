// The declaration parser against universal-ctags on the same headers in the same run: every newlib
// header and the 50 largest Qt 5 headers. Prints both times and their ratio (goal: at most 1.0).
#include "tools/srchtml/sourcebrowser/tests/TextParser.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {
// A directory that does not exist gives an empty list.
QStringList headersUnder(const QString &directory)
{
    QStringList found;
    QDirIterator it(directory, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

QStringList benchHeaders()
{
    QStringList headers = headersUnder(QStringLiteral("/usr/lib/arm-none-eabi/include"));
    QStringList qt = headersUnder(QStringLiteral("/usr/include/x86_64-linux-gnu/qt5"));
    std::sort(qt.begin(), qt.end(),
              [](const QString &a, const QString &b) { return QFileInfo(a).size() > QFileInfo(b).size(); });
    // Takes all of them when fewer than 50 were found.
    headers += qt.mid(0, 50);
    return headers;
}

// Wall-clock time, so it covers a child process too; 250,000,000 ns come back as 0.25.
double seconds(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_ParserAgainstCtags(benchmark::State &state)
{
    const QStringList headers = benchHeaders();
    // Removes its file when destroyed, so it has to live until the last ctags run has read the
    // list by name.
    QTemporaryFile list;
    list.open();
    QTextStream(&list) << headers.join(QLatin1Char('\n')) << '\n';
    // ctags opens the list from disk, so buffered text must be written out before the first run.
    list.flush();
    const QString ctags = QStringLiteral("ctags --output-format=json --fields=+n -o /dev/null -L ") + list.fileName();
    int objects = 0;
    for (auto _ : state) {
        const double peer = seconds([&] { std::system(ctags.toLocal8Bit().constData()); });
        const double ours = seconds([&] {
            for (const QString &header : headers) {
                // A new root for each header keeps the models apart, and building it counts
                // towards the parser's time.
                SourceBrowserRoot root;
                TextParser parser(&root);
                parser.parseFile(header);
                objects += root.methods().size() + root.variables().size();
            }
        });
        // Each iteration overwrites the counters, so the last one's figures are reported.
        state.counters["headers"] = headers.size();
        state.counters["ctags_s"] = peer;
        state.counters["parser_s"] = ours;
        state.counters["ratio"] = ours / peer;
        // The sum is used here so that the parsing cannot be optimised away.
        benchmark::DoNotOptimize(objects);
    }
}
BENCHMARK(BM_ParserAgainstCtags)->Unit(benchmark::kMillisecond)->Iterations(3);
}
