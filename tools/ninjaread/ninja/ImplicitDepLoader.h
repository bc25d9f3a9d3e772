#pragma once
// Adds what a compiler discovered in an earlier build to an edge's implicit inputs, from the
// edge's depfile or from the deps log.
#include <string>
#include <vector>

#include "TextPiece.h"

namespace ninja {

class BuildGraph;
class DependencyLog;
class DiskInterface;
struct Edge;
struct Node;

class ImplicitDepLoader {
public:
    ImplicitDepLoader(BuildGraph &graph, DependencyLog *depsLog, DiskInterface &disk)
        : graph(graph), disk(disk), depsLog(depsLog)
    {
    }
    virtual ~ImplicitDepLoader() = default;

    // False with an empty `err` when the dependencies are missing or stale (the edge is then
    // dirty); false with a message on a real error.
    bool loadDeps(Edge *edge, std::string &err);
    bool loadDepFile(Edge *edge, const std::string &path, std::string &err);
    bool loadDepsFromLog(Edge *edge, std::string &err);
    virtual bool addDepfileInputs(Edge *edge, std::vector<TextPiece> &inputs, std::string &err);
    // Empty slots at the end of the implicit inputs; the position of the first.
    std::vector<Node *>::iterator reserveImplicitInputs(Edge *edge, int count);

private:
    BuildGraph &graph;
    DiskInterface &disk;
    DependencyLog *depsLog;
};

}  // namespace ninja
