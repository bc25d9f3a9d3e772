#pragma once
// Loads the dyndep file of a node and applies its records to the edges that name it.
#include <string>

#include "DyndepParser.h"

namespace ninja {

class BuildGraph;
class DiskInterface;

class DyndepFileLoader {
public:
    DyndepFileLoader(BuildGraph &graph, DiskInterface &disk) : graph(graph), disk(disk) {}

    bool loadDyndeps(Node *node, std::string &err);
    // The caller's table keeps the records afterwards.
    bool loadDyndeps(Node *node, DyndepTable &table, std::string &err);

private:
    bool loadDyndepFile(Node *node, DyndepTable &table, std::string &err);
    bool updateEdge(Edge *edge, const DyndepRecord &record, std::string &err);

    BuildGraph &graph;
    DiskInterface &disk;
};

}  // namespace ninja
