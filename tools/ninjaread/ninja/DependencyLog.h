#pragma once
// The Ninja-format deps log: a binary file of the dependencies compilers discovered, per output,
// with paths stored once and then named by small ids.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LogLoadResult.h"

namespace ninja {

class BuildGraph;
struct Node;

struct DepsRecord {
    DepsRecord(int64_t mtime, int nodeCount) : mtime(mtime), nodeCount(nodeCount), nodes(new Node *[nodeCount]) {}

    int64_t mtime;
    int nodeCount;
    std::unique_ptr<Node *[]> nodes;
};

class DependencyLog {
public:
    DependencyLog() = default;
    ~DependencyLog();
    DependencyLog(const DependencyLog &) = delete;
    DependencyLog &operator=(const DependencyLog &) = delete;

    LogLoadResult load(const std::string &path, BuildGraph &graph, std::string &err);
    bool openForWriting(const std::string &path, std::string &err);
    bool addDeps(Node *node, int64_t mtime, int nodeCount, Node *const *inputs);
    bool addDeps(Node *node, int64_t mtime, const std::vector<Node *> &inputs);
    bool addPathRecord(Node *node);
    void close();
    DepsRecord *depsOf(const Node *node) const;
    Node *firstDependent(const Node *node) const;
    bool recompact(const std::string &path, std::string &err);
    static bool hasLiveDepsRecord(const Node *node);
    bool replaceDeps(int outputId, std::unique_ptr<DepsRecord> record);

    const std::vector<Node *> &nodeList() const { return nodes; }
    const std::vector<std::unique_ptr<DepsRecord>> &records() const { return deps; }

    static constexpr uint32_t maxRecordSize = (1 << 19) - 1;
    static constexpr int currentVersion = 4;

private:
    bool openWhenNeeded();

    bool recompactionDue = false;
    FILE *file = nullptr;
    std::string filePath;
    std::vector<Node *> nodes;
    std::vector<std::unique_ptr<DepsRecord>> deps;
};

}  // namespace ninja
