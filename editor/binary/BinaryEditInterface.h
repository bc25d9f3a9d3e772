#pragma once
// The bytes behind a binary editor, with their read-only and fixed-length modes; the editor never
// touches a file itself.
#include <base/core/Path.h>

#include <QByteArray>

#include <cstdint>

class BinaryEditInterface
{
public:
    // Queries kept for later use; no editor asks them.
    virtual bool reservedQuery1() const = 0;
    virtual bool reservedQuery2() const = 0;
    virtual bool reservedQuery3() const = 0;
    virtual uint32_t size() const = 0;
    // False when the position holds no byte.
    virtual bool readByte(uint32_t position, unsigned char &byte) const = 0;
    // Refused when read-only or outside the data.
    virtual bool writeByte(uint32_t position, unsigned char value) = 0;
    // Refused when the length is fixed; at or past the end the data first grows with zero bytes.
    virtual bool insertByte(uint32_t position, unsigned char value) = 0;
    // With a fixed length the byte becomes 0 instead.
    virtual bool removeByte(uint32_t position) = 0;
    // Refused for a file that may not be written (one that does not exist among them); the file
    // stays as it was, and the data modified, unless every byte reached it.
    virtual bool save() = 0;
    // Writes the bytes to another file, after the replacement question for an existing one, and
    // adopts its path; the path and the modified state stay unless every byte reached it.
    virtual bool saveAs(const Path &path) = 0;
    virtual Path path() const = 0;
    virtual void setPath(const Path &path) = 0;
    // Read-only also fixes the length.
    virtual void toggleReadOnly() = 0;
    virtual void setReadOnly(bool on) = 0;
    virtual bool isReadOnly() const = 0;
    // Stays true while read-only.
    virtual void setFixedSize(bool fixed) = 0;
    virtual bool isFixedSize() const = 0;
    // Refused when the length is fixed; new bytes are 0.
    virtual bool resize(uint32_t length) = 0;
    // The first position at or after start holding the value; -1 when none.
    virtual int64_t indexOf(unsigned char value, uint32_t start) const = 0;
    virtual int64_t indexOf(unsigned char value) const = 0;
    // Replaces every byte; the modified state stays as it was.
    virtual void setData(const QByteArray &bytes) = 0;
    virtual bool isModified() const = 0;
    virtual void clearModified() = 0;
    virtual uint32_t count(unsigned char value) const = 0;
    virtual ~BinaryEditInterface() = default;

    // The byte at the position, 0 where there is none.
    unsigned char byteValue(uint32_t position) const
    {
        unsigned char byte = 0;
        return readByte(position, byte) ? byte : 0;
    }
};
