// Costs of the paths that run per expression or per DWARF number: a parser made for one
// condition (as the XML preprocessor does), the shared parser, and LEB128 decoding.
#include "Leb128.h"
#include "SimpleExpressionParser.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

const QString condition = QStringLiteral("(0x20000000 + 0x8000) * 2 >= 0x40000000 && 'a' != 0");

void parserPerCondition(benchmark::State &state)
{
    for (auto _ : state) {
        SimpleExpressionParser parser;
        bool ok;
        benchmark::DoNotOptimize(evaluateExpressionToBool(&parser, condition, &ok));
    }
}
BENCHMARK(parserPerCondition);

void sharedParser(benchmark::State &state)
{
    for (auto _ : state) {
        bool ok;
        benchmark::DoNotOptimize(evaluateExpressionToBool(SimpleExpressionParser::instance(), condition, &ok));
    }
}
BENCHMARK(sharedParser);

void decodeUnsigned(benchmark::State &state)
{
    std::vector<unsigned char> bytes;
    for (uint64_t v = 1; v < (uint64_t(1) << 56); v = v * 5 + 3) {
        unsigned char out[10];
        bytes.insert(bytes.end(), out, out + encodeULEB128(v, out));
    }
    for (auto _ : state) {
        const unsigned char *cursor = bytes.data();
        const unsigned char *end = cursor + bytes.size();
        uint64_t sum = 0;
        while (cursor < end)
            sum += decodeULEB128(&cursor, int(end - cursor));
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(decodeUnsigned);

} // namespace

BENCHMARK_MAIN();
