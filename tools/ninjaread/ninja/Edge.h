#pragma once
// One build statement: its rule, pool, inputs (explicit, implicit, order-only), outputs
// (explicit, implicit) and scope, with the operations that evaluate its bindings.
#include <cstdint>
#include <string>
#include <vector>

namespace ninja {

class BindingEnv;
class Pool;
class Rule;
struct Node;

struct Edge {
    enum VisitMark { NotVisited = 0, OnStack = 1, Visited = 2 };

    std::string binding(const std::string &name) const;
    bool bindingBool(const std::string &name) const;
    std::string unescapedDepfile() const;
    std::string unescapedDyndep() const;
    std::string unescapedRspfile() const;
    // What the build log hashes: the command, with the response file's content when asked.
    std::string evaluateCommand(bool includeRspFile) const;

    bool isPhony() const;
    bool usesConsole() const;
    bool isPhonySelfLoopCandidate() const;
    bool allInputsReady() const;
    void collectInputs(bool shellQuote, std::vector<std::string> &list) const;
    void dump(const char *prefix) const;

    size_t explicitInputCount() const { return inputs.size() - size_t(implicitDeps) - size_t(orderOnlyDeps); }
    size_t explicitOutputCount() const { return outputs.size() - size_t(implicitOuts); }

    const Rule *rule = nullptr;
    Pool *pool = nullptr;
    std::vector<Node *> inputs;
    std::vector<Node *> outputs;
    std::vector<Node *> validations;
    Node *dyndep = nullptr;
    BindingEnv *scope = nullptr;
    VisitMark visitMark = NotVisited;
    uint64_t id = 0;
    int64_t priority = -1;
    bool outputsReady = false;
    bool depsLoaded = false;
    bool depsMissing = false;
    int implicitDeps = 0;
    int orderOnlyDeps = 0;
    int implicitOuts = 0;
};

}  // namespace ninja
