/*
 * Reads a link into a ring on its own thread and hands the content out as one linear copy. The
 * mutex guards the ring, writePosition and wrapped, and run() holds it across each read, so
 * takeData() may wait for a read to end.
 */
#include "TraceThread2.h"

#include "HDataLink.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstring>

TraceThread2::TraceThread2(HDataLink *link, QMutex *mutex) : link(link), mutex(mutex), buffer(ringSize)
{
    setObjectName("FTD2xxTraceThread2");
}

TraceThread2::~TraceThread2() = default;

void TraceThread2::run()
{
    {
        QMutexLocker lock(mutex);
        wrapped = false;
        writePosition = 0;
    }
    while (running) {
        QMutexLocker lock(mutex);
        // Asks only for the room up to the ring's end, so one read never crosses it.
        const int n = link->read(buffer.data() + writePosition, int(ringSize - writePosition));
        if (n < 0) {
            running = false;
        } else if (n > 0) {
            writePosition += uint32_t(n);
            if (writePosition == ringSize) {
                wrapped = true;
                writePosition = 0;
            }
        }
    }
}

void TraceThread2::startCapture(Priority priority)
{
    running = true;
    start(priority);
}

uint8_t *TraceThread2::takeData(uint32_t *size)
{
    QMutexLocker lock(mutex);
    *size = wrapped ? ringSize : writePosition;
    if (*size == 0)
        return nullptr;
    uint8_t *data = new uint8_t[*size];
    if (wrapped) {
        // After a wrap the oldest byte sits at writePosition, so the tail is copied first and the
        // start of the ring after it.
        std::memcpy(data, buffer.data() + writePosition, ringSize - writePosition);
        std::memcpy(data + (ringSize - writePosition), buffer.data(), writePosition);
    } else {
        std::memcpy(data, buffer.data(), writePosition);
    }
    wrapped = false;
    writePosition = 0;
    return data;
}
