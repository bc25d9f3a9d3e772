#include "BinaryFileESClass.h"

#include <base/core/Crc32.h>
#include <base/link/Endian.h>
#include <script/ESContext.h>
#include <script/ESMemberTable.h>
#include <script/ESObjectRecord.h>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {
enum Id { Load, LoadAppend, Save, SaveRange, PeekUint32, PokeUint32, PeekBytes, PokeBytes, Crc32, Length, Resize };

const ESMemberRow kMembers[] = {
    {"load", "BinaryFile.prototype.load", 1, "<b>BinaryFile.load(path)</b> loads binary file from <i>path</i>."},
    {"loadAppend", "BinaryFile.prototype.loadAppend", 1,
     "<b>BinaryFile.loadAppend(path)</b> appends binary file from <i>path</i> to the binary image."},
    {"save", "BinaryFile.prototype.save", 1, "<b>BinaryFile.save(path)</b> saves the binary image to <i>path</i>."},
    {"saveRange", "BinaryFile.prototype.saveRange", 3,
     "<b>BinaryFile.saveRange(path, offset, length)</b> saves <i>length</i> bytes of the binary image from "
     "<i>offset</i> to <i>path</i>."},
    {"peekUint32", "BinaryFile.prototype.peekUint32", 2,
     "<b>BinaryFile.peekUint32(offset, littleEndian)</b> returns the 32-bit word at <i>offset</i>, "
     "<i>littleEndian</i> if true or undefined it will be little endian, otherwise it will be big endian."},
    {"pokeUint32", "BinaryFile.prototype.pokeUint32", 3,
     "<b>BinaryFile.pokeUint32(offset, value, littleEndian)</b> writes the 32-bit word <i>value</i> at "
     "<i>offset</i>, <i>littleEndian</i> if true or undefined it will be little endian, otherwise it will be big "
     "endian."},
    {"peekBytes", "BinaryFile.prototype.peekBytes", 2,
     "<b>BinaryFile.peekBytes(offset, length)</b> returns a byte array of <i>length</i> bytes from <i>offset</i>."},
    {"pokeBytes", "BinaryFile.prototype.pokeBytes", 2,
     "<b>BinaryFile.pokeBytes(offset, byteArray)</b> writes the bytes of <i>byteArray</i> at <i>offset</i>."},
    {"crc32", "BinaryFile.prototype.crc32", 2,
     "<b>BinaryFile.crc32(offset, length)</b> returns the CRC-32 of <i>length</i> bytes from <i>offset</i> using "
     "the standard CRC-32 polynomial (0x04C11DB7) with an initial value of 0xFFFFFFFF. Note that this "
     "implementation doesn't reflect the input or the output and the result is inverted."},
    {"length", "BinaryFile.prototype.length", 0, "<b>BinaryFile.length()</b> returns the length of the binary image."},
    {"resize", "BinaryFile.prototype.resize", 2,
     "<b>BinaryFile.resize(length, fill)</b> changes the size of the binary image to <i>length</i> bytes. If the "
     "operation extends the size, the binary image will be padded with bytes of value <i>fill</i>."},
};

// Undefined or true: little-endian.
Endian::EndianType byteOrder(ESContext *context, const ESValue &littleEndian)
{
    return littleEndian.isUndefined() || context->toBoolean(littleEndian) ? Endian::LittleEndian : Endian::BigEndian;
}

bool writeAll(const QString &path, const unsigned char *bytes, uint64_t count)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        return false;
    const ssize_t written = ::write(file, bytes, size_t(count));
    ::close(file);
    return written >= 0 && uint64_t(written) == count;
}
} // namespace

BinaryFileESClass::BinaryFileESClass() : ESClass("BinaryFile") {}

ESObjectRecord *BinaryFileESClass::install(ESContext *context)
{
    ESObjectRecord *object = ESClass::install(context);
    esInstallMemberTable(context, object, this, kMembers);
    return object;
}

int64_t BinaryFileESClass::countWithin(uint32_t offset, int64_t count) const
{
    const int64_t available = offset < imageLength ? int64_t(imageLength - offset) : 0;
    return std::min(count, available);
}

bool BinaryFileESClass::load(const QString &path, bool append)
{
    if (!append) {
        image.reset();
        imageLength = 0;
    }
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (file < 0)
        return false;
    struct stat status {};
    ::fstat(file, &status);
    // An appended file counts with the low 32 bits of its size.
    const uint64_t size = append ? uint32_t(status.st_size) : uint64_t(status.st_size);
    std::unique_ptr<unsigned char[]> next(new (std::nothrow) unsigned char[size_t(imageLength + size) + 1]);
    if (!next) {
        ::close(file);
        return false;
    }
    if (imageLength)
        std::memcpy(next.get(), image.get(), size_t(imageLength));
    const ssize_t got = ::read(file, next.get() + imageLength, size_t(size));
    ::close(file);
    image = std::move(next);
    imageLength += size;
    return got >= 0 && uint64_t(got) == size;
}

bool BinaryFileESClass::save(const QString &path, uint64_t offset, uint64_t count) const
{
    return writeAll(path, image.get() + offset, count);
}

void BinaryFileESClass::resize(uint32_t newLength, uint8_t fill)
{
    if (newLength <= imageLength) {
        // The bytes beyond stay in the buffer but are never reached again: growing pads anew.
        imageLength = newLength;
        return;
    }
    std::unique_ptr<unsigned char[]> next(new (std::nothrow) unsigned char[newLength]);
    if (!next)
        return;
    if (imageLength)
        std::memcpy(next.get(), image.get(), size_t(imageLength));
    std::memset(next.get() + imageLength, fill, size_t(newLength - imageLength));
    image = std::move(next);
    imageLength = newLength;
}

void BinaryFileESClass::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                             ESValue *argv)
{
    const int id = function ? function->memberId : -1;
    auto argument = [&](int i) { return esArgument(argc, argv, i); };
    auto offsetArgument = [&](int i) { return uint32_t(context->toInt32(argument(i))); };
    auto countArgument = [&](int i) { return int64_t(context->toInt32(argument(i))); };
    switch (id) {
    case Load:
    case LoadAppend:
        argv[0] = esBoolean(load(context->toString(argument(0)), id == LoadAppend));
        break;
    case Save:
        // Without an image nothing is written and no result is set.
        if (image)
            argv[0] = esBoolean(save(context->toString(argument(0)), 0, imageLength));
        break;
    case SaveRange: {
        const uint32_t offset = offsetArgument(1);
        if (!image || offset >= imageLength)
            break;
        // A negative length writes an empty file: the count never reaches outside the image.
        const int64_t count = std::max<int64_t>(0, countWithin(offset, countArgument(2)));
        argv[0] = esBoolean(save(context->toString(argument(0)), offset, uint64_t(count)));
        break;
    }
    case PeekUint32: {
        const uint32_t offset = offsetArgument(0);
        argv[0] = uint64_t(offset) + 4 > imageLength
                      ? ESValue()
                      : esNumberValue(Endian::unpackUINT32(image.get(), int(offset), byteOrder(context, argument(1))));
        break;
    }
    case PokeUint32: {
        const uint32_t offset = offsetArgument(0);
        const bool inside = uint64_t(offset) + 4 <= imageLength;
        if (inside)
            Endian::packUINT32(image.get(), int(offset), uint32_t(context->toInt32(argument(1))),
                               byteOrder(context, argument(2)));
        argv[0] = esBoolean(inside);
        break;
    }
    case PeekBytes:
    case Crc32: {
        const uint32_t offset = offsetArgument(0);
        const int64_t count = countWithin(offset, countArgument(1));
        if (count <= 0)
            argv[0] = ESValue();
        else if (id == PeekBytes)
            argv[0] = esObjectValue(context->newByteArray(image.get() + offset, int(count)));
        else
            argv[0] = esNumberValue(crc32(image.get() + offset, size_t(count)));
        break;
    }
    case PokeBytes: {
        const uint32_t offset = offsetArgument(0);
        int size = 0;
        const std::unique_ptr<uint8_t[]> bytes(context->toByteArray(argument(1), &size));
        const int64_t count = countWithin(offset, size);
        if (count > 0)
            std::memcpy(image.get() + offset, bytes.get(), size_t(count));
        argv[0] = esBoolean(count > 0);
        break;
    }
    case Length:
        argv[0] = esNumberValue(uint32_t(imageLength));
        break;
    case Resize: {
        const ESValue fill = argument(1);
        resize(uint32_t(context->toInt32(argument(0))), fill.isUndefined() ? 0xFF : uint8_t(context->toInt32(fill)));
        argv[0] = ESValue();
        break;
    }
    default:
        ESClass::call(context, function, thisObject, argc, argv);
    }
}
