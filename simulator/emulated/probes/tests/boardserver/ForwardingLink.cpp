/*
 * Shares one link, made on first use, between callers, one whole exchange at a time.
 */
#include "ForwardingLink.h"

#include <mutex>

bool forwardingCall(const BoardMessage &request, BoardMessage &reply)
{
    static std::mutex linkMutex;
    static BoardLinkClient link;
    std::lock_guard<std::mutex> hold(linkMutex);
    return link.call(request, reply);
}
