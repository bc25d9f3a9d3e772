#pragma once
// A small program placed into the RAM region of a data-link controller, whose variables the
// host reads and writes and whose functions it calls by symbol name.
#include <QString>
#include <cstdint>
#include <memory>

class ARMElfSymbol;
class ElfFile;
class HDataLinkDLC;

class ELFHDataLinkDLC
{
public:
    // Downloads the image's sections at their link addresses; they must lie in the region.
    ELFHDataLinkDLC(HDataLinkDLC *link, uint64_t size, const unsigned char *imageBytes);
    ELFHDataLinkDLC(const ELFHDataLinkDLC &) = delete;
    ELFHDataLinkDLC &operator=(const ELFHDataLinkDLC &) = delete;
    virtual ~ELFHDataLinkDLC();

    uint32_t callSymbol(const QString &name, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3);
    uint64_t symbolSize(const QString &name);
    void readSymbol(const QString &name, uint32_t length, unsigned char *buffer, uint32_t offset);
    void writeSymbol(const QString &name, uint32_t length, const unsigned char *data, uint32_t offset);
    uint32_t writeAndCall(const QString &writeName, uint32_t length, const unsigned char *data, uint32_t offset,
                          const QString &callName, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3);
    void writeAndCallNoResult(const QString &writeName, uint32_t length, const unsigned char *data, uint32_t offset,
                              const QString &callName, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3);
    uint32_t callAndRead(const QString &callName, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                         const QString &readName, uint32_t length, unsigned char *buffer, uint32_t offset);
    uint32_t writeCallAndRead(const QString &writeName, uint32_t length, const unsigned char *data, uint32_t offset,
                              const QString &callName, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                              const QString &readName, uint32_t readLength, unsigned char *buffer,
                              uint32_t readOffset);

private:
    // The symbol of that name, or HException with `failure`.
    const ARMElfSymbol &symbol(const QString &name, const char *failure) const;
    uint32_t dataAddress(const QString &name, uint32_t offset, const char *failure) const;
    uint32_t callAddress(const QString &name, const char *failure) const;

    std::unique_ptr<ElfFile> elfFile;
    HDataLinkDLC *link;
};
