#pragma once
// Runs one call at a time on a thread of its own, for work that would hold up a loop which
// polls many children (starting a program waits until the child has replaced its image).
// The loop sleeps on `descriptor`, which turns readable once the call is over.
#include <atomic>
#include <functional>
#include <thread>

class BackgroundCall
{
public:
    BackgroundCall() = default;
    ~BackgroundCall();
    BackgroundCall(const BackgroundCall &) = delete;
    BackgroundCall &operator=(const BackgroundCall &) = delete;

    // Starts `call`; a call still running is waited for first.
    void start(std::function<void()> call);
    // True once no call is left running, collecting the one that ended; with wait, waits for it.
    bool collect(bool wait);
    bool pending() const { return thread.joinable(); }
    // Readable once the running call is over; -1 with no call running.
    int descriptor() const { return pending() ? event : -1; }

private:
    std::thread thread;
    std::atomic<bool> over{false};
    int event = -1;
};
