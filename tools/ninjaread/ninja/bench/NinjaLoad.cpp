// Loads a manifest the way the importer does and prints the load time and the process's peak
// memory, for the comparison with ninja's own load (ninja_load_vs_ninja.py). Errors are printed
// as ninja prints them, so the same script can compare messages.
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "BuildGraph.h"
#include "ManifestParser.h"
#include "Metrics.h"
#include "RealDiskInterface.h"

using namespace ninja;

int main(int argc, char **argv)
{
    int argument = 1;
    if (argc > 2 && std::strcmp(argv[1], "-C") == 0) {
        if (chdir(argv[2]) != 0) {
            std::perror(argv[2]);
            return 1;
        }
        argument = 3;
    }
    const std::string manifest = argument < argc ? argv[argument] : "build.ninja";
    BuildGraph graph;
    RealDiskInterface disk;
    ManifestParser parser(graph, disk, 0);
    std::string err;
    const int64_t start = steadyNanoseconds();
    if (!parser.load(manifest, err)) {
        std::fprintf(stderr, "ninja: error: %s\n", err.c_str());
        return 1;
    }
    const int64_t elapsed = steadyNanoseconds() - start;
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("load_ms=%.3f peak_kb=%ld edges=%zu nodes=%zu\n", double(elapsed) / 1e6, usage.ru_maxrss,
                graph.edges.size(), graph.paths.size());
    return 0;
}
