#pragma once
// The variable scope of one build statement: "in", "in_newline" and "out" from its nodes, every
// other name through the statement's bindings, its rule and the enclosing scope.
#include <string>
#include <utility>
#include <vector>

#include "Env.h"

namespace ninja {

struct Edge;
struct Node;

class EdgeEnv : public Env {
public:
    enum EscapeKind { QuotePaths = 0, PlainPaths = 1 };

    EdgeEnv(const Edge &edge, EscapeKind escapeKind) : edge(edge), escapeKind(escapeKind) {}

    // Ends the program on a cycle among rule variables.
    std::string lookupVariable(const std::string &name) override;

private:
    std::string makePathList(Node *const *begin, size_t count, char separator) const;

    std::vector<std::string> lookups;
    const Edge &edge;
    EscapeKind escapeKind;
    bool recursive = false;
    // Rule variables already expanded in this look-up: a rule whose bindings name each other many
    // times over would otherwise take exponential time.
    std::vector<std::pair<std::string, std::string>> expanded;
};

}  // namespace ninja
