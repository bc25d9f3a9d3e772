/*
 * Holds edges back until their pool has room: queued edges wait in `delayed`, and taking one
 * counts it in `currentUse` until its finish is noted.
 */
#include "Pool.h"

#include <cstdio>

namespace ninja {

void Pool::queueEdge(Edge *edge)
{
    // The set sorts by priority and id, so neither may change while an edge waits here.
    delayed.insert(edge);
}

void Pool::noteEdgeStarted(Edge *)
{
    if (depth != 0)
        ++currentUse;
}

void Pool::noteEdgeFinished(Edge *)
{
    if (depth != 0)
        --currentUse;
}

void Pool::takeReadyEdges(EdgePriorityQueue &ready)
{
    auto it = delayed.begin();
    while (it != delayed.end() && currentUse < depth) {
        Edge *edge = *it;
        ready.push(edge);
        noteEdgeStarted(edge);
        it = delayed.erase(it);
    }
}

void Pool::dump() const
{
    std::printf("%s (%d/%d) ->\n", name.c_str(), currentUse, depth);
    for (const Edge *edge : delayed) {
        std::printf("\t");
        edge->dump("");
    }
}

}  // namespace ninja
