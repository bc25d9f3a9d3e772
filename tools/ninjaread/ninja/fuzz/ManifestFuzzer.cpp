// libFuzzer entry: build with fuzz/CMakeLists.txt (clang), run with the corpus in
// tests/data/fuzz-corpus.
#include <cstddef>
#include <cstdint>

#include "ManifestFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ninja::readAllWays(std::string(reinterpret_cast<const char *>(data), size));
    return 0;
}
