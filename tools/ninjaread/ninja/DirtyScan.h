#pragma once
// Walks the graph from a target and decides what is out of date, loading discovered
// dependencies and dyndep files on the way and detecting dependency cycles.
#include <string>
#include <vector>

#include "DyndepFileLoader.h"
#include "ImplicitDepLoader.h"

namespace ninja {

class BuildGraph;
class DependencyLog;
class DiskInterface;
class NinjaBuildLog;
struct Edge;
struct Node;

class DirtyScan {
public:
    DirtyScan(BuildGraph &graph, NinjaBuildLog *buildLog, DependencyLog *depsLog, DiskInterface &disk)
        : buildLog(buildLog), disk(disk), depLoader(graph, depsLog, disk), dyndepLoader(graph, disk)
    {
    }

    // Every validation node met is appended to `validationNodes`.
    bool scanTarget(Node *node, std::vector<Node *> &validationNodes, std::string &err);
    bool scanNode(Node *node, std::vector<Node *> &stack, std::vector<Node *> &validationNodes, std::string &err);
    bool scanOutputs(Edge *edge, Node *mostRecentInput, bool *outputsDirty, std::string &err);
    // True when the output is dirty.
    bool scanOutput(Edge *edge, Node *mostRecentInput, const std::string &command, Node *output);
    bool checkCycle(Node *node, std::vector<Node *> &stack, std::string &err);
    bool loadDyndeps(Node *node, std::string &err);
    bool loadDyndeps(Node *node, DyndepTable &dyndepFile, std::string &err);

private:
    NinjaBuildLog *buildLog;
    DiskInterface &disk;
    ImplicitDepLoader depLoader;
    DyndepFileLoader dyndepLoader;
};

}  // namespace ninja
