// Counted DO loops through our engine and through gforth in the same run: the synthetic loops (10
// million iterations with arithmetic, on the stack alone and through a variable, and a doubly
// recursive Fibonacci of 30, about 2.7 million calls), then programs as users write them, where
// the loop bodies hold the words real code uses: the sieve of Eratosthenes over an array of flags,
// a bubble sort of 1,000 cells by a word of its own, a 40 by 40 matrix product whose inner loop
// indexes two arrays, Collatz step counts through BEGIN ... WHILE ... REPEAT, and a generator of
// pseudo-random numbers through a variable. Each program's result is checked against gforth's
// before it is timed. Each side is timed around the whole program, gforth's start-up included, in
// five interleaved pairs whose first side alternates; prints every pair's ratio with the machine's
// load, gforth's version, the median times and the median ratio.
#include <forth/builtins/ForthBuiltins.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/input/Source.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Definitions, then the line that runs them. The synthetic programs discard their result; the
// others leave it, which is checked and then dropped.
struct Program {
    const char *name;
    const char *definitions;
    const char *run;
};

const Program stackProgram{"stack", "", ": BENCH 0 10000000 0 DO I + 3 XOR LOOP ; BENCH DROP"};
const Program variableProgram{"variable", "", "VARIABLE V 0 V ! : BENCH 10000000 0 DO V @ I + 3 XOR V ! LOOP ; BENCH"};
const Program recursionProgram{"recursion", "", ": FIB DUP 2 < IF EXIT THEN DUP 1- RECURSE SWAP 2 - RECURSE + ; 30 FIB DROP"};

const Program sieveProgram{
    "sieve",
    "8190 CONSTANT SIZE\n"
    "CREATE FLAGS SIZE CELLS ALLOT\n"
    ": SIEVE ( -- primes )\n"
    "  SIZE 0 DO 1 FLAGS I CELLS + ! LOOP\n"
    "  0 SIZE 0 DO\n"
    "    FLAGS I CELLS + @ IF\n"
    "      I 2* 3 + DUP I + BEGIN DUP SIZE < WHILE 0 OVER CELLS FLAGS + ! OVER + REPEAT 2DROP\n"
    "      1+\n"
    "    THEN\n"
    "  LOOP ;\n"
    ": BENCH 0 300 0 DO DROP SIEVE LOOP ;",
    "BENCH"};
const Program bubbleSortProgram{
    "bubble sort",
    "1000 CONSTANT N\n"
    "CREATE DATA N CELLS ALLOT\n"
    ": FILL-DATA N 0 DO I 7919 * 1009 MOD DATA I CELLS + ! LOOP ;\n"
    ": EXCHANGE? ( addr -- ) DUP @ OVER CELL+ @ 2DUP > IF ROT TUCK ! CELL+ ! ELSE 2DROP DROP THEN ;\n"
    ": BUBBLE N 1 DO N I - 0 DO DATA I CELLS + EXCHANGE? LOOP LOOP ;\n"
    ": CHECKSUM ( -- n ) 0 N 0 DO 31 * DATA I CELLS + @ + 65535 AND LOOP ;\n"
    ": BENCH 10 0 DO FILL-DATA BUBBLE LOOP CHECKSUM ;",
    "BENCH"};
const Program matrixProgram{
    "matrix product",
    "40 CONSTANT M\n"
    "CREATE A M M * CELLS ALLOT\n"
    "CREATE B M M * CELLS ALLOT\n"
    "CREATE C M M * CELLS ALLOT\n"
    ": INIT M M * 0 DO I 7 MOD A I CELLS + ! I 5 MOD 1+ B I CELLS + ! LOOP ;\n"
    ": DOT ( row col -- n ) 0 M 0 DO 2 PICK M * I + CELLS A + @ 2 PICK I M * + CELLS B + @ * + LOOP NIP NIP ;\n"
    ": ROW ( row -- ) M 0 DO DUP I DOT OVER M * I + CELLS C + ! LOOP DROP ;\n"
    ": MMUL M 0 DO I ROW LOOP ;\n"
    ": TRACE ( -- n ) 0 M 0 DO C I M * I + CELLS + @ + LOOP ;\n"
    ": BENCH INIT 0 60 0 DO MMUL TRACE + LOOP ;",
    "BENCH"};
const Program collatzProgram{
    "Collatz steps",
    ": STEPS ( n -- steps ) 0 SWAP BEGIN DUP 1 > WHILE DUP 1 AND IF 3 * 1+ ELSE 2/ THEN SWAP 1+ SWAP REPEAT DROP ;\n"
    ": BENCH 0 60000 1 DO I STEPS MAX LOOP ;",
    "BENCH"};
const Program randomProgram{
    "random numbers",
    "VARIABLE SEED 12345 SEED !\n"
    ": RANDOM ( -- n ) SEED @ 1103515245 * 12345 + 2147483647 AND DUP SEED ! ;\n"
    ": BENCH 0 5000000 0 DO RANDOM 1000 MOD + LOOP ;",
    "BENCH"};

// In this dialect characters and cells are one unit and an address counts cells, so a program
// written for byte addresses needs CELLS and CELL+ to compile to what they mean here, as a user
// porting it would define them.
const char *const ourPrelude = ": CELLS ; IMMEDIATE\n: CELL+ POSTPONE 1+ ; IMMEDIATE";

bool leavesResult(const Program &program) { return QByteArray(program.run) == "BENCH"; }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double seconds(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the program through gforth, its last line followed by `tail`; what it printed.
QByteArray runGforth(const QString &gforth, const Program &program, const char *tail)
{
    QProcess peer;
    peer.setStandardInputFile(QProcess::nullDevice());
    peer.start(gforth, {QStringLiteral("-e"), QLatin1String(program.definitions), QStringLiteral("-e"),
                        QLatin1String(program.run) + QLatin1String(tail), QStringLiteral("-e"), QStringLiteral("bye")});
    peer.waitForFinished(-1);
    return peer.readAllStandardOutput().trimmed();
}

// Interprets the program line by line, as the console does: the first error's text, or empty.
QString runOurs(ForthInterpreter &forth, const Program &program)
{
    const QString text =
        QLatin1String(program.definitions) + QLatin1Char('\n') + QLatin1String(program.run);
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (const QString error = StringSource::interpret(forth, line); !error.isEmpty())
            return error;
    return QString();
}

void BM_DoLoopAgainstGforth(benchmark::State &state, const Program &program, bool ported)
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
    const auto prepared = [&](ForthInterpreter &forth) {
        ForthBuiltins::install(forth);
        return ported ? StringSource::interpret(forth, QLatin1String(ourPrelude)) : QString();
    };
    if (leavesResult(program)) {
        // Both sides must compute the same before their times mean anything.
        ForthInterpreter forth;
        QString error = prepared(forth);
        if (error.isEmpty())
            error = runOurs(forth, program);
        const QByteArray peerResult = runGforth(gforth, program, " .");
        const QByteArray ourResult = forth.dataStack.depth() == 1 ? forth.dataStack.pop().toText().toLatin1() : "none";
        if (!error.isEmpty() || ourResult != peerResult) {
            const QByteArray why = "engine " + (error.isEmpty() ? ourResult : error.toLatin1()) + ", gforth " + peerResult;
            state.SkipWithError(why.constData());
            return;
        }
        std::printf("  result %s on both\n", ourResult.constData());
    }
    const char *const tail = leavesResult(program) ? " DROP" : "";
    for (auto _ : state) {
        // Interleaved pairs, so that both sides of each ratio meet the same load on a shared machine;
        // the side that runs first alternates, so neither always meets the other's after-effects.
        std::vector<double> peerTimes, ourTimes, ratios;
        for (int pair = 0; pair < 5; ++pair) {
            double peerSeconds = 0, ourSeconds = 0;
            const auto peer = [&] {
                const auto start = std::chrono::steady_clock::now();
                runGforth(gforth, program, tail);
                peerSeconds = seconds(start);
            };
            const auto ours = [&] {
                ForthInterpreter forth;
                QString error = prepared(forth);
                const auto start = std::chrono::steady_clock::now();
                if (error.isEmpty())
                    error = runOurs(forth, program);
                ourSeconds = seconds(start);
                return error;
            };
            QString error;
            if (pair % 2 == 0) {
                peer();
                error = ours();
            } else {
                error = ours();
                peer();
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
            std::printf("  %s pair %d: engine %.4f s, gforth %.4f s, ratio %.3f, load %.1f\n",
                        program.name, pair + 1, ourSeconds, peerSeconds, ourSeconds / peerSeconds, load);
        }
        state.counters["gforth_s"] = median(peerTimes);
        state.counters["engine_s"] = median(ourTimes);
        state.counters["time_ratio"] = median(ratios);
    }
}

} // namespace

// The synthetic loops.
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, stack, stackProgram, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, variable, variableProgram, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, recursion, recursionProgram, false)->Iterations(1)->Unit(benchmark::kSecond);
// Programs as users write them.
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, sieve, sieveProgram, true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, bubble_sort, bubbleSortProgram, true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, matrix_product, matrixProgram, true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, collatz_steps, collatzProgram, true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DoLoopAgainstGforth, random_numbers, randomProgram, true)->Iterations(1)->Unit(benchmark::kSecond);
