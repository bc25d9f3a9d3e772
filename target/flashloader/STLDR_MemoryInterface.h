#pragma once
// A flash loader over an external loader (".stldr"): an ELF file linked at its RAM address with a
// StorageInfo record and the functions Init, Write, SectorErase, MassErase and Verify, which
// report success with a non-zero r0 (Verify with zero).
#include "SingleSectorErasePagedWriteMemoryInterface.h"

class STLDR_MemoryInterface : public SingleSectorErasePagedWriteMemoryInterface
{
public:
    // The file stays owned by the caller and must outlive the loader; the program header of the
    // StorageInfo record becomes a null entry so that a download of the file leaves it out.
    STLDR_MemoryInterface(ElfFile *file, ARMTargetInterface *target, uint32_t operationTimeout,
                          bool eraseRangeByMassErase, uint32_t eraseAllTimeout, uint32_t stackSize);

    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool verify(uint64_t address, uint32_t count, const unsigned char *expected) override;
    void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount) override;
    void eraseAll() override;
    void startLoader(uint32_t entry, bool parameterGiven, uint32_t parameter, bool option,
                     uint32_t loaderRamTop) override;
    void stopLoader() override;
    void deviceRange(uint32_t &start, uint32_t &size) override;
    void programPage(uint32_t address, uint32_t size, uint32_t ramBuffer) override;
    bool sectorOf(uint32_t address, uint32_t &sectorStart, uint32_t &sectorSize) override;
    void eraseSector(uint32_t sectorStart, uint32_t sectorSize) override;
    bool hasOnTargetVerify() override;
    bool verifyOnTarget(uint32_t address, uint32_t size, uint32_t ramBuffer) override;

    // Fields of the StorageInfo record.
    uint32_t deviceStartAddress() const;
    uint32_t deviceSize() const;
    uint32_t recordPageSize() const;
    uint8_t eraseValue() const;
    // The sector groups up to the end marker: (SectorNum, SectorSize) pairs.
    std::vector<std::pair<uint32_t, uint32_t>> sectorGroups() const;

    uint32_t initAddress = 0;
    uint32_t programPageAddress = 0;
    uint32_t eraseSectorAddress = 0;
    uint32_t massEraseAddress = 0;
    uint32_t verifyAddress = 0;
    uint32_t staticBase = 0;
    uint32_t stackPointer = 0;
    uint32_t loaderParameter = 0;
    uint32_t returnAddress = 0;
    uint32_t freeMemoryStart = 0;
    uint32_t stackSize;
    bool readBackState = false;
    bool eraseRangeByMassErase;

    static constexpr uint32_t SectorsOffset = 120;

private:
    uint32_t call(uint32_t entry, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3, uint32_t timeout,
                  const char *name, uint32_t *r1Result = nullptr);
    void init();
    uint32_t field(uint32_t offset) const;
    void checkDevice(uint64_t recordSize);

    const unsigned char *device = nullptr;
    uint32_t groupCount = 0;
};
