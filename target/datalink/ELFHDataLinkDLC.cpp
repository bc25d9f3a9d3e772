/*
 * Parses an ELF image on the host, copies up to four of its sections to the controller's RAM, then
 * turns symbol names into addresses for later reads, writes and calls. The parsed file stays in
 * elfFile for the life of the object because each operation looks its names up there again; link
 * is a bare pointer and must stay valid as long as the object is used. Names of data go through
 * dataAddress and names of functions through callAddress, and both throw the caller's text for an
 * unknown name. The combined operations resolve their names first and then make a single transact
 * exchange.
 */
#include "ELFHDataLinkDLC.h"

#include "ElfFile.h"
#include "ElfSection.h"
#include "ElfSymbol.h"
#include "HDataLinkDLC.h"
#include "HException.h"

#include <cstring>
#include <vector>

// The caller's bytes are read only during construction and can be released afterwards. Sections
// are checked and written one by one, so an exception for .data can come when .text is already on
// the target.
ELFHDataLinkDLC::ELFHDataLinkDLC(HDataLinkDLC *link, uint64_t size, const unsigned char *imageBytes)
    : elfFile(std::make_unique<ElfFile>(false, 0, 0)), link(link)
{
    unsigned start = 0, regionSize = 0;
    link->queryRegion(start, regionSize);
    // The file keeps its own copy of the image.
    auto *image = new uint8_t[size];
    std::memcpy(image, imageBytes, size);
    elfFile->parse(image, size);
    // Summed in 64 bits: a region of 0x1000 bytes at 0xFFFFF000 ends at 0x100000000, which 32 bits
    // would wrap to 0, and then no section would fit.
    const uint64_t regionEnd = uint64_t(start) + regionSize;
    for (const char *name : {".text", ".rodata", ".data", ".bss"}) {
        // A section the program does not have is passed over; a stub without initialised variables
        // may lack .data.
        const ElfSection *section = elfFile->findSection(QString::fromLatin1(name));
        if (!section)
            continue;
        // The end is exclusive: 0x40 bytes at 0x20000FC0 still fit a region that ends at
        // 0x20001000.
        if (section->sh_addr < start || section->sh_addr + section->sh_size > regionEnd)
            throw HException("section won't fit in DLC region");
        // .bss takes no bytes in the file, so a block of zeros is sent for it. Without that its
        // variables would start with whatever the RAM held.
        const bool zeroed = std::strcmp(name, ".bss") == 0 || !section->data;
        std::vector<unsigned char> zeros(zeroed ? section->sh_size : 0);
        if (!link->poke(uint32_t(section->sh_addr), uint32_t(section->sh_size),
                        zeroed ? zeros.data() : section->data))
            throw HException("HDataLinkDLC::poke failed");
    }
}

// Defined here because the header only forward-declares ElfFile, and unique_ptr needs the complete
// type to delete it.
ELFHDataLinkDLC::~ELFHDataLinkDLC() = default;

namespace {
// The controller answers a status of 0 for a transfer it could not make: its bytes are not the
// target's, so the operation fails instead of handing them on.
void checkTransfer(int status, uint32_t length, const char *failure)
{
    if (length != 0 && status == 0)
        throw HException(failure);
}
} // namespace

const ARMElfSymbol &ELFHDataLinkDLC::symbol(const QString &name, const char *failure) const
{
    // The cast gives null both for a name that is not found and for a symbol of another class, so
    // one check covers both.
    const auto *found = dynamic_cast<const ARMElfSymbol *>(elfFile->findSymbol(name));
    if (!found)
        throw HException(failure);
    return *found;
}

uint32_t ELFHDataLinkDLC::dataAddress(const QString &name, uint32_t offset, const char *failure) const
{
    // The offset counts bytes from the symbol's start: a symbol at 0x20000040 with offset 3 gives
    // 0x20000043.
    return uint32_t(symbol(name, failure).address()) + offset;
}

uint32_t ELFHDataLinkDLC::callAddress(const QString &name, const char *failure) const
{
    const ARMElfSymbol &function = symbol(name, failure);
    // Bit 0 of a branch target selects Thumb state, so a Thumb function at 0x20000010 is called as
    // 0x20000011. Data addresses must not get this bit.
    return uint32_t(function.address()) | (function.instructionSet == 1 ? 1u : 0u);
}

uint32_t ELFHDataLinkDLC::callSymbol(const QString &name, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3)
{
    return link->call(callAddress(name, "symbol not found"), r0, r1, r2, r3);
}

uint64_t ELFHDataLinkDLC::symbolSize(const QString &name)
{
    return symbol(name, "symbol not found").st_size;
}

void ELFHDataLinkDLC::readSymbol(const QString &name, uint32_t length, unsigned char *buffer, uint32_t offset)
{
    checkTransfer(link->peek(dataAddress(name, offset, "symbol not found"), length, buffer), length,
                  "HDataLinkDLC::peek failed");
}

void ELFHDataLinkDLC::writeSymbol(const QString &name, uint32_t length, const unsigned char *data, uint32_t offset)
{
    // Unlike the reads, an answer of 0 fails here even when the length is 0, since this does not
    // go through checkTransfer.
    if (!link->poke(dataAddress(name, offset, "symbol not found"), length, data))
        throw HException("HDataLinkDLC::poke failed");
}

uint32_t ELFHDataLinkDLC::writeAndCall(const QString &writeName, uint32_t length, const unsigned char *data,
                                       uint32_t offset, const QString &callName, uint32_t r0, uint32_t r1,
                                       uint32_t r2, uint32_t r3)
{
    // Resolved ahead of the transact arguments, whose evaluation order C++ leaves open; with both
    // names unknown, the write symbol is the one reported.
    const uint32_t write = dataAddress(writeName, offset, "write symbol not found");
    unsigned result = 0;
    int status = 0, readStatus = 0;
    link->transact(write, length, data, &status, callAddress(callName, "call symbol not found"), r0, r1, r2, r3,
                   &result, 0, 0, nullptr, &readStatus);
    // The status is looked at after the whole exchange, so this exception does not say that the
    // function was not run.
    checkTransfer(status, length, "HDataLinkDLC::poke failed");
    return result;
}

void ELFHDataLinkDLC::writeAndCallNoResult(const QString &writeName, uint32_t length, const unsigned char *data,
                                           uint32_t offset, const QString &callName, uint32_t r0, uint32_t r1,
                                           uint32_t r2, uint32_t r3)
{
    const uint32_t write = dataAddress(writeName, offset, "write symbol not found");
    // Nothing asked back: the device sends no reply.
    link->transact(write, length, data, nullptr, callAddress(callName, "call symbol not found"), r0, r1, r2, r3,
                   nullptr, 0, 0, nullptr, nullptr);
}

uint32_t ELFHDataLinkDLC::callAndRead(const QString &callName, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                      const QString &readName, uint32_t length, unsigned char *buffer,
                                      uint32_t offset)
{
    // Looked up before the read symbol, so that an unknown function is reported first.
    const uint32_t call = callAddress(callName, "call symbol not found");
    unsigned result = 0;
    int status = 0, readStatus = 0;
    link->transact(0, 0, nullptr, &status, call, r0, r1, r2, r3, &result,
                   dataAddress(readName, offset, "read symbol not found"), length, buffer, &readStatus);
    checkTransfer(readStatus, length, "HDataLinkDLC::peek failed");
    return result;
}

uint32_t ELFHDataLinkDLC::writeCallAndRead(const QString &writeName, uint32_t length, const unsigned char *data,
                                           uint32_t offset, const QString &callName, uint32_t r0, uint32_t r1,
                                           uint32_t r2, uint32_t r3, const QString &readName, uint32_t readLength,
                                           unsigned char *buffer, uint32_t readOffset)
{
    // With all three names resolved in locals, an unknown one throws before anything is sent, and
    // the error names the first missing one in the order write, call, read.
    const uint32_t write = dataAddress(writeName, offset, "write symbol not found");
    const uint32_t call = callAddress(callName, "call symbol not found");
    const uint32_t read = dataAddress(readName, readOffset, "read symbol not found");
    unsigned result = 0;
    int status = 0, readStatus = 0;
    link->transact(write, length, data, &status, call, r0, r1, r2, r3, &result, read, readLength, buffer, &readStatus);
    // The write is checked before the read: if both failed, the poke failure is the one reported.
    checkTransfer(status, length, "HDataLinkDLC::poke failed");
    checkTransfer(readStatus, readLength, "HDataLinkDLC::peek failed");
    return result;
}
