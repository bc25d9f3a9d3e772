/*
 * Opens ports on the installed parallel-port host and keeps them under numbers the client sends
 * back. An Open request stores the port and answers its number; the other requests name that
 * number first, so the lookup comes before anything specific to them is read.
 */
#include "ParallelPortService.h"

#include "ParallelPortForwarding.h"
#include "ParallelPortHost.h"

#include <cerrno>
#include <string>

using namespace ParallelPortForwarding;

BoardMessage ParallelPortService::answer(BoardMessage &request)
{
    BoardMessage reply;
    const uint32_t kind = request.get();
    if (kind == Open) {
        const std::vector<uint8_t> path = request.getBlock();
        int error = 0;
        std::unique_ptr<ParallelPort> port = ParallelPortHost::current().open(std::string(path.begin(), path.end()), error);
        if (!port)
            return reply.put(uint32_t(error ? error : ENOENT));
        ports[nextHandle] = std::move(port);
        return reply.put(0).put(nextHandle++);
    }
    auto found = ports.find(request.get());
    if (found == ports.end())
        return reply.put(uint32_t(EBADF));
    ParallelPort &port = *found->second;
    if (kind == Close) {
        ports.erase(found);
        return reply.put(0);
    }
    // An operation that is not listed leaves both values as they are and answers EINVAL with a
    // zero byte.
    uint8_t value = 0;
    int error = EINVAL;
    switch (request.get()) {
    case Exclusive: error = port.exclusive(); break;
    case Claim: error = port.claim(); break;
    case Release: error = port.release(); break;
    case ReadData: error = port.readData(value); break;
    case ReadStatus: error = port.readStatus(value); break;
    case WriteData:
        // The first failing byte ends the writes and its errno is the answer; the bytes after it
        // never reach the port.
        for (uint8_t data : request.getBlock())
            if ((error = port.writeData(data)) != 0)
                break;
        break;
    default: break;
    }
    return reply.put(uint32_t(error)).put(value);
}
