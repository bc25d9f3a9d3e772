// The CPU-emulator program: "uc <emulator library> <mode> <regions> <granule>", driven over its
// standard input and output with the emulator byte protocol.
#include "EmulatorServer.h"
#include "UnicornLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

// Exit statuses tell the host what happened: 2 for a wrong argument count, 1 when the library,
// engine or memory cannot be set up, 3 when the session ends without command 0, and 0 otherwise.
int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: uc <emulator library> arm|thumb|mclass <start;size;...> <granule>\n");
        return 2;
    }
    UnicornLibrary library(argv[1]);
    if (!library.error.empty()) {
        std::fprintf(stderr, "error: %s\n", library.error.c_str());
        return 1;
    }
    const std::string mode = argv[2];
    // Both Thumb modes need the start-address bit, so this is true for "mclass" as well.
    const bool thumb = mode != "arm";
    const int ucMode = mode == "arm" ? UC_MODE_ARM : mode == "mclass" ? UC_MODE_THUMB | UC_MODE_MCLASS : UC_MODE_THUMB;
    uc_engine *engine = nullptr;
    if (library.open(UC_ARCH_ARM, uc_mode(ucMode), &engine) != UC_ERR_OK) {
        std::fprintf(stderr, "error: cannot create the emulator for mode %s\n", argv[2]);
        return 1;
    }
    const uint64_t granule = std::strtoull(argv[4], nullptr, 0);
    // Pairs of start and size; each region is mapped in whole granules.
    std::string regions = argv[3];
    // In "0x0;0x1000;0x20000000;0x800" the first pass finds `split` at 3 and `end` at 10, and the
    // next one starts at 11.
    for (size_t at = 0; at < regions.size();) {
        const size_t split = regions.find(';', at);
        const size_t end = split == std::string::npos ? std::string::npos : regions.find(';', split + 1);
        if (split == std::string::npos)
            break;
        const uint64_t start = std::strtoull(regions.substr(at, split - at).c_str(), nullptr, 0);
        // With no further ';', `end` is the largest `size_t`, so the length stays huge and
        // `substr` takes the rest of the string.
        uint64_t size = std::strtoull(regions.substr(split + 1, end - split - 1).c_str(), nullptr, 0);
        // Rounds up: 0x1800 with a granule of 0x1000 becomes 0x2000. A granule of 0 leaves the
        // size as given.
        if (granule)
            size = (size + granule - 1) / granule * granule;
        if (library.memMap(engine, start, size, UC_PROT_ALL) != UC_ERR_OK) {
            std::fprintf(stderr, "error: cannot map 0x%llx bytes at 0x%llx\n", (unsigned long long)size,
                         (unsigned long long)start);
            return 1;
        }
        at = end == std::string::npos ? regions.size() : end + 1;
    }
    EmulatorServer server(library, engine, thumb, STDIN_FILENO, STDOUT_FILENO);
    const bool ended = server.serve();
    // The engine is closed through the library's own entry point, so this comes before `library`
    // is destroyed and unloaded.
    library.close(engine);
    return ended ? 0 : 3;
}
