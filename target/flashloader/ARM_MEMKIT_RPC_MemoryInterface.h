#pragma once
// A flash loader program linked with the memkit library, driven by remote calls: the host loads
// the stopped core's registers with a function and its arguments, runs it back to the loader's stop
// address and reads the status from r0; data travels through the buffer the loader announces.
#include "ARMChannelMemoryInterface.h"
#include "MemkitDriverRecord.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class ARMDIDebugInterface;
class ARMHardwareTargetInterface;
class ElfFile;

class ARM_MEMKIT_RPC_MemoryInterface : public ARMChannelMemoryInterface
{
public:
    // The value the loader leaves in r3 to say it is a memkit loader.
    static constexpr uint32_t ReadyTag = 0x4D4B5250;
    static constexpr uint32_t NoPage = 0xFFFFFFFF;
    // What a page-cache page holds where nothing was written to it.
    static constexpr uint8_t ErasedValue = 0xFF;

    // A V2 object when the loader has a driver list, else a V1 one; the caller owns it.
    static ARM_MEMKIT_RPC_MemoryInterface *create(const ElfFile &loader, ARMTargetInterface *target,
                                                  uint32_t loaderTimeout, uint32_t eraseAllTimeout);
    ARM_MEMKIT_RPC_MemoryInterface(const ElfFile &loader, ARMTargetInterface *target, uint32_t loaderTimeout,
                                   uint32_t eraseAllTimeout, uint32_t driversAddress);
    ~ARM_MEMKIT_RPC_MemoryInterface() override;

    virtual int32_t memkitWrite(uint32_t destination, uint32_t source, uint32_t length) = 0;
    virtual int32_t memkitFill(uint32_t destination, uint32_t value, uint32_t length) = 0;
    virtual bool canMemkitRead(uint32_t address, uint32_t length) = 0;
    virtual int32_t memkitRead(uint32_t destination, uint32_t source, uint32_t length) = 0;
    virtual int32_t memkitErase(uint32_t start, uint32_t length, uint32_t erasedStartAddress,
                                uint32_t erasedLengthAddress) = 0;
    virtual int32_t memkitEraseAll() = 0;
    virtual int32_t memkitLock(uint32_t start, uint32_t length) = 0;
    virtual int32_t memkitLockAll() = 0;
    virtual bool canMemkitUnlock(uint32_t address, uint32_t length) = 0;
    virtual int32_t memkitUnlock(uint32_t start, uint32_t length) = 0;
    virtual bool canMemkitUnlockAll() = 0;
    virtual int32_t memkitUnlockAll() = 0;
    virtual bool canMemkitFlush() = 0;
    virtual int32_t memkitFlush() = 0;
    virtual bool canMemkitCrc32();
    virtual uint32_t memkitCrc32(uint32_t start, uint32_t length, uint32_t initial);
    virtual uint32_t sectorSize(uint32_t address, uint32_t length) = 0;

    void startLoader(uint32_t entry, bool parameterGiven, uint32_t parameter, bool option,
                     uint32_t loaderRamTop) override;
    void stopLoader() override;
    void loaderErase(uint32_t address, uint32_t length, uint32_t *erasedStart, uint32_t *erasedLength) override;
    void loaderWrite(uint32_t address, uint32_t length, const unsigned char *data) override;
    void loaderRead(uint32_t address, uint32_t length, unsigned char *data) override;
    void loaderFill(uint32_t address, uint32_t length, uint8_t value) override;
    bool loaderVerify(uint32_t address, uint32_t length, const unsigned char *expected) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void eraseAll() override;
    void lock(uint64_t address, uint32_t count) override;
    void lockAll() override;
    void unlock(uint64_t address, uint32_t count) override;
    void unlockAll() override;
    void flush() override;

    bool supportsDifferentialDownload() override;
    uint32_t reservedSizeLimitA() override;
    uint32_t maxWriteSize() override;
    uint32_t maxReadSize() override;
    uint32_t reservedSizeLimitB() override;
    uint32_t maxFillSize() override;
    uint32_t maxEraseSize() override;
    uint32_t maxVerifySize() override;

    void sectorAt(uint32_t address, uint32_t length, uint32_t &start, uint32_t &size);
    // Compares by reading the range back through the loader, or through the target's memory
    // where the loader cannot read it.
    bool verifyByReading(uint32_t address, uint32_t length, const unsigned char *expected);
    bool isRunning() const { return running; }
    uint32_t communicationBuffer() const { return commBuffer; }
    uint32_t communicationBufferSize() const { return commBufferSize; }
    // The transfer buffer may be narrowed (never widened): writes then move in smaller pieces.
    void setCommunicationBufferSize(uint32_t size) { commBufferSize = std::min(size, commBufferSize); }
    bool erasesBySector() const { return eraseBySector; }
    // The loader's flash-breakpoint flag: non-zero when it can reprogram single instructions.
    bool supportsFlashBreakpoints() const { return flashBreakpointFlag != 0; }
    void setFlashBreakpointFlag(int flag) { flashBreakpointFlag = flag; }
    const std::vector<std::unique_ptr<MemkitDriverRecord>> &driverRecords() const { return drivers; }

protected:
    uint32_t callLoaderFunction(uint32_t function, uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3,
                                uint32_t stackPointer, uint32_t timeout, const char *label);
    void readDrivers();
    // The driver serving an address, or null.
    MemkitDriverRecord *findDriver(uint32_t address);
    // Calls `visit` (start, size) for each sector of a driver from its start, in address order,
    // until it returns false or the geometry or the driver's range ends.
    static void forEachSector(const MemkitDriverRecord &driver, const std::function<bool(uint32_t, uint32_t)> &visit);

    TargetMemoryInterface *memory;
    bool running = false;
    uint32_t crc32Address = 0;
    uint32_t exitAddress = 0;
    uint32_t sectorSizeAddress = 0;
    uint32_t commBuffer = 0;
    uint32_t commBufferSize = 0;
    uint32_t loaderStackPointer = 0;
    uint32_t loaderReturnAddress = 0;
    uint32_t opAddress = 0;
    std::vector<std::unique_ptr<MemkitDriverRecord>> drivers;
    uint32_t driversAddress;
    std::unique_ptr<unsigned char[]> pageCache;
    uint32_t pageMask = 0;
    uint32_t cachedPage = NoPage;
    bool eraseBySector = false;
    int flashBreakpointFlag = 0;

private:
    uint32_t reg(int number);
    void setReg(int number, uint32_t value);
    bool runLoader(uint32_t timeout);
    // The ARM7/ARM9 debug interface of a probe's core, which stops a loader by a watchpoint; else null.
    static ARMDIDebugInterface *embeddedICE(const ARMHardwareTargetInterface *hardware);
    static void haltOnFetchOf(ARMDIDebugInterface &ice, uint32_t instruction);
    bool inReadWriteMemory(uint32_t first, uint32_t last);
    int32_t eraseWithUnlock(uint32_t start, uint32_t length, uint32_t &erasedStart, uint32_t &erasedLength);
    void eraseSectorsOf(const MemkitDriverRecord &driver, uint64_t first, uint64_t last, uint32_t *erasedStart,
                        uint32_t *erasedLength);
    void checkStatus(int32_t status, const char *message);
};
