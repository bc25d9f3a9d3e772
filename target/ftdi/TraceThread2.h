#pragma once
// The thread that copies the bytes of a serial SWO port into a 4 MiB ring until stopped; the
// debug interface takes them out in arrival order from time to time.
#include <QThread>

#include <atomic>
#include <cstdint>
#include <vector>

class HDataLink;
class QMutex;

class TraceThread2 : public QThread
{
public:
    static constexpr uint32_t ringSize = 0x400000;

    TraceThread2(HDataLink *link, QMutex *mutex);
    ~TraceThread2() override;

    // The bytes received since the last take, oldest first (at most the ring's last 4 MiB);
    // null with size 0 when none arrived. The caller frees the array with delete[].
    uint8_t *takeData(uint32_t *size);
    // Starts the read loop on a fresh ring; marked running before the thread starts, so that
    // a finish right after it cannot be lost.
    void startCapture(Priority priority);
    // Ends the read loop within one read time-out of the link.
    void finish() { running = false; }

protected:
    void run() override;

private:
    HDataLink *link;
    QMutex *mutex;
    std::atomic<bool> running{false};
    bool wrapped = false;
    uint32_t writePosition = 0;
    std::vector<uint8_t> buffer;
};
