#include "EmulatedZy1000.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

enum : uint32_t {
    Shift = 0x08, DataWord = 0x0C, LinesLow = 0x10, LinesHigh = 0x14, Divider = 0x1C, ScanMark = 0x20,
    Clock = 0x28, Wait = 0x02000000, Capture = 0x0800000C
};

// Reads the connection in large pieces: a command stream is hundreds of thousands of words, and
// a system call for each word made the adapter far slower than the host waiting on it.
class Receiver
{
public:
    Receiver(int descriptor, uint64_t corruptEvery) : descriptor(descriptor), corruptEvery(corruptEvery) {}
    // Exactly count bytes, false when the peer closed the connection or it failed.
    bool receiveAll(unsigned char *to, size_t count)
    {
        while (count) {
            if (next == end) {
                const ssize_t got = ::recv(descriptor, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    if (got < 0 && errno == EINTR)
                        continue;
                    return false;
                }
                next = buffer;
                end = buffer + got;
                corrupt();
            }
            const size_t n = std::min(count, size_t(end - next));
            std::memcpy(to, next, n);
            next += n;
            to += n;
            count -= n;
        }
        return true;
    }

private:
    // Every corruptEvery-th byte of the connection arrives with its bits inverted.
    void corrupt()
    {
        if (!corruptEvery)
            return;
        for (unsigned char *at = next; at < end; ++at)
            if (++received % corruptEvery == 0)
                *at = uint8_t(~*at);
    }

    int descriptor;
    uint64_t corruptEvery;
    uint64_t received = 0;
    unsigned char buffer[65536];
    unsigned char *next = buffer, *end = buffer;
};

uint32_t get32(const unsigned char *bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace

EmulatedZy1000::EmulatedZy1000(EmulatedDebugConnector &connector)
    : connector(connector), listener([this](int descriptor) { connection(descriptor); })
{
}

EmulatedZy1000::~EmulatedZy1000() = default;

bool EmulatedZy1000::clock(bool tms, bool tdi)
{
    ++clockCount;
    const bool tdo = connector.clockJtag(tms, tdi);
    // The capture register fills from the top: the bit captured last is bit 31.
    captured = captured >> 1 | uint32_t(tdo) << 31;
    return tdo;
}

void EmulatedZy1000::connection(int descriptor)
{
    const auto receiver = std::make_unique<Receiver>(descriptor, corruptionInterval);
    unsigned char word[4];
    while (!listener.stopping() && receiver->receiveAll(word, 4)) {
        const uint32_t command = get32(word);
        if (command == Wait)
            continue;
        if (command == Capture) {
            ++captureCount;
            unsigned char reply[4] = {uint8_t(captured), uint8_t(captured >> 8), uint8_t(captured >> 16),
                                      uint8_t(captured >> 24)};
            if (::send(descriptor, reply, 4, MSG_NOSIGNAL) != 4)
                return;
            continue;
        }
        unsigned char valueBytes[4];
        if (!receiver->receiveAll(valueBytes, 4))
            return;
        const uint32_t value = get32(valueBytes);
        switch (command) {
        case Clock:
            clock(value & 1, value & 2);
            break;
        case DataWord:
            dataWord = value;
            break;
        case Shift:
            // n bits from the data word, bit 0 first, with TMS low (inside Shift-DR or Shift-IR).
            for (uint32_t i = 0; i < ((value >> 8) & 0xFF) && i < 32; ++i)
                clock(false, (dataWord >> i) & 1);
            break;
        case LinesLow:
        case LinesHigh:
            if (value & 1)
                connector.setSystemReset(command == LinesLow);
            if (value & 2)
                connector.setTestReset(command == LinesLow);
            break;
        case Divider:
            clockDivider = value / 2;
            break;
        case ScanMark:
            break;
        default:
            ++unknownCount;
            break;
        }
    }
}
