#pragma once
// One fuzzing step shared by the libFuzzer harness and the randomised test: the bytes are read
// as a manifest (which may include itself as "sub.ninja"), as a dyndep file and as a depfile,
// and every command of the graph is evaluated. Only crashes, hangs and runaway memory count.
#include <stdexcept>
#include <string>

#include "BuildGraph.h"
#include "DependencyFileParser.h"
#include "Diagnostics.h"
#include "DyndepParser.h"
#include "MemoryFileReader.h"

namespace ninja {

struct FatalStop : std::runtime_error {
    FatalStop() : std::runtime_error("fatal") {}
};

inline void throwOnFatal()
{
    throw FatalStop();
}

inline void readAllWays(const std::string &bytes)
{
    setFatalHook(throwOnFatal);
    try {
        BuildGraph graph;
        MemoryFileReader reader;
        reader.files["sub.ninja"] = bytes;
        std::string err;
        if (parseManifest(graph, reader, bytes, err)) {
            for (const Edge *edge : graph.edges)
                edge->evaluateCommand(true);
        }
        DyndepTable table;
        DyndepParser dyndeps(graph, reader, table);
        dyndeps.parse("dd", bytes, err);
        std::string content = bytes;
        DependencyFileParser depfile;
        depfile.parse(content, err);
    } catch (const FatalStop &) {
    }
}

}  // namespace ninja
