#include "ARMCommsChannelMemoryInterface.h"

#include "base/core/Crc32.h"
#include "base/core/HException.h"
#include "target/arm/ARMTargetInterface.h"

namespace {

uint32_t command(uint32_t count, uint32_t number) { return (count << 4) | number; }

} // namespace

ARMCommsChannelMemoryInterface::ARMCommsChannelMemoryInterface(ARMTargetInterface *target, bool dataFlag,
                                                               uint32_t loaderTimeout, uint32_t eraseAllTimeout)
    : ARMChannelMemoryInterface(target, loaderTimeout, eraseAllTimeout), dataFlag(dataFlag)
{
}

// A channel that carries fewer words than asked has not delivered the request or its answer.
void ARMCommsChannelMemoryInterface::send(std::vector<uint32_t> words, uint32_t timeout)
{
    if (target->writeWords(uint32_t(words.size()), words.data(), timeout, false) < int(words.size()))
        throw HException("DCC request timed out");
}

uint32_t ARMCommsChannelMemoryInterface::receive(uint32_t timeout)
{
    uint32_t word = 0;
    if (target->readWords(1, &word, timeout) < 1)
        throw HException("DCC answer timed out");
    return word;
}

template <class Piece> bool ARMCommsChannelMemoryInterface::inRequests(uint32_t address, uint32_t length, Piece piece)
{
    uint32_t done = 0;
    while (done < length) {
        const uint32_t n = std::min(length - done, MaxRequest);
        if (!piece(address + done, n, done))
            return false;
        done += n;
    }
    return true;
}

void ARMCommsChannelMemoryInterface::startLoader(uint32_t entry, bool parameterGiven, uint32_t parameter,
                                                 bool option, uint32_t loaderRamTop)
{
    ARMChannelMemoryInterface::startLoader(entry, parameterGiven, parameter, option, loaderRamTop);
    target->runFrom(true, entry, false);
    if (parameterGiven)
        setParameter(0, parameter);
}

void ARMCommsChannelMemoryInterface::stopLoader()
{
    terminateServerOperation();
}

void ARMCommsChannelMemoryInterface::terminateServerOperation()
{
    send({Terminate});
    if (receive(loaderTimeout) != 1)
        throw HException("Server terminate operation failed");
}

void ARMCommsChannelMemoryInterface::setParameter(uint32_t index, uint32_t value)
{
    send({SetParameter, index, value});
    if (receive(loaderTimeout) != 1)
        throw HException("Set parameter operation failed");
}

uint32_t ARMCommsChannelMemoryInterface::executeFunction(uint32_t address, uint32_t a0, uint32_t a1, uint32_t a2,
                                                         uint32_t a3, uint32_t timeout, uint32_t *r1Result)
{
    if (r1Result)
        throw HException("executeFunction r1 result not implemented");
    send({ExecuteFunction, address, a0, a1, a2, a3});
    return receive(timeout);
}

void ARMCommsChannelMemoryInterface::sendRelease() { send({Release}); }

void ARMCommsChannelMemoryInterface::loaderWrite(uint32_t address, uint32_t length, const unsigned char *data)
{
    inRequests(address, length, [&](uint32_t at, uint32_t n, uint32_t skip) {
        send({command(n, Write), at});
        target->commsWriteBytes(n, data + skip, loaderTimeout, dataFlag);
        const int32_t status = int32_t(receive(loaderTimeout));
        if (status != 1)
            throwLoaderStatus(status, "Memory write operation failed");
        return true;
    });
}

void ARMCommsChannelMemoryInterface::loaderRead(uint32_t address, uint32_t length, unsigned char *data)
{
    inRequests(address, length, [&](uint32_t at, uint32_t n, uint32_t skip) {
        send({command(n, Read), at});
        target->commsReadBytes(n, data + skip, loaderTimeout);
        if (receive(loaderTimeout) != 1)
            throw HException("Memory read operation failed");
        return true;
    });
}

void ARMCommsChannelMemoryInterface::loaderFill(uint32_t address, uint32_t length, uint8_t value)
{
    inRequests(address, length, [&](uint32_t at, uint32_t n, uint32_t) {
        send({command(n, Fill), at, value});
        const int32_t status = int32_t(receive(loaderTimeout));
        if (status != 1)
            throwLoaderStatus(status, "Memory set operation failed");
        return true;
    });
}

void ARMCommsChannelMemoryInterface::loaderErase(uint32_t address, uint32_t length, uint32_t *erasedStart,
                                                 uint32_t *erasedLength)
{
    uint32_t start = address, erased = 0;
    bool answered = false;
    uint32_t at = address, rest = length;
    while (rest > 0) {
        const uint32_t c = std::min(rest, MaxRequest);
        send({command(c, Erase), at}, 5000);
        const uint32_t first = receive(loaderTimeout);
        if (first == 0)
            throw HException("Memory erase operation failed");
        uint32_t advance = c;
        if (first != 1) {
            const int32_t status = int32_t(receive(loaderTimeout));
            const uint32_t answerStart = receive(loaderTimeout), answerLength = receive(loaderTimeout);
            if (status != 1)
                throwLoaderStatus(status, "Memory erase operation failed");
            if (!answered)
                start = answerStart;
            answered = true;
            erased += answerLength;
            advance = std::min(answerStart + answerLength - at, rest);
            // A reply that ends at or below the request would make the erase go round for ever.
            if (advance == 0)
                fail(QStringLiteral("Memory erase operation failed: the loader erased nothing at %1")
                         .arg(hexAddress(at)));
        } else {
            erased += c;
        }
        at += advance;
        rest -= advance;
    }
    if (erasedStart)
        *erasedStart = start;
    if (erasedLength)
        *erasedLength = erased;
}

void ARMCommsChannelMemoryInterface::eraseAll()
{
    send({EraseAll});
    const int32_t status = int32_t(receive(eraseAllTimeout));
    if (status != 1)
        throwLoaderStatus(status, "Memory erase all operation failed");
}

bool ARMCommsChannelMemoryInterface::loaderVerify(uint32_t address, uint32_t length, const unsigned char *expected)
{
    return inRequests(address, length, [&](uint32_t at, uint32_t n, uint32_t skip) {
        send({command(n, Crc), at});
        const uint32_t host = crc32(expected + skip, n);
        return receive(loaderTimeout) == host;
    });
}

bool ARMCommsChannelMemoryInterface::supportsDifferentialDownload() { return true; }
uint32_t ARMCommsChannelMemoryInterface::reservedSizeLimitA() { return 10240; }
uint32_t ARMCommsChannelMemoryInterface::maxWriteSize() { return 10240; }
uint32_t ARMCommsChannelMemoryInterface::maxReadSize() { return 10240; }
uint32_t ARMCommsChannelMemoryInterface::reservedSizeLimitB() { return 10240; }
uint32_t ARMCommsChannelMemoryInterface::maxFillSize() { return 10240; }
uint32_t ARMCommsChannelMemoryInterface::maxEraseSize() { return eraseRate ? eraseRate : 10240; }
uint32_t ARMCommsChannelMemoryInterface::maxVerifySize() { return verifyRate ? verifyRate : 65536; }
