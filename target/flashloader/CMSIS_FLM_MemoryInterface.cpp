/*
 * Programs flash with a CMSIS flash algorithm, whose functions are run on the target one by one.
 * The constructor checks the device description in the ELF file, finds the entry points and places
 * the page buffer behind the algorithm's data; startLoader then sets up the stack and return
 * address that the calls need. Each operation first selects its mode, which brackets the work with
 * Init and UnInit, and then leaves the splitting into pages or sectors to the base class, which
 * comes back through programPage, eraseSector and verifyOnTarget. Ending with stopLoader matters,
 * because a page may still be waiting to be programmed.
 */
#include "CMSIS_FLM_MemoryInterface.h"

#include "base/core/HException.h"
#include "elf/ElfFile.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <QString>

namespace {

// The numbers 1 to 3 are passed to the algorithm's Init and UnInit, so they must keep the values
// that CMSIS defines. None is used only on the host, for no open mode.
enum Function : uint32_t { None = 0, Erase = 1, Program = 2, Verify = 3 };

} // namespace

CMSIS_FLM_MemoryInterface::CMSIS_FLM_MemoryInterface(ElfFile *file, ARMTargetInterface *target,
                                                     uint32_t operationTimeout, uint32_t eraseAllTimeout)
    : SingleSectorErasePagedWriteMemoryInterface(target, operationTimeout, eraseAllTimeout)
{
    ElfSection *record = file->findSection("DevDscr");
    if (!record)
        throw HException("failed to find DevDscr section");
    // The description is read by the host alone. Without SHF_ALLOC the section no longer counts as
    // one that occupies target memory.
    record->sh_flags &= ~uint64_t(SHF_ALLOC);
    device = record->data;
    // Must come before any use of the page size or empty value below. Missing section data is
    // checked as a record of size 0.
    checkDevice(device ? record->sh_size : 0);

    // A function that is absent gives address 0, which is reported only when it is called.
    initAddress = functionAddress(*file, "Init");
    unInitAddress = functionAddress(*file, "UnInit");
    eraseChipAddress = functionAddress(*file, "EraseChip");
    eraseSectorAddress = functionAddress(*file, "EraseSector");
    programPageAddress = functionAddress(*file, "ProgramPage");
    verifyAddress = functionAddress(*file, "Verify");

    ElfSection *code = file->findSection("PrgCode");
    if (!code)
        throw HException("failed to find PrgCode section");
    // The static base is the end of the code section after relocation. Code linked at 0 with 0x200
    // bytes and loaded at an offset of 0x20000000 gives 0x20000200.
    staticBase = uint32_t(relocate(*file, code->sh_addr + code->sh_size));

    uint64_t dataEnd = 0;
    // Several sections may bear the name PrgData, so the highest end of them all is taken. The
    // page buffer starts there, and a lower start would let page data overwrite the algorithm's
    // variables.
    for (uint32_t i = 0; i < file->sectionCount(); ++i) {
        const ElfSection *section = file->section(i);
        if (section->name() == QLatin1String("PrgData"))
            dataEnd = std::max(dataEnd, section->sh_addr + section->sh_size);
    }
    if (dataEnd == 0)
        throw HException("failed to find PrgData section");
    setupPageBuffer(uint32_t(relocate(*file, dataEnd)), programPageSize(), emptyValue());
    currentFunction = None;
}

uint64_t CMSIS_FLM_MemoryInterface::relocate(const ElfFile &file, uint64_t address) const
{
    // Addresses from the limit upwards are fixed and stay as they are; a limit of 0 means that
    // every address moves with the load offset.
    if (file.relocationLimit != 0 && address >= file.relocationLimit)
        return address;
    // Keeping 32 bits lets the sum wrap as target addresses do: 0x20000000 + 0xF0000010 gives
    // 0x10000010.
    return (address + file.loadOffset) & 0xFFFFFFFFu;
}

uint32_t CMSIS_FLM_MemoryInterface::field(uint32_t offset) const { return recordWord(device, offset); }

uint32_t CMSIS_FLM_MemoryInterface::deviceAddress() const { return field(132); }
uint32_t CMSIS_FLM_MemoryInterface::deviceSize() const { return field(136); }
uint32_t CMSIS_FLM_MemoryInterface::programPageSize() const { return field(140); }
uint8_t CMSIS_FLM_MemoryInterface::emptyValue() const { return device[148]; }

std::vector<std::pair<uint32_t, uint32_t>> CMSIS_FLM_MemoryInterface::sectorBlocks() const
{
    return recordPairs(device, SectorsOffset, sectorCount);
}

// The record comes from a file: every length and count in it is checked before the engine relies on it.
void CMSIS_FLM_MemoryInterface::checkDevice(uint64_t recordSize)
{
    checkRecordFits(recordSize, SectorsOffset + 8, "DevDscr section");
    // Counts the whole 8-byte entries the record has room for, end marker included. With 24 bytes
    // after SectorsOffset there are 3, so at most two blocks and the marker.
    const uint64_t blocks = (recordSize - SectorsOffset) / 8;
    while (sectorCount < blocks && field(SectorsOffset + 8 * sectorCount) != SectorEnd)
        ++sectorCount;
    // The marker is required because sectorOf reads the entry after each block to find where that
    // block ends.
    if (sectorCount == blocks)
        fail("DevDscr section: the sector list has no end marker");
    if (sectorCount == 0)
        fail("DevDscr section: the device has no sectors");
    const uint32_t page = programPageSize();
    // A power of two shares no bit with the number below it: 256 & 255 is 0, but 384 & 383 is 256.
    // Zero would pass that test, so it is refused separately.
    if (page == 0 || (page & (page - 1)) != 0)
        fail(QStringLiteral("DevDscr section: page size %1 is not a power of two").arg(page));
    // Added in 64 bits so that the sum cannot wrap. A device that ends exactly at 0x100000000 is
    // still accepted.
    if (deviceSize() == 0 || uint64_t(deviceAddress()) + deviceSize() > 0x100000000ull)
        fail(QStringLiteral("DevDscr section: device size %1 at %2 does not fit the address space")
                 .arg(deviceSize())
                 .arg(hexAddress(deviceAddress())));
    uint32_t previous = 0;
    for (uint32_t i = 0; i < sectorCount; ++i) {
        const uint32_t size = field(SectorsOffset + 8 * i), offset = field(SectorsOffset + 8 * i + 4);
        // A size of 0 would make sectorOf divide by zero, and offsets must rise strictly so that
        // each block ends where the next begins. The first block is exempt from the order test, as
        // its offset may be 0, the initial value of previous.
        if (size == 0 || offset >= deviceSize() || (i > 0 && offset <= previous))
            fail(QStringLiteral("DevDscr section: sector block %1 (size %2 at offset %3) is invalid")
                     .arg(i)
                     .arg(size)
                     .arg(hexAddress(offset)));
        previous = offset;
    }
}

// Switches the algorithm to another mode, closing the open one first. Asking for the current mode
// does nothing, so a run of writes needs just one Init.
void CMSIS_FLM_MemoryInterface::selectFunction(uint32_t function)
{
    if (function == currentFunction)
        return;
    // The waiting page has to go out while the algorithm is still set up for programming, that is
    // before UnInit.
    if (currentFunction == Program && pendingPage != NoPage)
        programPendingPage();
    if (currentFunction != None && call(unInitAddress, currentFunction, 0, 0, operationTimeout, "UnInit") != 0)
        throw HException("UnInit failed");
    currentFunction = function;
    if (function != None && call(initAddress, deviceAddress(), clockParameter, function, operationTimeout, "Init") != 0)
        throw HException("Init failed");
}

uint32_t CMSIS_FLM_MemoryInterface::call(uint32_t entry, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t timeout,
                                         const char *name)
{
    // An entry point the algorithm lacks would run whatever lies at address 0.
    if (entry == 0)
        throw HException(std::string("the flash algorithm has no ") + name + " function");
    // Relies on the stack pointer and return address from startLoader, so no mode may be selected
    // before that has run.
    return callAlgorithm(entry, r0, r1, r2, 0, stackPointer, returnAddress, staticBase, timeout, name);
}

void CMSIS_FLM_MemoryInterface::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    selectFunction(Program);
    writeBuffered(uint32_t(address), count, data);
}

bool CMSIS_FLM_MemoryInterface::verify(uint64_t address, uint32_t count, const unsigned char *expected)
{
    selectFunction(Verify);
    return verifyPaged(uint32_t(address), count, expected);
}

void CMSIS_FLM_MemoryInterface::erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount)
{
    selectFunction(Erase);
    eraseSectors(uint32_t(address), count, erasedStart, erasedCount);
}

void CMSIS_FLM_MemoryInterface::eraseAll()
{
    // Chip erase uses the same Init mode as sector erase but waits for eraseAllTimeout.
    selectFunction(Erase);
    if (call(eraseChipAddress, 0, 0, 0, eraseAllTimeout, "EraseChip") != 0)
        throw HException("EraseChip failed");
}

// The entry address and the option are ignored, since the functions are called by their own
// addresses. The parameter is kept as the clock value for each later Init, with 0 when none was
// given.
void CMSIS_FLM_MemoryInterface::startLoader(uint32_t, bool parameterGiven, uint32_t parameter, bool,
                                            uint32_t loaderRamTop)
{
    clockParameter = parameterGiven ? parameter : 0;
    // The page buffer must lie below the breakpoint word and the stack that grows down from it.
    if (uint64_t(pageBufferAddress) + pageSize > uint64_t(loaderRamTop) - 8 || loaderRamTop < 8)
        fail(QStringLiteral("the page buffer at %1 of %2 bytes does not fit below the loader RAM top %3")
                 .arg(hexAddress(pageBufferAddress))
                 .arg(pageSize)
                 .arg(hexAddress(loaderRamTop)));
    // Both can share one address because the stack pointer is lowered before each push, so the
    // word there is not overwritten. A RAM top of 0x20001000 puts both at 0x20000FF8.
    stackPointer = returnAddress = loaderRamTop - 8;
    // A called function returns to this word and halts there, which gives control back to the
    // host.
    targetMemory().pokeWord(returnAddress, BreakpointWord);
}

// Selecting no mode programs a page still waiting and runs UnInit. Without this step the last
// buffered data might never reach the flash.
void CMSIS_FLM_MemoryInterface::stopLoader() { selectFunction(None); }

void CMSIS_FLM_MemoryInterface::deviceRange(uint32_t &start, uint32_t &size)
{
    start = deviceAddress();
    size = deviceSize();
}

void CMSIS_FLM_MemoryInterface::programPage(uint32_t address, uint32_t size, uint32_t ramBuffer)
{
    if (call(programPageAddress, address, size, ramBuffer, operationTimeout, "ProgramPage") != 0)
        failAt(QStringLiteral("ProgramPage failed"), address);
}

bool CMSIS_FLM_MemoryInterface::sectorOf(uint32_t address, uint32_t &sectorStart, uint32_t &sectorSize)
{
    const uint32_t base = deviceAddress();
    // The lower bound is tested first, so the subtraction cannot wrap; comparing the distance also
    // avoids overflow for a device that ends at the top of the address space.
    if (address < base || address - base >= deviceSize())
        return false;
    const uint32_t offset = address - base;
    for (uint32_t i = 0; i < sectorCount; ++i) {
        const uint32_t size = field(SectorsOffset + 8 * i), start = field(SectorsOffset + 8 * i + 4);
        // For the last block this reads the offset word of the end marker, which closes the
        // block's range.
        const uint32_t next = field(SectorsOffset + 8 * (i + 1) + 4);
        if (start <= offset && offset < next) {
            // Rounds the offset down to a multiple of the sector size. With a base of 0x08000000
            // and 0x10000-byte sectors from offset 0x10000, address 0x08012345 has offset 0x12345
            // and gives sector start 0x08010000.
            sectorStart = base + size * (offset / size);
            sectorSize = size;
            return true;
        }
    }
    return false;
}

void CMSIS_FLM_MemoryInterface::eraseSector(uint32_t sectorStart, uint32_t)
{
    if (call(eraseSectorAddress, sectorStart, 0, 0, operationTimeout, "EraseSector") != 0)
        failAt(QStringLiteral("EraseSector failed"), sectorStart);
}

// Verify is optional in an algorithm, so its absence is something to ask about and not an error.
bool CMSIS_FLM_MemoryInterface::hasOnTargetVerify() { return verifyAddress != 0; }

bool CMSIS_FLM_MemoryInterface::verifyOnTarget(uint32_t address, uint32_t size, uint32_t ramBuffer)
{
    // Verify returns the end address on success and the address of the first difference otherwise.
    // For 0x100 bytes at 0x08000000, 0x08000100 passes and 0x08000040 fails.
    return call(verifyAddress, address, size, ramBuffer, operationTimeout, "Verify") >= uint64_t(address) + size;
}
