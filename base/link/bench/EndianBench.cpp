// How fast the byte-order readers are: the ELF and DWARF reader and the target-memory
// cache take every multi-byte value through them.
#include "Endian.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Builds 64 KiB of repeatable data. As 131 is odd, each run of 256 bytes holds every byte value
// once.
std::vector<unsigned char> sampleBytes()
{
    std::vector<unsigned char> bytes(64 * 1024);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    return bytes;
}

void fixedWidth(benchmark::State &state)
{
    const std::vector<unsigned char> bytes = sampleBytes();
    // The benchmark argument carries the byte order as a number.
    const auto order = static_cast<Endian::EndianType>(state.range(0));
    for (auto _ : state) {
        unsigned sum = 0;
        for (int offset = 0; offset + 4 <= int(bytes.size()); offset += 4)
            sum += Endian::unpackUINT32(bytes.data(), offset, order);
        // Without a use of the sum the compiler could drop the reads being measured; the sum
        // itself may wrap.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(fixedWidth)->Arg(Endian::LittleEndian)->Arg(Endian::BigEndian);

void anyWidth(benchmark::State &state)
{
    const std::vector<unsigned char> bytes = sampleBytes();
    const int width = int(state.range(0));
    for (auto _ : state) {
        unsigned long sum = 0;
        // A last partial field is left out: with width 3, 21845 fields cover 65535 of the 65536
        // bytes.
        for (int offset = 0; offset + width <= int(bytes.size()); offset += width)
            sum += Endian::unpackNumber(bytes.data(), offset, width, Endian::BigEndian);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
// Width 3 has no integer type of its own; width 8 fills the whole result.
BENCHMARK(anyWidth)->Arg(3)->Arg(8);

} // namespace
