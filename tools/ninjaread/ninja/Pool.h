#pragma once
// A named limit on how many edges run at once, with the edges waiting for room.
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "Edge.h"

namespace ninja {

// Larger priority first, then the older edge.
struct EdgePriorityLess {
    bool operator()(const Edge *a, const Edge *b) const
    {
        return a->priority != b->priority ? a->priority < b->priority : a->id > b->id;
    }
};
struct DelayedEdgeOrder {
    bool operator()(const Edge *a, const Edge *b) const
    {
        return a->priority != b->priority ? a->priority > b->priority : a->id < b->id;
    }
};
using EdgePriorityQueue = std::priority_queue<Edge *, std::vector<Edge *>, EdgePriorityLess>;

class Pool {
public:
    Pool(const std::string &name, int depth) : name(name), depth(depth) {}

    void queueEdge(Edge *edge);
    void noteEdgeStarted(Edge *edge);
    void noteEdgeFinished(Edge *edge);
    void takeReadyEdges(EdgePriorityQueue &ready);
    void dump() const;

    std::string name;
    int currentUse = 0;
    int depth;  // 0: no limit
    std::set<Edge *, DelayedEdgeOrder> delayed;
};

}  // namespace ninja
