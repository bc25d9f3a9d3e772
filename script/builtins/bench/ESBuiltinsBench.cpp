// Times the built-in members that scripts lean on: sorting, joining, number texts, text search
// and replacement, and Math.
#include "script/ESCompletion.h"
#include "script/ESContext.h"
#include "script/builtins/ESStandardEngine.h"

#include <benchmark/benchmark.h>

namespace {

// Evaluates setUp once in a new context, outside the timed loop, then evaluates the snippet's
// source text in each iteration. Variables made by setUp stay in the context, so a snippet that
// changes them would alter the work of later iterations.
void runSnippet(benchmark::State &state, const char *setUp, const char *snippet)
{
    ESStandardEngine::install();
    ESContext *context = ESContext::setUpGlobalObject(nullptr, nullptr);
    ESCompletion completion;
    context->evaluate(&completion, QString(), QString::fromLatin1(setUp));
    const QString source = QString::fromLatin1(snippet);
    for (auto _ : state) {
        context->evaluate(&completion, QString(), source);
        if (completion.status != ESCompletion::Normal)
            state.SkipWithError("the snippet threw");
    }
    delete context;
}

// 10007 is prime and larger than the element count, so the 10000 values are all different and out
// of order: 0, 7919, 5831 and so on.
const char *const numbers = "var a = []; for (var i = 0; i < 10000; i++) a[i] = (i * 7919) % 10007;";

void sortWithComparison(benchmark::State &state)
{
    // slice(0) sorts a copy; sorting a itself would leave later iterations with sorted input.
    runSnippet(state, numbers, "a.slice(0).sort(function (x, y) { return x - y; }).length");
}

void sortAsText(benchmark::State &state)
{
    runSnippet(state, numbers, "a.slice(0).sort().length");
}

void joinElements(benchmark::State &state)
{
    runSnippet(state, numbers, "a.join(',').length");
}

void fractionTexts(benchmark::State &state)
{
    // Dividing by 7 gives mostly endless fractions, with a whole number at each seventh step.
    runSnippet(state, "", "var s = ''; for (var i = 1; i < 10000; i++) s = '' + (i / 7); s");
}

void searchAndReplace(benchmark::State &state)
{
    // The text has 2000 * 17 = 34000 characters, and its 6000 spaces split it into 6001 parts.
    runSnippet(state, "var text = ''; for (var i = 0; i < 2000; i++) text += 'alpha beta gamma ';",
               "text.replace('beta', 'delta').indexOf('gamma', 5000) + text.split(' ').length");
}

void mathCalls(benchmark::State &state)
{
    runSnippet(state, "", "var t = 0; for (var i = 0; i < 10000; i++) t += Math.floor(Math.sqrt(i)) + Math.max(i, 3); t");
}

} // namespace

BENCHMARK(sortWithComparison)->Unit(benchmark::kMillisecond);
BENCHMARK(sortAsText)->Unit(benchmark::kMillisecond);
BENCHMARK(joinElements)->Unit(benchmark::kMillisecond);
BENCHMARK(fractionTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(searchAndReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(mathCalls)->Unit(benchmark::kMillisecond);
