/*
 * Tests the serial link against pseudo-terminals, which behave as terminals without any hardware.
 * In PtyPair tests a link opens the slave by name while the test uses the master, so both
 * directions and the applied termios settings can be checked. Input reaches the slave with a
 * delay, so tests that make a single read attempt or drop input wait for it first. Smaller tests
 * cover error texts, the settings table and link ownership.
 */
#include "HException.h"
#include "HSerialLink.h"
#include "HTransport.h"
#include "SystemServices.h"
#include "SerialAttributes.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// A pseudo-terminal pair: the link opens the slave by name, the test plays the far end
// on the master.
class PtyPair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char name[256];
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0) << strerror(errno);
        slaveName = name;
    }
    void TearDown() override
    {
        ::close(master);
        ::close(slave);
    }
    termios slaveAttributes() const
    {
        // The settings belong to the terminal and not to one descriptor, so the fixture's own
        // slave shows what the link applied.
        termios attributes;
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_EQ(tcgetattr(slave, &attributes), 0);
        return attributes;
    }
    void sendFromFarEnd(const char *text) const
    {
        ASSERT_EQ(::write(master, text, strlen(text)), ssize_t(strlen(text)));
    }

    // Bytes written on the master reach the slave through the kernel a little later.
    void waitUntilArrived() const
    {
        pollfd entry{slave, POLLIN, 0};
        ASSERT_EQ(poll(&entry, 1, 5000), 1);
    }

    int master = -1;
    int slave = -1;
    std::string slaveName;
};

std::string openError(const char *device)
{
    try {
        // A constructor that throws leaves no object behind, so its message is the only result; an
        // empty string means that the device opened.
        HSerialLink link(device, 9600, 8, 0, 0, 0);
    } catch (const HException &e) {
        return e.message;
    }
    return "";
}

// The link's message for a failed platform call: the call, the error's text and number.
std::string platformError(const char *call, int error)
{
    // For a missing device on Linux this gives: open error No such file or directory(2).
    return std::string(call) + " error " + strerror(error) + "(" + std::to_string(error) + ")";
}

} // namespace

TEST(HSerialLink, MissingDeviceNamesTheError)
{
    EXPECT_EQ(openError("/nonexistent/tty"), platformError("open", ENOENT));
}

TEST(SerialAttributes, LineSettingsByCode)
{
    struct Case
    {
        int dataBits, parity, twoStopBits, flowControl;
        tcflag_t size, parityFlags, stopFlag, hardwareFlow, softwareFlow;
    };
    // Parity 1 is even, 2 odd, 0 and 3 none; flow control 1 is XON/XOFF, 2 is RTS/CTS, 0 and 3
    // none. Nine data bits fall back to CS8.
    const Case cases[] = {
        {8, 0, 0, 0, CS8, 0, 0, 0, 0},
        {9, 3, 0, 3, CS8, 0, 0, 0, 0},
        {7, 1, 1, 2, CS7, PARENB, CSTOPB, CRTSCTS, 0},
        {5, 2, 0, 1, CS5, PARENB | PARODD, 0, 0, IXON | IXOFF | IXANY},
        {6, 0, 0, 0, CS6, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataBits << " bits, parity " << c.parity);
        termios attributes;
        // All bits start set, so a flag that should be off shows up unless it is actively cleared.
        memset(&attributes, 0xFF, sizeof attributes);
        makeSerialAttributes(attributes, 115200, c.dataBits, c.parity, c.twoStopBits,
                             c.flowControl);
        EXPECT_EQ(attributes.c_cflag & CSIZE, c.size);
        // Without parity enabled the odd flag means nothing.
        const tcflag_t parityFlags =
            attributes.c_cflag & PARENB ? attributes.c_cflag & (PARENB | PARODD) : 0;
        EXPECT_EQ(parityFlags, c.parityFlags);
        EXPECT_EQ(attributes.c_cflag & CSTOPB, c.stopFlag);
        EXPECT_EQ(attributes.c_cflag & CRTSCTS, c.hardwareFlow);
        // IXANY is left out of the mask and checked below for software flow alone, so it may stay
        // set otherwise. INPCK must be off in all rows.
        EXPECT_EQ(attributes.c_iflag & (IXON | IXOFF | INPCK), c.softwareFlow & ~IXANY);
        if (c.softwareFlow) {
            EXPECT_TRUE(attributes.c_iflag & IXANY);
        }
        EXPECT_EQ(attributes.c_cflag & (CREAD | CLOCAL | HUPCL), tcflag_t(CREAD | CLOCAL));
        EXPECT_EQ(attributes.c_lflag & (ICANON | ECHO), 0u);
        // With both at 0 the system's read returns at once with whatever is there, so waiting for
        // more is up to the code that calls it.
        EXPECT_EQ(attributes.c_cc[VMIN], 0);
        EXPECT_EQ(attributes.c_cc[VTIME], 0);
        EXPECT_EQ(cfgetospeed(&attributes), speed_t(B115200));
        EXPECT_EQ(cfgetispeed(&attributes), speed_t(B115200));
    }
}

TEST(HSerialLink, DeviceThatIsNoTerminalIsClosedAgain)
{
    const auto openDescriptors = [] {
        // The descriptor opened for listing the directory is counted in both calls, so the
        // comparison still holds.
        return QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    };
    const int before = openDescriptors();
    // /dev/null opens but is no terminal, so tcgetattr fails after the open. The destructor does
    // not run for a constructor that throws, so the descriptor has to be closed before the
    // exception leaves it.
    EXPECT_EQ(openError("/dev/null"), platformError("tcgetattr", ENOTTY));
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(PtyPair, OpeningAppliesTheSettings)
{
    HSerialLink link(slaveName.c_str(), 57600, 8, 0, 1, 2);
    const termios attributes = slaveAttributes();
    EXPECT_EQ(cfgetospeed(&attributes), speed_t(B57600));
    EXPECT_EQ(attributes.c_cflag & (CSTOPB | CRTSCTS), tcflag_t(CSTOPB | CRTSCTS));
    EXPECT_EQ(attributes.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(link.primaryTimeout, 1000u);
    EXPECT_EQ(link.secondaryTimeout, 1000u);
}

TEST_F(PtyPair, RateOutsideTheTableKeepsThePreviousSpeed)
{
    HSerialLink link(slaveName.c_str(), 9600, 8, 0, 0, 0);
    // A rate without an entry is ignored without an exception, and a later rate from the table
    // still applies in both directions.
    EXPECT_NO_THROW(link.setBaudRate(250000));
    termios attributes = slaveAttributes();
    EXPECT_EQ(cfgetospeed(&attributes), speed_t(B9600));
    link.setBaudRate(460800);
    attributes = slaveAttributes();
    EXPECT_EQ(cfgetispeed(&attributes), speed_t(B460800));
    EXPECT_EQ(cfgetospeed(&attributes), speed_t(B460800));
}

TEST_F(PtyPair, ShortReadReturnsWhatArrivedAfterTheTimeout)
{
    HSerialLink link(slaveName.c_str(), 9600, 8, 0, 0, 0);
    link.setTimeout(300);
    sendFromFarEnd("abc");
    unsigned char buffer[10] = {};
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    EXPECT_EQ(link.read(buffer, 10), 3);
    EXPECT_GE(QTx::monotonicTimeMilliseconds() - start, 300u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer)), "abc");
}

TEST_F(PtyPair, ReadCompletesAsSoonAsAllBytesArrive)
{
    HSerialLink link(slaveName.c_str(), 9600, 8, 0, 0, 0);
    // The long timeout means that the read ends by reaching its count; the two parts sent 20 ms
    // apart have to be joined into one result.
    link.setTimeout(60000);
    std::thread farEnd([this] {
        sendFromFarEnd("he");
        QThread::msleep(20);
        sendFromFarEnd("llo");
    });
    unsigned char buffer[5];
    EXPECT_EQ(link.read(buffer, 5), 5);
    farEnd.join();
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer), 5), "hello");
}

TEST_F(PtyPair, ZeroTimeoutMakesOneAttempt)
{
    HSerialLink link(slaveName.c_str(), 9600, 8, 0, 0, 0);
    link.setTimeouts(0, 100);
    unsigned char buffer[4];
    EXPECT_EQ(link.read(buffer, 4), 0);
    EXPECT_EQ(link.read(buffer, 0), 0);
    sendFromFarEnd("x");
    // With a timeout of 0 the read would miss a byte still on its way.
    waitUntilArrived();
    EXPECT_EQ(link.read(buffer, 4), 1);
    EXPECT_EQ(link.primaryTimeout, 0u);
    EXPECT_EQ(link.secondaryTimeout, 100u);
}

TEST_F(PtyPair, WriteReachesTheFarEnd)
{
    HSerialLink link(slaveName.c_str(), 9600, 8, 0, 0, 0);
    // A zero, a newline, 0xFF and XOFF (0x13) must pass unchanged; a terminal in its usual mode
    // could turn the newline into two bytes.
    const unsigned char bytes[] = {0x00, 0x0A, 0xFF, 0x13};
    EXPECT_EQ(link.write(bytes, 4), 4);
    EXPECT_EQ(link.drainOutput(), 0);
    unsigned char received[4];
    int got = 0;
    while (got < 4) {
        const ssize_t n = ::read(master, received + got, size_t(4 - got));
        ASSERT_GT(n, 0);
        got += int(n);
    }
    EXPECT_EQ(memcmp(received, bytes, 4), 0);
}

TEST_F(PtyPair, DiscardInputCountsAndDropsPendingBytes)
{
    HSerialLink link(slaveName.c_str(), 9600, 8, 0, 0, 0);
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    EXPECT_EQ(link.discardInput(), 0);
    // Discarding goes on for at least 250 ms even when nothing is pending, so callers pay that
    // delay.
    EXPECT_GE(QTx::monotonicTimeMilliseconds() - start, 250u);

    sendFromFarEnd("junk");
    waitUntilArrived();
    EXPECT_EQ(link.discardInput(), 4);
    link.setTimeout(0);
    unsigned char byte;
    EXPECT_EQ(link.read(&byte, 1), 0);
}

TEST_F(PtyPair, PurgeDropsUnreadInput)
{
    HSerialLink link(slaveName.c_str(), 9600, 8, 0, 0, 0);
    sendFromFarEnd("stale");
    // Without the wait, the old bytes could arrive after the purge and be read together with the
    // z.
    waitUntilArrived();
    link.purge();
    sendFromFarEnd("z");
    link.setTimeout(200);
    unsigned char buffer[8];
    ASSERT_EQ(link.read(buffer, 8), 1);
    EXPECT_EQ(buffer[0], 'z');
}

TEST(HDataLink, AsynchronousWritesAreUnsupported)
{
    struct NullLink : HDataLink
    {
        int read(unsigned char *, int) override { return 0; }
        int write(const unsigned char *, int) override { return 0; }
    } link;
    EXPECT_FALSE(link.setAsyncWriteEnabled(true));
    EXPECT_FALSE(link.asyncWriteEnabled());
    EXPECT_FALSE(link.asyncWriteCanWrite());
    EXPECT_FALSE(link.asyncWriteFlush());
    link.setTimeout(500);
    EXPECT_EQ(link.primaryTimeout, 500u);
    EXPECT_EQ(link.secondaryTimeout, 500u);
}

TEST(HTransport, DeletesTheLinkItOwns)
{
    // Static because member functions of a local class cannot use the enclosing function's
    // ordinary variables.
    static int deleted = 0;
    struct Link : HIOInterface
    {
        ~Link() override { ++deleted; }
        int read(unsigned char *, int) override { return 0; }
        int write(const unsigned char *, int) override { return 0; }
    };
    struct Transport : HTransport
    {
        using HTransport::HTransport;
        int read(unsigned char *b, int n) override { return link->read(b, n); }
        int write(const unsigned char *b, int n) override { return link->write(b, n); }
    };
    // Lives until the end of the test, so its own destructor counts after the last check.
    Link kept;
    { Transport borrowing(&kept, false); }
    EXPECT_EQ(deleted, 0);
    { Transport owning(new Link, true); }
    EXPECT_EQ(deleted, 1);
    { Transport empty(nullptr, true); }
    EXPECT_EQ(deleted, 1);
}

// Two links joined by socat's pty pair, the peer that users' terminals meet.
TEST(HSerialLink, TalksThroughSocatPtyPair)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a"), b = dir.filePath("b");
    QProcess socat;
    socat.start("socat", {"pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
    ASSERT_TRUE(socat.waitForStarted());
    // Up to 500 waits of 10 ms, so socat has about 5 seconds to create both links.
    for (int i = 0; i < 500 && !(QFile::exists(a) && QFile::exists(b)); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(a) && QFile::exists(b));

    {
        // The inner block closes both links before socat is stopped.
        HSerialLink left(a.toLocal8Bit().constData(), 115200, 8, 0, 0, 0);
        HSerialLink right(b.toLocal8Bit().constData(), 115200, 8, 0, 0, 0);
        left.setTimeout(5000);
        right.setTimeout(5000);
        // All 256 byte values are sent, so control characters are shown to pass through unchanged.
        unsigned char message[256];
        for (int i = 0; i < 256; ++i)
            message[i] = static_cast<unsigned char>(i);
        EXPECT_EQ(left.write(message, 256), 256);
        unsigned char received[256] = {};
        EXPECT_EQ(right.read(received, 256), 256);
        EXPECT_EQ(memcmp(message, received, 256), 0);
        EXPECT_EQ(right.write(message + 10, 3), 3);
        EXPECT_EQ(left.read(received, 3), 3);
        EXPECT_EQ(memcmp(message + 10, received, 3), 0);
    }
    socat.terminate();
    socat.waitForFinished();
}
