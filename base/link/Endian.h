#pragma once
// Reading and writing integers at a byte offset of a caller's buffer in a byte order
// chosen per call. Nothing is checked: the caller keeps offsets inside its buffer.

namespace Endian {

// Only 0 is little-endian; every other value acts as big-endian.
enum EndianType : int { LittleEndian = 0, BigEndian = 1 };

unsigned unpackUINT32(const unsigned char *buf, int offset, EndianType order);
void packUINT32(unsigned char *buf, int offset, unsigned value, EndianType order);
int unpackINT32(const unsigned char *buf, int offset, EndianType order);
void packINT32(unsigned char *buf, int offset, int value, EndianType order);

unsigned short unpackUINT16(const unsigned char *buf, int offset, EndianType order);
void packUINT16(unsigned char *buf, int offset, unsigned short value, EndianType order);
short unpackINT16(const unsigned char *buf, int offset, EndianType order);
void packINT16(unsigned char *buf, int offset, short value, EndianType order);

unsigned long unpackUINT64(const unsigned char *buf, int offset, EndianType order);
void packUINT64(unsigned char *buf, int offset, unsigned long value, EndianType order);
long unpackINT64(const unsigned char *buf, int offset, EndianType order);
void packINT64(unsigned char *buf, int offset, long value, EndianType order);

unsigned unpackUINT24(const unsigned char *buf, int offset, EndianType order);

// Any width: the value's low bytes, zero-extended when read; a width above 8 is written
// as the 8 value bytes and zero bytes for the rest; a width of 0 or less is nothing (0).
unsigned long unpackNumber(const unsigned char *buf, int offset, int width, EndianType order);
void packNumber(unsigned char *buf, int offset, unsigned long value, int width,
                EndianType order);

} // namespace Endian
