// Times loops of arithmetic, property access, string building and calls in our engine and in the
// Debian peers mujs and duk on the same source, and prints how many times faster we are.
#include "script/ESCompletion.h"
#include "script/ESContext.h"
#include "script/builtins/ESStandardEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// One script that is run unchanged in all three engines; the text must stay Latin-1, since main
// converts it with fromLatin1 for us and writes its raw bytes to a file for the peers.
struct Workload
{
    const char *name;
    const char *source;
};

// The first "calls" row keeps its loop variables global and the last keeps them local to run(), so
// the two together separate the cost of a call from that of global variable access. The array
// filling row makes 20 * 262144 = 5242880 stores.
const Workload workloads[] = {
    {"arithmetic", "var t = 0; for (var i = 0; i < 10000000; i++) { t = (t + i * 3) % 1000003; } t"},
    {"property access", "var o = {x: 0, y: 1}; for (var i = 0; i < 10000000; i++) { o.x = o.x + o.y; } o.x"},
    {"string building", "var s; for (var i = 0; i < 10000000; i++) { s = \"k\" + (i % 1000); } s"},
    {"calls", "function add(a, b) { return a + b; } var t = 0; for (var i = 0; i < 10000000; i++) t = add(t, 1); t"},
    {"array filling", "var n = 0; for (var k = 0; k < 20; k++) { var a = []; for (var i = 0; i < 262144; i++) a[i] = i; n += a.length; } n"},
    {"calls in a function",
     "function add(a, b) { return a + b; } function run() { var t = 0; for (var i = 0; i < 10000000; i++) t = add(t, 1); return t; } run()"},
};

// Each run gets a fresh context, so no globals or interned state of its global object carry over
// from the workload before. Setting up and deleting the context fall outside the timed span, while
// evaluate covers whatever it does with the source text as well as running it.
double oursSeconds(const QString &source)
{
    ESStandardEngine::install();
    ESContext *context = ESContext::setUpGlobalObject(nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    ESCompletion completion;
    context->evaluate(&completion, QString(), source);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    delete context;
    return completion.status == ESCompletion::Normal ? seconds : -1;
}

// The time spans the whole life of the peer process, its start included, unlike oursSeconds. The
// executable is looked up before the timer starts, and a peer that is absent, fails to start,
// exits with an error or runs past 600000 ms gives -1.
double peerSeconds(const QString &peer, const QString &path)
{
    if (QStandardPaths::findExecutable(peer).isEmpty())
        return -1;
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(peer, {path});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("%-22s %10s %10s %10s %12s %12s\n", "workload", "ours s", "mujs s", "duk s", "mujs/ours", "duk/ours");
    for (const Workload &w : workloads) {
        const QString source = QString::fromLatin1(w.source);
        const QString path = dir.filePath(QStringLiteral("bench.js"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        file.write(w.source);
        // Closing flushes the buffered text, so the peers started below read the whole script.
        file.close();
        const double ours = oursSeconds(source);
        const double mujs = peerSeconds(QStringLiteral("mujs"), path);
        const double duk = peerSeconds(QStringLiteral("duk"), path);
        std::printf("%-22s %10.3f %10.3f %10.3f %12.2f %12.2f\n", w.name, ours, mujs, duk,
                    ours > 0 ? mujs / ours : 0, ours > 0 ? duk / ours : 0);
    }
    return 0;
}
