#include "HSocketLink.h"
#include "DescriptorWait.h"
#include "HException.h"

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {

// Moves the whole count; a call interrupted by a signal is simply made again.
template <typename Call, typename Failure>
int transferAll(int count, Call call, Failure fail)
{
    if (count <= 0)
        return 0;
    int done = 0;
    while (done < count) {
        const ssize_t moved = call(done, size_t(count - done));
        if (moved > 0)
            done += int(moved);
        else if (moved == 0 || errno != EINTR)
            fail(moved);
    }
    return count;
}

bool setTimeoutOption(int descriptor, int option, unsigned seconds)
{
    timeval limit{time_t(seconds), 0};
    return setsockopt(descriptor, SOL_SOCKET, option, &limit, sizeof limit) == 0;
}

} // namespace

HSocketLink::HSocketLink(int descriptor) : socket(descriptor) {}

HSocketLink::~HSocketLink() = default;

void HSocketLink::receiveFailed(ssize_t received)
{
    throw HException(received == 0 ? "HSocketLink read connection closed" : "HSocketLink read error");
}

int HSocketLink::read(unsigned char *buffer, int count)
{
    return transferAll(
        count, [&](int done, size_t left) { return recv(socket, buffer + done, left, 0); },
        receiveFailed);
}

int HSocketLink::write(const unsigned char *buffer, int count)
{
    // A peer that went away must give an error here, not a signal that ends the program.
    return transferAll(
        count, [&](int done, size_t left) { return send(socket, buffer + done, left, MSG_NOSIGNAL); },
        [](ssize_t sent) {
            throw HException(sent == 0 ? "HSocketLink write connection closed" : "HSocketLink write error");
        });
}

bool HSocketLink::bytesAvailable()
{
    int waiting = 0;
    return ioctl(socket, FIONREAD, &waiting) == 0 && waiting > 0;
}

bool HSocketLink::waitWritable(int seconds)
{
    return waitForDescriptor(socket, POLLOUT, secondsAsMilliseconds(seconds)) == 1;
}

void HSocketLink::setNoDelay(bool on)
{
    const int value = on ? 1 : 0;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value);
}

bool HSocketLink::setSendTimeout(unsigned seconds)
{
    return setTimeoutOption(socket, SO_SNDTIMEO, seconds);
}

bool HSocketLink::setReceiveTimeout(unsigned seconds)
{
    return setTimeoutOption(socket, SO_RCVTIMEO, seconds);
}

int HSocketLink::readLine(char *buffer, int size)
{
    if (size <= 0)
        return 0;
    int length = 0;
    while (length < size - 1) {
        unsigned char byte;
        try {
            if (read(&byte, 1) != 1)
                return -1;
        } catch (const HException &) {
            return -1;
        }
        if (byte == '\n') {
            if (length > 0 && buffer[length - 1] == '\r')
                --length;
            break;
        }
        buffer[length++] = char(byte);
    }
    buffer[length] = '\0';
    return length;
}

int HSocketLink::shutdownAndDrain()
{
    shutdown(socket, SHUT_WR);
    char block[1024];
    for (;;) {
        const ssize_t received = recv(socket, block, sizeof block, 0);
        if (received > 0 || (received < 0 && errno == EINTR))
            continue;
        return int(received);
    }
}
