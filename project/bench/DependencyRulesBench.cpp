// Reads a dependency file of the size a C++ source with many headers gives (one rule, 800
// prerequisites over continuation lines, some with escaped spaces), as the build's up-to-date check does.
#include "DependencyRules.h"

#include <benchmark/benchmark.h>

namespace {

QString dependencyFile()
{
    QString text = QStringLiteral("build/obj/my\\ file.o: src/my\\ file.cpp");
    for (int i = 0; i < 800; ++i)
        text += QStringLiteral(" \\\n /usr/include/c++/12/bits/header_%1%2.h").arg(i).arg(i % 7 ? "" : "\\ copy");
    return text + QLatin1Char('\n');
}

void BM_ReadDependencyFile(benchmark::State &state)
{
    const QString text = dependencyFile();
    for (auto _ : state) {
        QStringList targets, prerequisites;
        for (const QString &rule : dependencyRules(text))
            parseDependencyRule(rule, targets, prerequisites);
        benchmark::DoNotOptimize(prerequisites);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_ReadDependencyFile);

} // namespace
