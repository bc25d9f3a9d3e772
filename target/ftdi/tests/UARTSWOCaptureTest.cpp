// The serial SWO capture: a start whose TPIU set-up fails, the ring's order after it wrapped,
// takes with nothing new, and stops that always join the thread. The set-up over a session and
// the bytes of a pseudo-terminal are the FTD2xx session's.
#include "FTD2xxAdapterModels.h"
#include "HDataLink.h"
#include "HException.h"
#include "TargetTestDoubles.h"
#include "TraceThread2.h"
#include "UARTSWOCapture.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// A link that hands out a fixed stream in reads of at most chunk bytes, then fails.
struct StreamLink : HDataLink {
    std::vector<uint8_t> bytes;
    size_t at = 0, chunk = 65536;
    int read(unsigned char *buffer, int count) override
    {
        if (at == bytes.size())
            return -1;
        const size_t n = std::min({size_t(count), chunk, bytes.size() - at});
        std::copy(bytes.begin() + long(at), bytes.begin() + long(at + n), buffer);
        at += n;
        return int(n);
    }
    int write(const unsigned char *, int count) override { return count; }
};

std::vector<uint8_t> take(TraceThread2 &thread)
{
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> data(thread.takeData(&size));
    return std::vector<uint8_t>(data.get(), data.get() + size);
}

TEST(TraceThread2Test, KeepsTheLastRingfulInArrivalOrder)
{
    for (size_t extra : {size_t(0), size_t(1000)}) {
        StreamLink link;
        link.bytes.resize(TraceThread2::ringSize + extra);
        for (size_t i = 0; i < link.bytes.size(); ++i)
            link.bytes[i] = uint8_t(i * 7 + i / 251);
        QMutex mutex;
        TraceThread2 thread(&link, &mutex);
        EXPECT_TRUE(take(thread).empty());
        thread.startCapture(QThread::InheritPriority);
        ASSERT_TRUE(thread.wait(10000)) << "a failed read ends the loop";
        const std::vector<uint8_t> got = take(thread);
        ASSERT_EQ(got.size(), TraceThread2::ringSize);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), link.bytes.begin() + long(extra))) << extra;
        EXPECT_TRUE(take(thread).empty()) << "nothing new";
    }
}

TEST(UARTSWOCaptureTest, AStartThatCannotSetUpTheTpiuFailsAndCapturesNothing)
{
    int master = -1, slave = -1;
    char name[256];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    {
        // The TPIU is written through the owning target, which has no debug session here.
        RecordingHelper helper;
        GenericFT2232TargetInterface target(&helper, false);
        UARTSWOCapture capture(name, &target);
        capture.stop();  // before any start: returns at once
        EXPECT_THROW(capture.startSWO(72000000, 2250000), HException);
        const char text[] = "ITM bytes";
        ASSERT_EQ(::write(master, text, sizeof text), ssize_t(sizeof text));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        uint32_t size = 1;
        EXPECT_EQ(std::unique_ptr<uint8_t[]>(capture.takeData(&size)), nullptr) << "the thread was not started";
        EXPECT_EQ(size, 0u);
    }
    ::close(master);
    ::close(slave);
}

} // namespace
