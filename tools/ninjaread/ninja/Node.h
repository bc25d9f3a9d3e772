#pragma once
// One distinct path of the build graph, with the edge that produces it and the edges that read it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ninja {

class DiskInterface;
struct Edge;

struct Node {
    enum Existence { ExistenceUnknown = 0, ExistenceMissing = 1, ExistenceExists = 2 };

    Node(std::string path, uint64_t slashBits) : path(std::move(path)), slashBits(slashBits) {}

    // The modification time from the disk; false, with the disk's message, when it cannot tell.
    bool stat(const DiskInterface &disk, std::string &err);
    bool statOnce(const DiskInterface &disk, std::string &err);
    // A missing output of a phony edge takes the time of its newest input.
    void raisePhonyTime(int64_t time);
    void dump(const char *prefix) const;

    std::string path;
    uint64_t slashBits;
    int64_t mtime = -1;
    Existence existence = ExistenceUnknown;
    bool dirty = false;
    bool dyndepPending = false;
    Edge *inEdge = nullptr;
    std::vector<Edge *> outEdges;
    std::vector<Edge *> validationOutEdges;
    int id = -1;
};

}  // namespace ninja
