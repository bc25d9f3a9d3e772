#include "ARMChannelMemoryInterface.h"

#include "base/core/HException.h"
#include "target/arm/ARMTargetInterface.h"

#include <QElapsedTimer>
#include <cstring>

ARMChannelMemoryInterface::ARMChannelMemoryInterface(ARMTargetInterface *target, uint32_t loaderTimeout,
                                                     uint32_t eraseAllTimeout)
    : ARMTargetLoaderInterface(ownMemory(target).isBigEndian(), 4, true), target(target), loaderTimeout(loaderTimeout),
      eraseAllTimeout(eraseAllTimeout)
{
}

ARMChannelMemoryInterface::~ARMChannelMemoryInterface() = default;

bool ARMChannelMemoryInterface::canEraseAll() { return target->canEraseAll(); }
bool ARMChannelMemoryInterface::canErase() { return target->canErase(); }
bool ARMChannelMemoryInterface::eraseRequired() { return target->eraseRequired(); }
bool ARMChannelMemoryInterface::canLockAll() { return target->canLockAll(); }
bool ARMChannelMemoryInterface::canLock() { return target->canLock(); }
bool ARMChannelMemoryInterface::canUnlockAll() { return target->canUnlockAll(); }
bool ARMChannelMemoryInterface::canUnlock() { return target->canUnlock(); }
bool ARMChannelMemoryInterface::canVerify() { return target->canVerify(); }

MemorySegmentList &ARMChannelMemoryInterface::memorySegments() { return target->memorySegments(); }

uint32_t ARMChannelMemoryInterface::rate(uint64_t bytes, int64_t milliseconds)
{
    return uint32_t(std::min<uint64_t>(bytes * 1000 / uint64_t(milliseconds), 0xFFFFFFF0u)) & ~3u;
}

template <class Outside, class Inside>
bool ARMChannelMemoryInterface::splitAccess(uint32_t address, uint32_t count, Outside outside, Inside inside)
{
    uint64_t at = address;
    const uint64_t end = uint64_t(address) + count;
    // A zero length does nothing, whether or not the loader's RAM is shadowed.
    if (count == 0)
        return true;
    if (!shadow)
        return outside(address, count, 0);
    if (at < shadowStart) {
        const uint64_t n = std::min<uint64_t>(end, shadowStart) - at;
        if (!outside(uint32_t(at), uint32_t(n), 0))
            return false;
        at += n;
    }
    if (at < end && at <= shadowEnd) {
        const uint64_t n = std::min<uint64_t>(end, uint64_t(shadowEnd) + 1) - at;
        if (!inside(uint32_t(at - shadowStart), uint32_t(n), uint32_t(at - address)))
            return false;
        at += n;
    }
    return at >= end || outside(uint32_t(at), uint32_t(end - at), uint32_t(at - address));
}

void ARMChannelMemoryInterface::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    QElapsedTimer timer;
    timer.start();
    uint32_t lastPiece = 0;
    splitAccess(
        uint32_t(address), count,
        [&](uint32_t at, uint32_t n, uint32_t skip) {
            loaderWrite(at, n, data + skip);
            lastPiece = n;
            return true;
        },
        [&](uint32_t offset, uint32_t n, uint32_t skip) {
            memcpy(shadow.get() + offset, data + skip, n);
            shadowDirty = true;
            lastPiece = 0;
            return true;
        });
    if (const int64_t elapsed = timer.elapsed(); elapsed >= 1)
        writeRate = rate(lastPiece, elapsed);
}

bool ARMChannelMemoryInterface::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    splitAccess(
        uint32_t(address), count,
        [&](uint32_t at, uint32_t n, uint32_t skip) {
            loaderRead(at, n, buffer + skip);
            return true;
        },
        [&](uint32_t offset, uint32_t n, uint32_t skip) {
            memcpy(buffer + skip, shadow.get() + offset, n);
            return true;
        });
    return true;
}

void ARMChannelMemoryInterface::fill(uint64_t address, uint32_t count, unsigned char byte)
{
    splitAccess(
        uint32_t(address), count,
        [&](uint32_t at, uint32_t n, uint32_t) {
            loaderFill(at, n, byte);
            return true;
        },
        [&](uint32_t offset, uint32_t n, uint32_t) {
            memset(shadow.get() + offset, byte, n);
            shadowDirty = true;
            return true;
        });
}

bool ARMChannelMemoryInterface::verify(uint64_t address, uint32_t count, const unsigned char *expected)
{
    // The rate is that of the last piece the loader verified, timed on its own.
    int64_t lastElapsed = 0;
    uint32_t lastPiece = 0;
    const bool same = splitAccess(
        uint32_t(address), count,
        [&](uint32_t at, uint32_t n, uint32_t skip) {
            QElapsedTimer timer;
            timer.start();
            const bool pieceSame = loaderVerify(at, n, expected + skip);
            lastElapsed = timer.elapsed();
            lastPiece = n;
            return pieceSame;
        },
        [&](uint32_t offset, uint32_t n, uint32_t skip) {
            return memcmp(shadow.get() + offset, expected + skip, n) == 0;
        });
    if (lastElapsed >= 1)
        verifyRate = rate(lastPiece, lastElapsed);
    return same;
}

void ARMChannelMemoryInterface::erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount)
{
    QElapsedTimer timer;
    timer.start();
    uint32_t start = uint32_t(address);
    loaderErase(uint32_t(address), count, &start, erasedCount);
    if (erasedStart)
        *erasedStart = start;
    if (const int64_t elapsed = timer.elapsed(); elapsed >= 1)
        eraseRate = rate(count, elapsed);
}

void ARMChannelMemoryInterface::lock(uint64_t, uint32_t) { throw HException("lock not supported with current loader type"); }
void ARMChannelMemoryInterface::lockAll() { throw HException("lock not supported with current loader type"); }
void ARMChannelMemoryInterface::unlock(uint64_t, uint32_t)
{
    throw HException("unlock not supported with current loader type");
}
void ARMChannelMemoryInterface::unlockAll() { throw HException("unlock not supported with current loader type"); }

void ARMChannelMemoryInterface::preserveLoaderRam(uint32_t start, uint32_t end)
{
    if (shadow) {
        restoreLoaderRam();
        shadow.reset();
    }
    if (end < start)
        fail(QStringLiteral("loader RAM %1 - %2 is empty").arg(hexAddress(start)).arg(hexAddress(end)));
    shadowSize = end - start + 1;
    shadow.reset(new unsigned char[shadowSize ? shadowSize : 1]);
    shadowStart = start;
    shadowEnd = end;
    targetMemory().readBytes(start, shadowSize, shadow.get());
    shadowDirty = false;
}

void ARMChannelMemoryInterface::restoreLoaderRam()
{
    if (!shadow || !shadowDirty)
        return;
    targetMemory().writeBytes(shadowStart, shadowSize, shadow.get());
    shadowDirty = false;
}

void ARMChannelMemoryInterface::startLoader(uint32_t, bool, uint32_t, bool, uint32_t) { lastStatus = 1; }

const char *ARMChannelMemoryInterface::statusText(int32_t status)
{
    static const char *const texts[] = {
        ": operation timed out",
        ": memory is locked",
        ": operation has not been implemented",
        ": not enough memory to store geometry region information",
        ": no driver installed for memory range",
        ": error reading CFI information",
        ": invalid address range",
        ": invalid parameter",
        ": invalid device width",
        ": invalid or unsupported device",
    };
    return status <= -1 && status >= -10 ? texts[-status - 1] : "";
}

void ARMChannelMemoryInterface::throwLoaderStatus(int32_t status, const std::string &message)
{
    lastStatus = status;
    throw HException(message + statusText(status));
}

void ARMChannelMemoryInterface::checkLoaderResult(int32_t status, uint32_t messageAddress)
{
    if (status == 1)
        return;
    if (status == 0 && messageAddress != 0)
        throw HException("Loader error: " + targetMemory().peekString(messageAddress, 1024, 64, 1024).toStdString());
    if (status != lastStatus)
        throwLoaderStatus(status, "Loader error");
}
