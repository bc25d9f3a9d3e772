#include "HSerialLink.h"
#include "DescriptorWait.h"
#include "HException.h"
#include "SystemServices.h"
#include "SerialAttributes.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

struct HSerialLink::Port
{
    int descriptor;
};

namespace {

[[noreturn]] void throwPlatformError(const char *format)
{
    const int error = errno;
    char text[128];
    snprintf(text, sizeof text, format, strerror(error), error);
    throw HException(std::string(text));
}

void getAttributes(int descriptor, termios &attributes)
{
    if (tcgetattr(descriptor, &attributes) != 0)
        throwPlatformError("tcgetattr error %s(%d)");
}

void flushAndApply(int descriptor, const termios &attributes)
{
    if (tcflush(descriptor, TCIFLUSH) != 0)
        throwPlatformError("tcflush error %s(%d)");
    if (tcsetattr(descriptor, TCSANOW, &attributes) != 0)
        throwPlatformError("tcsetattr error %s(%d)");
}

void configure(int descriptor, unsigned baudRate, int dataBits, int parity, int twoStopBits,
               int flowControl)
{
    termios attributes;
    getAttributes(descriptor, attributes);
    makeSerialAttributes(attributes, baudRate, dataBits, parity, twoStopBits, flowControl);
    flushAndApply(descriptor, attributes);
}

// Moves bytes until all are done or the time-out passes. Between attempts it waits for
// the device to become ready rather than spinning, so a slow peer costs no processor time.
template <typename Call>
int transfer(int descriptor, short readiness, unsigned long timeout, int count, Call call)
{
    if (count <= 0)
        return 0;
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    int done = 0;
    for (;;) {
        ssize_t moved = call(done, size_t(count - done));
        if (moved < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return done;
            moved = 0;
        }
        done += int(moved);
        if (done == count)
            return count;
        const uint64_t elapsed = QTx::monotonicTimeMilliseconds() - start;
        if (elapsed >= timeout)
            return done;
        const unsigned long remaining = timeout - elapsed;
        waitForDescriptor(descriptor, readiness, remaining > INT_MAX ? INT_MAX : int(remaining));
    }
}

void setModemLine(int descriptor, int line, bool on)
{
    ioctl(descriptor, on ? TIOCMBIS : TIOCMBIC, &line);
}

} // namespace

HSerialLink::HSerialLink(const char *device, unsigned baudRate, int dataBits, int parity,
                         int twoStopBits, int flowControl)
    : port(nullptr)
{
    const int descriptor = ::open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throwPlatformError("open error %s(%d)");
    try {
        configure(descriptor, baudRate, dataBits, parity, twoStopBits, flowControl);
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    port = new Port{descriptor};
}

HSerialLink::~HSerialLink()
{
    ::close(port->descriptor);
    delete port;
}

int HSerialLink::read(unsigned char *buffer, int count)
{
    const int descriptor = port->descriptor;
    return transfer(descriptor, POLLIN, primaryTimeout, count, [&](int done, size_t left) {
        return ::read(descriptor, buffer + done, left);
    });
}

int HSerialLink::write(const unsigned char *buffer, int count)
{
    const int descriptor = port->descriptor;
    return transfer(descriptor, POLLOUT, primaryTimeout, count, [&](int done, size_t left) {
        return ::write(descriptor, buffer + done, left);
    });
}

void HSerialLink::purge()
{
    tcflush(port->descriptor, TCIOFLUSH);
}

void HSerialLink::setTimeouts(unsigned long primary, unsigned long secondary)
{
    HDataLink::setTimeouts(primary, secondary);
}

void HSerialLink::setBaudRate(unsigned baudRate)
{
    termios attributes;
    getAttributes(port->descriptor, attributes);
    setSerialSpeed(attributes, baudRate);
    flushAndApply(port->descriptor, attributes);
}

void HSerialLink::setDTR(bool on)
{
    setModemLine(port->descriptor, TIOCM_DTR, on);
}

void HSerialLink::setRTS(bool on)
{
    setModemLine(port->descriptor, TIOCM_RTS, on);
}

int HSerialLink::drainOutput()
{
    return tcdrain(port->descriptor);
}

int HSerialLink::discardInput()
{
    const unsigned budget = 250;
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    int discarded = 0;
    for (;;) {
        const uint64_t elapsed = QTx::monotonicTimeMilliseconds() - start;
        // The budget bounds the whole loop, so a line that never falls quiet cannot hold us.
        if (elapsed >= budget)
            return discarded;
        const int ready = waitForDescriptor(port->descriptor, POLLIN, int(budget - elapsed));
        if (ready == 0)
            return discarded;
        if (ready < 0)
            return -1;
        unsigned char byte;
        if (::read(port->descriptor, &byte, 1) == 1)
            ++discarded;
    }
}
