#pragma once
// The common part of the loaders that talk to code on the target through a channel (DCC requests,
// remote calls, target scripts): a host shadow of the RAM the loader occupies, so the user's data
// for that RAM survives while the loader runs, measured transfer rates and loader status texts.
#include "ARMTargetLoaderInterface.h"

#include <memory>
#include <string>

class ARMChannelMemoryInterface : public ARMTargetLoaderInterface
{
public:
    ARMChannelMemoryInterface(ARMTargetInterface *target, uint32_t loaderTimeout, uint32_t eraseAllTimeout);
    ~ARMChannelMemoryInterface() override;

    virtual void loaderErase(uint32_t address, uint32_t length, uint32_t *erasedStart, uint32_t *erasedLength) = 0;
    virtual void loaderWrite(uint32_t address, uint32_t length, const unsigned char *data) = 0;
    virtual void loaderRead(uint32_t address, uint32_t length, unsigned char *data) = 0;
    virtual void loaderFill(uint32_t address, uint32_t length, uint8_t value) = 0;
    virtual bool loaderVerify(uint32_t address, uint32_t length, const unsigned char *expected) = 0;

    bool canEraseAll() override;
    bool canErase() override;
    bool eraseRequired() override;
    bool canLockAll() override;
    bool canLock() override;
    bool canUnlockAll() override;
    bool canUnlock() override;
    bool canVerify() override;
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void fill(uint64_t address, uint32_t count, unsigned char byte) override;
    bool verify(uint64_t address, uint32_t count, const unsigned char *expected) override;
    void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount) override;
    void lock(uint64_t address, uint32_t count) override;
    void lockAll() override;
    void unlock(uint64_t address, uint32_t count) override;
    void unlockAll() override;
    MemorySegmentList &memorySegments() override;
    void preserveLoaderRam(uint32_t start, uint32_t end) override;
    void restoreLoaderRam() override;
    void startLoader(uint32_t entry, bool parameterGiven, uint32_t parameter, bool option,
                     uint32_t loaderRamTop) override;

    // Appends the status text to the message and throws it.
    [[noreturn]] void throwLoaderStatus(int32_t status, const std::string &message);
    // Judges the answer a loader leaves when it finishes or exits.
    void checkLoaderResult(int32_t status, uint32_t messageAddress);
    static const char *statusText(int32_t status);

    bool hasShadow() const { return bool(shadow); }
    bool isShadowDirty() const { return shadowDirty; }
    int32_t lastLoaderStatus() const { return lastStatus; }

protected:
    TargetMemoryInterface &targetMemory() { return ownMemory(target); }

    ARMTargetInterface *target;
    uint32_t loaderTimeout;
    uint32_t eraseAllTimeout;
    std::unique_ptr<unsigned char[]> shadow;
    uint32_t shadowStart = 0;
    uint32_t shadowEnd = 0;
    uint32_t shadowSize = 0;
    bool shadowDirty = false;
    uint32_t writeRate = 0;
    uint32_t eraseRate = 0;
    uint32_t verifyRate = 0;
    int32_t lastStatus = 1;

private:
    // Splits an access around the shadow: `outside` serves the pieces below and above it, `inside`
    // the piece within (offset into the shadow); either returns false to end the access.
    template <class Outside, class Inside>
    bool splitAccess(uint32_t address, uint32_t count, Outside outside, Inside inside);
    static uint32_t rate(uint64_t bytes, int64_t milliseconds);
};
