#pragma once
// A typed message buffer: a fixed-size byte array with a cursor, into which values are
// packed and out of which they are unpacked, sent to and received from a data link.
// Probe plug-ins built apart share this class, so the order of its virtual operations
// and of its fields must not change.
#include <string>

class HIOInterface;

class HMessage
{
public:
    // Only 0 is little-endian; every other value acts as big-endian.
    enum Endian : int { LittleEndian = 0, BigEndian = 1 };

    // size bytes, all zero.
    explicit HMessage(int size);
    HMessage(const unsigned char *bytes, int size);
    // With copy the bytes are copied into a buffer the message owns; without it the
    // message uses buffer itself and frees it later only when owner is set.
    HMessage(unsigned char *buffer, int size, bool owner, bool copy);
    // The bytes of hexadecimal text (length -1: up to the terminating zero).
    HMessage(const char *hexText, int length, int unused);
    HMessage(std::string &hexText, int unused);
    HMessage(const HMessage &other);
    HMessage &operator=(const HMessage &other);

    // Every pack and unpack returns the bytes it wrote or read; the cursor forms add it
    // to the cursor. An access that does not lie inside the buffer moves nothing and
    // returns 0 (an unpacked number is then 0), so a peer's bytes can never carry a read
    // or write past the end; callers check with lengthOk first.
    virtual ~HMessage();
    virtual void read(HIOInterface *link);
    virtual void write(HIOInterface *link);
    virtual int packUINT32(unsigned value, Endian order);
    virtual int packUINT32(unsigned value, int position, Endian order);
    virtual int unpackUINT32(unsigned *out, Endian order);
    virtual int unpackUINT32(unsigned *out, int position, Endian order);
    virtual int packINT32(int value, Endian order);
    virtual int packINT32(int value, int position, Endian order);
    virtual int unpackINT32(int *out, Endian order);
    virtual int unpackINT32(int *out, int position, Endian order);
    virtual int packUINT16(unsigned short value, Endian order);
    virtual int packUINT16(unsigned short value, int position, Endian order);
    virtual int unpackUINT16(unsigned short *out, Endian order);
    virtual int unpackUINT16(unsigned short *out, int position, Endian order);
    virtual int packINT16(short value, Endian order);
    virtual int packINT16(short value, int position, Endian order);
    virtual int unpackINT16(short *out, Endian order);
    virtual int unpackINT16(short *out, int position, Endian order);
    virtual int packUINT8(unsigned char value);
    virtual int packUINT8(unsigned char value, int position);
    virtual int unpackUINT8(unsigned char *out);
    virtual int unpackUINT8(unsigned char *out, int position);
    virtual int packINT8(char value);
    virtual int packINT8(char value, int position);
    virtual int unpackINT8(char *out);
    virtual int unpackINT8(char *out, int position);
    virtual int packData(const unsigned char *bytes, int count);
    virtual int packData(const unsigned char *bytes, int count, int position);
    virtual int unpackData(unsigned char *out, int count);
    virtual int unpackData(unsigned char *out, int count, int position);
    // The text and its terminating zero.
    virtual int packString(const char *text);
    virtual int packString(const char *text, int position);
    // Copies at most max bytes of the stored text (a shortened copy has no terminator)
    // and returns the stored length plus 1, so the cursor lands after the text. A text
    // without a terminator inside the buffer ends at the buffer's end.
    virtual int unpackString(char *out, int max);
    virtual int unpackString(char *out, int max, int position);
    // Writing variable-length numbers is not offered: these write nothing and return 0.
    virtual int packULEB128(unsigned value);
    virtual int packULEB128(unsigned value, int position);
    // At most four bytes; an over-long or cut-off number gives 0xFFFFFFFF.
    virtual int unpackULEB128(unsigned *out);
    virtual int unpackULEB128(unsigned *out, int position);
    virtual int packLEB128(unsigned value);
    virtual int packLEB128(unsigned value, int position);
    // At most four bytes, sign-extended; an over-long or cut-off number gives 0x7FFFFFFF.
    virtual int unpackLEB128(unsigned *out);
    virtual int unpackLEB128(unsigned *out, int position);
    // Hooks for framed protocols; the plain message has no checksum and returns 0.
    virtual int packChecksum(int a, int b, int c);
    virtual int unpackChecksum(int a, int b, int c);
    virtual int packCRC(int a, int b, int c);
    virtual int unpackCRC(int a, int b, int c);
    // The cursor; -1 puts it after the header.
    virtual void setOffset(int position);
    virtual void setHeaderLength(int length);
    virtual void setTrailerLength(int length);

    HMessage operator+(const HMessage &other) const;
    unsigned char &operator[](int i) { return bytes[i]; }
    unsigned char operator[](int i) const { return bytes[i]; }
    unsigned char *data() const { return bytes; }
    int size() const { return length; }
    bool isEmpty() const { return length == 0; }
    bool lengthOk(int position, int count) const;
    // Whether count bytes fit between the cursor and the trailer (false inside the header).
    bool lengthOk(int count) const;
    // Prints the bytes as a hexadecimal dump to standard output.
    void dump() const;
    // Replaces out with the bytes as upper-case pairs separated by blanks.
    void dump(std::string &out) const;

protected:
    unsigned char *bytes;
    int length;
    bool owner;
    int headerLength;
    int trailerLength;
    int offset;

private:
    bool fits(int position, int count) const;
    int advance(int moved);
    int unpackLEB128At(unsigned *out, int position, bool isSigned);
    void release();
    void takeBytesOf(const HMessage &other);
};
