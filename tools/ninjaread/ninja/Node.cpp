#include "Node.h"

#include <cinttypes>
#include <cstdio>

#include "DiskInterface.h"
#include "Edge.h"

namespace ninja {

bool Node::stat(const DiskInterface &disk, std::string &err)
{
    mtime = disk.stat(path, err);
    if (mtime == -1)
        return false;
    existence = mtime ? ExistenceExists : ExistenceMissing;
    return true;
}

bool Node::statOnce(const DiskInterface &disk, std::string &err)
{
    return existence != ExistenceUnknown || stat(disk, err);
}

void Node::raisePhonyTime(int64_t time)
{
    if (existence != ExistenceExists && time > mtime)
        mtime = time;
}

void Node::dump(const char *prefix) const
{
    std::printf("%s <%s 0x%p> mtime: %" PRId64 "%s, (:%s), ", prefix, path.c_str(), static_cast<const void *>(this),
                mtime, existence == ExistenceExists ? "" : " (:missing)", dirty ? " dirty" : " clean");
    if (inEdge)
        inEdge->dump("in-edge: ");
    else
        std::printf("no in-edge\n");
    std::printf(" out edges:\n");
    for (const Edge *edge : outEdges)
        edge->dump(" +- ");
    if (!validationOutEdges.empty()) {
        std::printf(" validation out edges:\n");
        for (const Edge *edge : validationOutEdges)
            edge->dump(" +- ");
    }
}

}  // namespace ninja
