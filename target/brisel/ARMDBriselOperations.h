#pragma once
// What the Brisel protocol's operation files share: the firmware and capability gates, the host
// defaults the fallbacks call, the little-endian element conversion and the block transfers
// whose shape several command families repeat.
#include "ARMDAdapterSupport.h"
#include "ARMDBrisel.h"
#include "BriselRequest.h"

#include <initializer_list>
#include <vector>

namespace ARMDBriselOperations {

using R = ARMDRecord;

// Firmware major.minor or later, asked through the record's slot on every call.
bool firmwareAtLeast(R *r, int major, int minor);
// One bit of the record's capability mask, asked through its slot on every call.
bool capable(R *r, uint32_t bit);
// The operations ARMD_init installs, which the fallbacks run on the Brisel record.
const ARMDRecord &defaults();

uint32_t receiveWord(R *r);
// A request answered with one word, or with one byte (0-255).
uint32_t wordQuery(R *r, const BriselRequest &request);
int byteQuery(R *r, const BriselRequest &request);
// n little-endian words in one read.
void receiveWords(R *r, uint32_t *words, unsigned n);

template <typename T>
std::vector<uint8_t> toWire(const T *values, size_t n)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(n * sizeof(T));
    for (size_t i = 0; i < n; ++i)
        for (size_t b = 0; b < sizeof(T); ++b)
            bytes.push_back(uint8_t(uint64_t(values[i]) >> (8 * b)));
    return bytes;
}

template <typename T>
void fromWire(const uint8_t *bytes, T *values, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        uint64_t value = 0;
        for (size_t b = 0; b < sizeof(T); ++b)
            value |= uint64_t(bytes[i * sizeof(T) + b]) << (8 * b);
        values[i] = T(value);
    }
}

// The request, then the elements as a payload of their own write (none when there are none).
template <typename T>
void sendWithPayload(R *r, const BriselRequest &request, const T *data, size_t count)
{
    request.send(r);
    const std::vector<uint8_t> payload = toWire(data, count);
    ARMD_briselSend(r, payload.data(), int(payload.size()));
}

// Header (command, addr, count) and the elements.
template <typename T>
void writeElements(R *r, uint8_t command, uint32_t addr, unsigned count, const T *data)
{
    sendWithPayload(r, BriselRequest(command).u32(addr).u32(count), data, count);
}

// The same, answered with a status word.
template <typename T>
int writeElementsChecked(R *r, uint8_t command, uint32_t addr, unsigned count, const T *data)
{
    writeElements(r, command, addr, count, data);
    return int(receiveWord(r));
}

// A request answered count-first with at most count elements: their number, or -1 for a reply
// that claims more than was asked for (nothing is copied then).
template <typename T>
int countedReply(R *r, const BriselRequest &request, unsigned count, T *data)
{
    request.send(r);
    std::vector<uint8_t> reply(sizeof(T) * size_t(count));
    const int n = ARMD_readCountedReply(r, reply.data(), sizeof(T), count);
    if (n > 0)
        fromWire(reply.data(), data, size_t(n));
    return n;
}

// Header (command, addr, count); the reply is the elements and, with a result, a status word
// after them, taken in one read.
template <typename T>
uint32_t readElements(R *r, uint8_t command, uint32_t addr, unsigned count, T *data, bool withResult)
{
    BriselRequest(command).u32(addr).u32(count).send(r);
    std::vector<uint8_t> reply(size_t(count) * sizeof(T) + (withResult ? 4 : 0));
    ARMD_briselReceive(r, reply.data(), int(reply.size()));
    fromWire(reply.data(), data, count);
    uint32_t result = 0;
    if (withResult)
        fromWire(reply.data() + reply.size() - 4, &result, 1);
    return result;
}

// The open handshake: the wake-up bytes (each its own write), the configuration and the 64-byte
// reply marked 0xEF with the identification text. Any failure drops the link and passes on.
int openExchange(R *r, const ARMDConfig *config, void *identOut, std::initializer_list<uint8_t> wakeBytes);
// Drops the link, deleting it.
void dropLink(R *r);

void installTransport(R *r);
void installJtag(R *r);
void installDebugPort(R *r);

} // namespace ARMDBriselOperations
