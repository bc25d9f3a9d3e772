#pragma once
// A static library (a Unix "ar" archive in the GNU layout) held in memory: its symbol index,
// one ElfFile per member and the member names, all keyed by the offset of the member's header.
#include "ElfFile.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

bool isArchiveImage(const uint8_t *bytes);

class ElfArchive
{
public:
    explicit ElfArchive(bool demangle);
    ElfArchive(const ElfArchive &) = delete;
    ElfArchive &operator=(const ElfArchive &) = delete;

    // Fills the maps from an image that isArchiveImage accepted; the caller keeps the image alive.
    // A damaged archive or member throws HException naming the archive (fileName), the member and
    // the field; the members read before stay in the maps.
    void read(uint8_t *image, uint64_t size, const QString &fileName = QString());
    ElfFile *findMemberBySymbol(const QString &symbolName, QString &memberName) const;

    std::map<QString, uint32_t> symbolIndex;
    std::map<uint32_t, std::unique_ptr<ElfFile>> members;
    std::map<uint32_t, QString> memberNames;
    bool demangle;
    // Members parse the archive's own image, which the caller then keeps unchanged as long as
    // them, instead of a copy each.
    bool borrowMembers = false;
    // What each member's symbol table is parsed into.
    ElfFile::SymbolDetail symbolDetail = ElfFile::SymbolDetail::Indexed;
    bool headersOnly = false;
    // When set, each member goes to it as it is read (its header offset, name and file) instead of
    // into the maps, so a dump holds one member at a time; answering false stops the reading.
    std::function<bool(uint32_t, const QString &, ElfFile &)> memberReader;
    uint8_t *image = nullptr;
    uint64_t imageSize = 0;

private:
    [[noreturn]] void fail(uint64_t headerOffset, const QString &problem) const;
    uint64_t dataSize(uint64_t header) const;
    void readSymbolIndex(uint64_t data, uint64_t size);
    QString memberName(uint64_t header, const uint8_t *longNames, uint64_t longNamesSize);

    QString archiveName;
};
