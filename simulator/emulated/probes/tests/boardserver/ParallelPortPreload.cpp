// The test library a program under test is started with in LD_PRELOAD to reach the board
// server's emulated parallel port (by the port in QUENMARK_TEST_BOARD_PORT) in place of ppdev:
// open, ioctl and close of a "/dev/parport" device go over the link; every other file goes on to
// the C library. Data writes wait and go in one request with the next call that answers more than
// success, as they leave the cable's lines set and answer nothing else.
#include "BoardLink.h"
#include "ParallelPortForwarding.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/ioctl.h>
#include <linux/ppdev.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

using namespace ParallelPortForwarding;

namespace {

struct ForwardedPort
{
    uint32_t handle;
    std::vector<uint8_t> pendingWrites;
};

// Recursive: the link closes its socket through close() when the server has gone.
std::recursive_mutex portsMutex;
std::map<int, ForwardedPort> &ports()
{
    static std::map<int, ForwardedPort> open;
    return open;
}

BoardLinkClient &link()
{
    static BoardLinkClient client;
    return client;
}

template <typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The errno value of the request, EIO without a server.
int call(const BoardMessage &request, BoardMessage &reply)
{
    return link().call(request, reply) ? int(reply.get()) : EIO;
}

int flush(ForwardedPort &port)
{
    if (port.pendingWrites.empty())
        return 0;
    BoardMessage request, reply;
    request.put(Operate).put(port.handle).put(WriteData).putBytes(port.pendingWrites.data(), uint32_t(port.pendingWrites.size()));
    port.pendingWrites.clear();
    return call(request, reply);
}

int operate(ForwardedPort &port, Operation operation, uint8_t *value)
{
    int error = flush(port);
    if (error == 0) {
        BoardMessage reply;
        error = call(BoardMessage().put(Operate).put(port.handle).put(operation), reply);
        if (value)
            *value = uint8_t(reply.get());
    }
    return error;
}

int failWith(int error)
{
    errno = error;
    return -1;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    static auto realOpen = next<int (*)(const char *, int, ...)>("open");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = mode_t(va_arg(arguments, unsigned));
        va_end(arguments);
    }
    if (std::strncmp(path, "/dev/parport", 12) != 0)
        return realOpen(path, flags, mode);
    std::lock_guard<std::recursive_mutex> hold(portsMutex);
    BoardMessage reply;
    const int error = call(BoardMessage().put(Open).putBytes(path, uint32_t(std::strlen(path))), reply);
    if (error)
        return failWith(error);
    // A descriptor of its own keeps the number from being given to another file.
    const int descriptor = realOpen("/dev/null", O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0)
        ports()[descriptor] = ForwardedPort{reply.get(), {}};
    return descriptor;
}

int ioctl(int descriptor, unsigned long request, ...)
{
    static auto realIoctl = next<int (*)(int, unsigned long, void *)>("ioctl");
    va_list arguments;
    va_start(arguments, request);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    std::lock_guard<std::recursive_mutex> hold(portsMutex);
    auto found = ports().find(descriptor);
    if (found == ports().end())
        return realIoctl(descriptor, request, argument);
    ForwardedPort &port = found->second;
    uint8_t *byte = static_cast<uint8_t *>(argument);
    int error = EINVAL;
    switch (request) {
    case PPWDATA:
        port.pendingWrites.push_back(*byte);
        return 0;
    case PPEXCL: error = operate(port, Exclusive, nullptr); break;
    case PPCLAIM: error = operate(port, Claim, nullptr); break;
    case PPRELEASE: error = operate(port, Release, nullptr); break;
    case PPRDATA: error = operate(port, ReadData, byte); break;
    case PPRSTATUS: error = operate(port, ReadStatus, byte); break;
    default: break;
    }
    return error ? failWith(error) : 0;
}

int close(int descriptor)
{
    static auto realClose = next<int (*)(int)>("close");
    {
        std::lock_guard<std::recursive_mutex> hold(portsMutex);
        auto found = ports().find(descriptor);
        if (found != ports().end()) {
            flush(found->second);
            BoardMessage reply;
            call(BoardMessage().put(Close).put(found->second.handle), reply);
            ports().erase(found);
        }
    }
    return realClose(descriptor);
}

}
