#include "DescriptorWait.h"
#include "SystemServices.h"

#include <cerrno>
#include <climits>
#include <poll.h>

int waitForDescriptor(int fd, short events, int timeoutMs)
{
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    int remaining = timeoutMs;
    for (;;) {
        pollfd entry{fd, events, 0};
        const int result = poll(&entry, 1, remaining);
        if (result >= 0)
            return result > 0 ? 1 : 0;
        if (errno != EINTR)
            return -1;
        if (timeoutMs >= 0) {
            const uint64_t elapsed = QTx::monotonicTimeMilliseconds() - start;
            if (elapsed >= uint64_t(timeoutMs))
                return 0;
            remaining = timeoutMs - int(elapsed);
        }
    }
}

int secondsAsMilliseconds(int seconds)
{
    return seconds <= 0 ? 0 : seconds > INT_MAX / 1000 ? INT_MAX : seconds * 1000;
}
