#pragma once
// A target without a debug probe: a loader program already running on the board answers memory
// requests over a byte link, which is all the memory interface of this target does. It can be
// erased, programmed and verified, not run or debugged.
#include "target/core/TargetInterface.h"
#include "target/memory/TargetMemoryInterface.h"

#include <memory>

class HDataLink;

class LoaderTargetInterface : public TargetInterface, public TargetMemoryInterface
{
public:
    LoaderTargetInterface(const QString &name, TargetInterfaceHelperFunctions *helperFunctions);
    ~LoaderTargetInterface() override;

    void connect(const QString &connection, bool reconnecting) override;
    void disconnect() override;
    bool connected() override;
    bool isStopped() override;
    TargetMemoryInterface *memoryInterface() override;
    TargetMemoryInterface *targetMemoryInterface() override;
    void resetTarget(bool stayStopped, bool forDownload) override;
    void go() override;
    void runFrom(bool flag, uint64_t address, bool stay) override;
    void stepInstruction() override;
    void stop() override;
    void invalidateCaches(bool flag) override;
    // One erase-all request to the loader, for the target and its memory alike: no log group.
    void eraseAll() override;

    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    // The loader's CRC-32 of the range against that of the expected bytes; nothing is read back.
    bool verify(uint64_t address, uint32_t count, const unsigned char *expected) override;
    void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount) override;
    uint32_t maxWriteSize() override;
    uint32_t reservedSizeLimitB() override;
    uint32_t maxReadSize() override;
    uint32_t maxFillSize() override;
    uint32_t maxEraseSize() override;
    uint32_t maxVerifySize() override;
    // A new, open link owned by the caller.
    virtual HDataLink *createDataLink() = 0;

protected:
    // Milliseconds given to the link at connect.
    uint32_t linkTimeout = 5000;

private:
    HDataLink &openLink();

    std::unique_ptr<HDataLink> link;
};
