#include "ElfArchive.h"

#include "base/core/HException.h"
#include "base/link/Endian.h"

#include <cstring>
#include <new>

namespace {

const uint64_t MagicSize = 8, HeaderSize = 60;

bool fieldIs(const uint8_t *field, const char *text, size_t length)
{
    return std::memcmp(field, text, length) == 0;
}

// A space-padded decimal field; false when it holds no digits or something else than digits and blanks.
bool decimalField(const uint8_t *field, size_t length, uint64_t &value)
{
    value = 0;
    size_t i = 0, digits = 0;
    for (; i < length && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) {
        if (value > (~uint64_t(0) - 9) / 10)
            return false;
        value = value * 10 + (field[i] - '0');
    }
    for (; i < length; ++i)
        if (field[i] != ' ')
            return false;
    return digits > 0;
}

} // namespace

bool isArchiveImage(const uint8_t *bytes)
{
    return std::memcmp(bytes, "!<arch>\n", MagicSize) == 0;
}

ElfArchive::ElfArchive(bool demangle) : demangle(demangle)
{
}

void ElfArchive::fail(uint64_t headerOffset, const QString &problem) const
{
    const QString where = archiveName.isEmpty() ? QStringLiteral("archive") : archiveName;
    throw HException(QStringLiteral("%1: member header at offset %2: %3").arg(where).arg(headerOffset).arg(problem)
                         .toLocal8Bit()
                         .toStdString());
}

uint64_t ElfArchive::dataSize(uint64_t header) const
{
    uint64_t size = 0;
    if (!decimalField(image + header + 48, 10, size))
        fail(header, QStringLiteral("invalid size field"));
    if (size > imageSize - header - HeaderSize)
        fail(header, QStringLiteral("size field %1 runs past the end of the archive").arg(size));
    return size;
}

void ElfArchive::readSymbolIndex(uint64_t data, uint64_t size)
{
    if (size < 4)
        return;
    const uint8_t *bytes = image + data;
    const uint64_t count = Endian::unpackUINT32(bytes, 0, Endian::BigEndian);
    // The offsets, then as many names as the index's data holds.
    if (count > (size - 4) / 4)
        return;
    uint64_t name = 4 + 4 * count;
    for (uint64_t i = 0; i < count && name < size; ++i) {
        const void *end = std::memchr(bytes + name, 0, size_t(size - name));
        if (!end)
            return;
        const uint64_t length = uint64_t(static_cast<const uint8_t *>(end) - (bytes + name));
        const uint32_t offset = Endian::unpackUINT32(bytes, int(4 + 4 * i), Endian::BigEndian);
        symbolIndex.emplace(QString::fromLatin1(reinterpret_cast<const char *>(bytes + name), int(length)), offset);
        name += length + 1;
    }
}

QString ElfArchive::memberName(uint64_t header, const uint8_t *longNames, uint64_t longNamesSize)
{
    const uint8_t *field = image + header;
    const uint8_t *start = field;
    uint64_t room = 16;
    if (field[0] == '/') {
        uint64_t offset = 0;
        if (!decimalField(field + 1, 15, offset))
            fail(header, QStringLiteral("invalid long name field"));
        if (!longNames || offset >= longNamesSize)
            fail(header, QStringLiteral("invalid long names table offset %1").arg(offset));
        start = longNames + offset;
        room = longNamesSize - offset;
    }
    // The image is only read: members may be parsed in place and the archive read again.
    const uint8_t *slash = static_cast<const uint8_t *>(std::memchr(start, '/', size_t(room)));
    if (!slash)
        fail(header, QStringLiteral("invalid archive file name"));
    return QString::fromLatin1(reinterpret_cast<const char *>(start), int(slash - start));
}

void ElfArchive::read(uint8_t *newImage, uint64_t size, const QString &fileName)
{
    image = newImage;
    imageSize = size;
    archiveName = fileName;
    uint64_t header = MagicSize;
    if (imageSize < MagicSize + HeaderSize)
        return;
    if (fieldIs(image + header, "/               ", 16)) {
        const uint64_t s = dataSize(header);
        readSymbolIndex(header + HeaderSize, s);
        header += HeaderSize + s + (s & 1);
    }
    const uint8_t *longNames = nullptr;
    uint64_t longNamesSize = 0;
    if (header <= imageSize - HeaderSize && fieldIs(image + header, "//              ", 16)) {
        longNamesSize = dataSize(header);
        longNames = image + header + HeaderSize;
        header += HeaderSize + longNamesSize + (longNamesSize & 1);
    }
    while (header < imageSize && imageSize - header > HeaderSize) {
        const QString name = memberName(header, longNames, longNamesSize);
        const uint64_t s = dataSize(header);
        if (header > 0xFFFFFFFFu)
            fail(header, QStringLiteral("member offset beyond 4 GiB"));
        const uint32_t key = uint32_t(header);
        auto file = std::make_unique<ElfFile>(demangle, 0, 0);
        file->symbolDetail = symbolDetail;
        file->headersOnly = headersOnly;
        if (borrowMembers) {
            file->parseBorrowed(image + header + HeaderSize, s);
        } else {
            uint8_t *copy = new (std::nothrow) uint8_t[s ? s : 1];
            if (!copy)
                fail(header, QStringLiteral("no memory for %1 bytes").arg(s));
            std::memcpy(copy, image + header + HeaderSize, size_t(s));
            file->parse(copy, s);
        }
        if (memberReader) {
            if (!memberReader(key, name, *file))
                return;
        } else {
            members.emplace(key, std::move(file));
            memberNames.emplace(key, name);
        }
        header += HeaderSize + s;
        if (header < imageSize && image[header] == '\n')
            ++header;
    }
}

ElfFile *ElfArchive::findMemberBySymbol(const QString &symbolName, QString &memberName) const
{
    const auto symbol = symbolIndex.find(symbolName);
    if (symbol == symbolIndex.end())
        return nullptr;
    const auto member = members.find(symbol->second);
    if (member == members.end())
        return nullptr;
    const auto name = memberNames.find(symbol->second);
    if (name != memberNames.end())
        memberName = name->second;
    return member->second.get();
}
