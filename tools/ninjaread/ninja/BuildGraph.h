#pragma once
// What a parsed manifest describes: one node per distinct path, one edge per build statement,
// the pools, the top-level scope with its rules, and the default targets.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BindingEnv.h"
#include "Edge.h"
#include "Node.h"
#include "Pool.h"
#include "Rule.h"
#include "TextPiece.h"

namespace ninja {

extern Pool defaultPool;
extern Pool consolePool;
extern const Rule phonyRule;

// MurmurHash2 of the path bytes.
struct PathHash {
    size_t operator()(const TextPiece &path) const;
};

class BuildGraph {
public:
    BuildGraph();
    ~BuildGraph();
    BuildGraph(const BuildGraph &) = delete;
    BuildGraph &operator=(const BuildGraph &) = delete;

    void addPool(std::unique_ptr<Pool> pool);
    Pool *lookupPool(const std::string &name) const;
    Edge *addEdge(const Rule *rule);
    Node *lookupNode(TextPiece path) const;
    Node *getNode(TextPiece path, uint64_t slashBits);
    Node *nearestNode(const std::string &path) const;
    void addInput(Edge *edge, TextPiece path, uint64_t slashBits);
    bool addOutput(Edge *edge, TextPiece path, uint64_t slashBits, std::string &err);
    void addValidation(Edge *edge, TextPiece path, uint64_t slashBits);
    bool addDefault(TextPiece path, std::string &err);
    std::vector<Node *> rootNodes(std::string &err) const;
    std::vector<Node *> defaultNodes(std::string &err) const;
    void reset();
    void dump() const;

    // Rules and scopes the parsers make live as long as the graph.
    const Rule *adoptRule(std::unique_ptr<Rule> rule);
    BindingEnv *newScope(BindingEnv *parent);

    std::unordered_map<TextPiece, Node *, PathHash> paths;
    std::map<std::string, Pool *> pools;
    std::vector<Edge *> edges;
    BindingEnv bindings;
    std::vector<Node *> defaults;

private:
    std::vector<std::unique_ptr<Pool>> ownedPools;
    std::vector<std::unique_ptr<Rule>> ownedRules;
    std::vector<std::unique_ptr<BindingEnv>> ownedScopes;
};

}  // namespace ninja
