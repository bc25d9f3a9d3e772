#include "BackgroundCall.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

BackgroundCall::~BackgroundCall()
{
    collect(true);
    if (event >= 0)
        ::close(event);
}

void BackgroundCall::start(std::function<void()> call)
{
    collect(true);
    if (event < 0)
        event = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    over = false;
    thread = std::thread([this, call = std::move(call)] {
        call();
        over = true;
        const uint64_t one = 1;
        if (event >= 0 && ::write(event, &one, sizeof one) < 0) {
            // The loop then finds the end at its next timed wake-up.
        }
    });
}

bool BackgroundCall::collect(bool wait)
{
    if (!thread.joinable())
        return true;
    if (!wait && !over)
        return false;
    thread.join();
    uint64_t count;
    if (event >= 0 && ::read(event, &count, sizeof count) < 0) {
        // Nothing was signalled (the write failed): nothing to clear either.
    }
    return true;
}
