#pragma once
// A flash loader over a CMSIS-Pack flash algorithm (FLM): a position-independent ELF file with
// its FlashDevice record in "DevDscr", loaded at an offset into target RAM and driven through
// Init, UnInit, EraseSector, EraseChip, ProgramPage and Verify.
#include "SingleSectorErasePagedWriteMemoryInterface.h"

class CMSIS_FLM_MemoryInterface : public SingleSectorErasePagedWriteMemoryInterface
{
public:
    // The file stays owned by the caller and must outlive the loader; its "DevDscr" section loses its
    // allocate flag so that a download of the file leaves the record out.
    CMSIS_FLM_MemoryInterface(ElfFile *file, ARMTargetInterface *target, uint32_t operationTimeout,
                              uint32_t eraseAllTimeout);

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

    // Fields of the FlashDevice record.
    uint32_t deviceAddress() const;
    uint32_t deviceSize() const;
    uint32_t programPageSize() const;
    uint8_t emptyValue() const;
    // The sector blocks up to the end marker: (szSector, AddrSector) pairs.
    std::vector<std::pair<uint32_t, uint32_t>> sectorBlocks() const;

    uint32_t initAddress = 0;
    uint32_t unInitAddress = 0;
    uint32_t eraseChipAddress = 0;
    uint32_t eraseSectorAddress = 0;
    uint32_t programPageAddress = 0;
    uint32_t verifyAddress = 0;
    uint32_t staticBase = 0;
    uint32_t stackPointer = 0;
    uint32_t clockParameter = 0;
    uint32_t returnAddress = 0;
    uint32_t currentFunction = 0;

    static constexpr uint32_t SectorsOffset = 160;
    static constexpr uint32_t SectorEnd = 0xFFFFFFFF;

private:
    void selectFunction(uint32_t function);
    uint32_t call(uint32_t entry, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t timeout, const char *name);
    uint32_t field(uint32_t offset) const;
    uint64_t relocate(const ElfFile &file, uint64_t address) const;
    void checkDevice(uint64_t recordSize);

    const unsigned char *device = nullptr;
    uint32_t sectorCount = 0;
};
