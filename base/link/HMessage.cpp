#include "HMessage.h"
#include "Endian.h"
#include "HIOInterface.h"
#include <base/core/HexText.h>

#include <cstring>
#include <vector>

namespace {

::Endian::EndianType byteOrder(HMessage::Endian order)
{
    return static_cast<::Endian::EndianType>(order);
}

// A negative size from a caller or a peer is an empty buffer, not a failed allocation.
int checkedSize(int size)
{
    return size < 0 ? 0 : size;
}

unsigned char *copyOf(const unsigned char *source, int size)
{
    auto *copy = new unsigned char[size_t(size)];
    if (size > 0)
        memcpy(copy, source, size_t(size));
    return copy;
}

} // namespace

HMessage::HMessage(int size)
    : bytes(new unsigned char[size_t(checkedSize(size))]()), length(checkedSize(size)), owner(true),
      headerLength(0), trailerLength(0), offset(0)
{
}

HMessage::HMessage(const unsigned char *source, int size)
    : bytes(nullptr), length(source ? checkedSize(size) : 0), owner(true), headerLength(0),
      trailerLength(0), offset(0)
{
    bytes = copyOf(source, length);
}

HMessage::HMessage(unsigned char *buffer, int size, bool owner, bool copy)
    : bytes(nullptr), length(buffer ? checkedSize(size) : 0), owner(owner), headerLength(0),
      trailerLength(0), offset(0)
{
    // A copy the message made itself is always its own to free.
    if (copy) {
        bytes = copyOf(buffer, length);
        this->owner = true;
    } else {
        bytes = buffer;
    }
}

HMessage::HMessage(const char *hexText, int textLength, int)
    : bytes(nullptr), length(0), owner(true), headerLength(0), trailerLength(0), offset(0)
{
    length = hexText ? checkedSize(parsehex(hexText, nullptr, textLength, -1)) : 0;
    bytes = new unsigned char[size_t(length)]();
    if (length > 0)
        parsehex(hexText, bytes, textLength, length);
}

HMessage::HMessage(std::string &hexText, int unused)
    : HMessage(hexText.c_str(), int(hexText.size()), unused)
{
}

HMessage::HMessage(const HMessage &other)
    : bytes(nullptr), length(0), owner(false), headerLength(0), trailerLength(0), offset(0)
{
    takeBytesOf(other);
}

HMessage &HMessage::operator=(const HMessage &other)
{
    if (this != &other) {
        release();
        takeBytesOf(other);
    }
    return *this;
}

HMessage::~HMessage()
{
    release();
}

void HMessage::release()
{
    if (owner && bytes)
        delete[] bytes;
    bytes = nullptr;
}

// An owning source's bytes are copied; a borrowed buffer stays shared.
void HMessage::takeBytesOf(const HMessage &other)
{
    length = other.length;
    owner = other.owner;
    headerLength = other.headerLength;
    trailerLength = other.trailerLength;
    offset = other.offset;
    bytes = other.owner && other.bytes ? copyOf(other.bytes, other.length) : other.bytes;
}

bool HMessage::fits(int position, int count) const
{
    return position >= 0 && count >= 0 && long(position) + count <= length;
}

int HMessage::advance(int moved)
{
    offset += moved;
    return moved;
}

void HMessage::read(HIOInterface *link)
{
    // Past what the link delivered the buffer reads as zeros, never as an older message.
    const int delivered = link->read(bytes, length);
    const int kept = delivered < 0 ? 0 : delivered > length ? length : delivered;
    if (kept < length)
        memset(bytes + kept, 0, size_t(length - kept));
}

void HMessage::write(HIOInterface *link)
{
    link->write(bytes, length);
}

int HMessage::packUINT32(unsigned value, Endian order)
{
    return advance(packUINT32(value, offset, order));
}

int HMessage::packUINT32(unsigned value, int position, Endian order)
{
    if (!fits(position, 4))
        return 0;
    ::Endian::packUINT32(bytes, position, value, byteOrder(order));
    return 4;
}

int HMessage::unpackUINT32(unsigned *out, Endian order)
{
    return advance(unpackUINT32(out, offset, order));
}

int HMessage::unpackUINT32(unsigned *out, int position, Endian order)
{
    *out = 0;
    if (!fits(position, 4))
        return 0;
    *out = ::Endian::unpackUINT32(bytes, position, byteOrder(order));
    return 4;
}

int HMessage::packINT32(int value, Endian order)
{
    return packUINT32(static_cast<unsigned>(value), order);
}

int HMessage::packINT32(int value, int position, Endian order)
{
    return packUINT32(static_cast<unsigned>(value), position, order);
}

int HMessage::unpackINT32(int *out, Endian order)
{
    return unpackUINT32(reinterpret_cast<unsigned *>(out), order);
}

int HMessage::unpackINT32(int *out, int position, Endian order)
{
    return unpackUINT32(reinterpret_cast<unsigned *>(out), position, order);
}

int HMessage::packUINT16(unsigned short value, Endian order)
{
    return advance(packUINT16(value, offset, order));
}

int HMessage::packUINT16(unsigned short value, int position, Endian order)
{
    if (!fits(position, 2))
        return 0;
    ::Endian::packUINT16(bytes, position, value, byteOrder(order));
    return 2;
}

int HMessage::unpackUINT16(unsigned short *out, Endian order)
{
    return advance(unpackUINT16(out, offset, order));
}

int HMessage::unpackUINT16(unsigned short *out, int position, Endian order)
{
    *out = 0;
    if (!fits(position, 2))
        return 0;
    *out = ::Endian::unpackUINT16(bytes, position, byteOrder(order));
    return 2;
}

int HMessage::packINT16(short value, Endian order)
{
    return packUINT16(static_cast<unsigned short>(value), order);
}

int HMessage::packINT16(short value, int position, Endian order)
{
    return packUINT16(static_cast<unsigned short>(value), position, order);
}

int HMessage::unpackINT16(short *out, Endian order)
{
    return unpackUINT16(reinterpret_cast<unsigned short *>(out), order);
}

int HMessage::unpackINT16(short *out, int position, Endian order)
{
    return unpackUINT16(reinterpret_cast<unsigned short *>(out), position, order);
}

int HMessage::packUINT8(unsigned char value)
{
    return advance(packUINT8(value, offset));
}

int HMessage::packUINT8(unsigned char value, int position)
{
    if (!fits(position, 1))
        return 0;
    bytes[position] = value;
    return 1;
}

int HMessage::unpackUINT8(unsigned char *out)
{
    return advance(unpackUINT8(out, offset));
}

int HMessage::unpackUINT8(unsigned char *out, int position)
{
    *out = 0;
    if (!fits(position, 1))
        return 0;
    *out = bytes[position];
    return 1;
}

int HMessage::packINT8(char value)
{
    return advance(packINT8(value, offset));
}

int HMessage::packINT8(char value, int position)
{
    if (!fits(position, 1))
        return 0;
    bytes[position] = static_cast<unsigned char>(value);
    return 1;
}

int HMessage::unpackINT8(char *out)
{
    return advance(unpackINT8(out, offset));
}

int HMessage::unpackINT8(char *out, int position)
{
    *out = 0;
    if (!fits(position, 1))
        return 0;
    *out = static_cast<char>(bytes[position]);
    return 1;
}

int HMessage::packData(const unsigned char *source, int count)
{
    return advance(packData(source, count, offset));
}

int HMessage::packData(const unsigned char *source, int count, int position)
{
    if (!fits(position, count))
        return 0;
    if (count > 0)
        memcpy(bytes + position, source, size_t(count));
    return count;
}

int HMessage::unpackData(unsigned char *out, int count)
{
    return advance(unpackData(out, count, offset));
}

int HMessage::unpackData(unsigned char *out, int count, int position)
{
    if (!fits(position, count))
        return 0;
    if (count > 0)
        memcpy(out, bytes + position, size_t(count));
    return count;
}

int HMessage::packString(const char *text)
{
    return advance(packString(text, offset));
}

int HMessage::packString(const char *text, int position)
{
    const size_t textLength = strlen(text) + 1;
    if (textLength > size_t(length) || !fits(position, int(textLength)))
        return 0;
    memcpy(bytes + position, text, textLength);
    return int(textLength);
}

int HMessage::unpackString(char *out, int max)
{
    return advance(unpackString(out, max, offset));
}

int HMessage::unpackString(char *out, int max, int position)
{
    if (!fits(position, 1))
        return 0;
    const int available = length - position;
    const void *zero = memchr(bytes + position, 0, size_t(available));
    const int stored =
        zero ? int(static_cast<const unsigned char *>(zero) - (bytes + position)) + 1 : available;
    const int copied = max < stored ? max : stored;
    if (copied > 0)
        memcpy(out, bytes + position, size_t(copied));
    return stored;
}

int HMessage::packULEB128(unsigned)
{
    return 0;
}

int HMessage::packULEB128(unsigned, int)
{
    return 0;
}

int HMessage::unpackULEB128(unsigned *out)
{
    return advance(unpackULEB128(out, offset));
}

int HMessage::unpackULEB128(unsigned *out, int position)
{
    return unpackLEB128At(out, position, false);
}

int HMessage::packLEB128(unsigned)
{
    return 0;
}

int HMessage::packLEB128(unsigned, int)
{
    return 0;
}

int HMessage::unpackLEB128(unsigned *out)
{
    return advance(unpackLEB128(out, offset));
}

int HMessage::unpackLEB128(unsigned *out, int position)
{
    return unpackLEB128At(out, position, true);
}

int HMessage::unpackLEB128At(unsigned *out, int position, bool isSigned)
{
    *out = 0;
    if (!fits(position, 1))
        return 0;
    const int maximum = 4;
    const int available = length - position < maximum ? length - position : maximum;
    unsigned value = 0;
    for (int k = 0; k < available; ++k) {
        const unsigned char byte = bytes[position + k];
        value |= unsigned(byte & 0x7F) << (7 * k);
        if (!(byte & 0x80)) {
            const int bitsRead = 7 * (k + 1);
            if (isSigned && (byte & 0x40))
                value |= ~0u << bitsRead;
            *out = value;
            return k + 1;
        }
    }
    *out = isSigned ? 0x7FFFFFFFu : 0xFFFFFFFFu;
    return available;
}

int HMessage::packChecksum(int, int, int)
{
    return 0;
}

int HMessage::unpackChecksum(int, int, int)
{
    return 0;
}

int HMessage::packCRC(int, int, int)
{
    return 0;
}

int HMessage::unpackCRC(int, int, int)
{
    return 0;
}

void HMessage::setOffset(int position)
{
    offset = position == -1 ? headerLength : position;
}

void HMessage::setHeaderLength(int headerBytes)
{
    headerLength = headerBytes;
}

void HMessage::setTrailerLength(int trailerBytes)
{
    trailerLength = trailerBytes;
}

HMessage HMessage::operator+(const HMessage &other) const
{
    HMessage joined(length + other.length);
    if (length > 0)
        memcpy(joined.bytes, bytes, size_t(length));
    if (other.length > 0)
        memcpy(joined.bytes + length, other.bytes, size_t(other.length));
    return joined;
}

bool HMessage::lengthOk(int position, int count) const
{
    return long(position) + count <= length;
}

bool HMessage::lengthOk(int count) const
{
    if (offset < headerLength)
        return false;
    return long(offset) + count <= long(length) - trailerLength;
}

void HMessage::dump() const
{
    hexdump(unsigned(length), bytes);
}

void HMessage::dump(std::string &out) const
{
    std::vector<char> text(size_t(length) * 3 + 1);
    const int textLength = binaryToASCIIHex(bytes, text.data(), length, true);
    out.assign(text.data(), size_t(textLength > 0 ? textLength : 0));
}
