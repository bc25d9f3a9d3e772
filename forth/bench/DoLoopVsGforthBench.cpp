// A counted DO loop of 10 million iterations with arithmetic, on the stack alone and through a
// variable, and a doubly recursive Fibonacci of 30 (about 2.7 million calls), through our engine and
// through gforth in the same run. Each side is timed around the
// whole program, gforth's start-up included, in five interleaved pairs whose first side alternates;
// prints every pair's ratio with the machine's load, gforth's version, the median times and the
// median ratio.
#include <forth/builtins/ForthBuiltins.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/input/Source.h>

#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char *const stackProgram = ": BENCH 0 10000000 0 DO I + 3 XOR LOOP ; BENCH DROP";
const char *const variableProgram = "VARIABLE V 0 V ! : BENCH 10000000 0 DO V @ I + 3 XOR V ! LOOP ; BENCH";
const char *const recursionProgram = ": FIB DUP 2 < IF EXIT THEN DUP 1- RECURSE SWAP 2 - RECURSE + ; 30 FIB DROP";

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double seconds(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DoLoopAgainstGforth(benchmark::State &state, const char *program)
{
    const QString gforth = QStandardPaths::findExecutable(QStringLiteral("gforth"));
    if (gforth.isEmpty()) {
        state.SkipWithError("gforth is not installed");
        return;
    }
    QProcess version;
    version.setProcessChannelMode(QProcess::MergedChannels);
    version.start(gforth, {QStringLiteral("--version")});
    version.waitForFinished(-1);
    std::printf("peer: %s\n", version.readAll().trimmed().constData());
    for (auto _ : state) {
        // Interleaved pairs, so that both sides of each ratio meet the same load on a shared machine;
        // the side that runs first alternates, so neither always meets the other's after-effects.
        std::vector<double> peerTimes, ourTimes, ratios;
        for (int pair = 0; pair < 5; ++pair) {
            double peerSeconds = 0, ourSeconds = 0;
            const auto runPeer = [&] {
                const auto start = std::chrono::steady_clock::now();
                QProcess peer;
                peer.start(gforth, {QStringLiteral("-e"), QLatin1String(program), QStringLiteral("-e"),
                                    QStringLiteral("bye")});
                peer.waitForFinished(-1);
                peerSeconds = seconds(start);
            };
            const auto runOurs = [&] {
                ForthInterpreter forth;
                ForthBuiltins::install(forth);
                const auto start = std::chrono::steady_clock::now();
                const QString error = StringSource::interpret(forth, QLatin1String(program));
                ourSeconds = seconds(start);
                return error;
            };
            QString error;
            if (pair % 2 == 0) {
                runPeer();
                error = runOurs();
            } else {
                error = runOurs();
                runPeer();
            }
            if (!error.isEmpty()) {
                state.SkipWithError(error.toLatin1().constData());
                return;
            }
            peerTimes.push_back(peerSeconds);
            ourTimes.push_back(ourSeconds);
            ratios.push_back(ourSeconds / peerSeconds);
            double load = 0;
            getloadavg(&load, 1);
            std::printf("  \"%s\" pair %d: engine %.4f s, gforth %.4f s, ratio %.3f, load %.1f\n", program,
                        pair + 1, ourSeconds, peerSeconds, ourSeconds / peerSeconds, load);
        }
        state.counters["gforth_s"] = median(peerTimes);
        state.counters["engine_s"] = median(ourTimes);
        state.counters["time_ratio"] = median(ratios);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, stack, stackProgram)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, variable, variableProgram)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, recursion, recursionProgram)->Iterations(1)->Unit(benchmark::kSecond);
