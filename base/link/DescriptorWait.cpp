#include "DescriptorWait.h"
#include "MonotonicClock.h"

#include <cerrno>
#include <poll.h>

int waitForDescriptor(int fd, short events, int timeoutMs)
{
    const unsigned start = monotonicMilliseconds();
    int remaining = timeoutMs;
    for (;;) {
        pollfd entry{fd, events, 0};
        const int result = poll(&entry, 1, remaining);
        if (result >= 0)
            return result > 0 ? 1 : 0;
        if (errno != EINTR)
            return -1;
        if (timeoutMs >= 0) {
            const unsigned elapsed = monotonicMilliseconds() - start;
            if (elapsed >= unsigned(timeoutMs))
                return 0;
            remaining = timeoutMs - int(elapsed);
        }
    }
}
