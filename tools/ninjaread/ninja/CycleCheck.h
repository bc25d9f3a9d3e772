#pragma once
// Finds a dependency cycle below a target as a build would meet it, without touching the disk or
// the graph's own visit marks, and words a cycle as the scan reports it.
#include <map>
#include <string>
#include <vector>

namespace ninja {

struct Edge;
struct Node;

class CycleCheck {
public:
    // False, with the cycle in `err`, when a path below the target leads back into itself.
    bool verify(Node *target, std::string &err);

    // "dependency cycle: a -> b -> a" for a node whose edge is on the stack of nodes being visited;
    // the stack's entry for that edge becomes the node.
    static std::string describe(Node *node, std::vector<Node *> &stack);

private:
    bool visit(Node *node, std::vector<Node *> &stack, std::string &err);

    enum Mark { OnStack, Done };
    std::map<const Edge *, Mark> marks;
};

}  // namespace ninja
