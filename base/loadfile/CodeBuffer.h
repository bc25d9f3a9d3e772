#pragma once
// A writer that turns bytes at target addresses into a load file: set the first address,
// write the bytes one by one (a new address where they jump), finish, delete.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

class CodeBuffer
{
public:
    CodeBuffer(const CodeBuffer &) = delete;
    CodeBuffer &operator=(const CodeBuffer &) = delete;
    // Closes the file; bytes still pending without `finish` are lost.
    virtual ~CodeBuffer();
    virtual void setAddress(uint32_t address) = 0;
    virtual void writeByte(unsigned char byte) = 0;
    // Writes what is pending and the closing record (only S-records and Tektronix hex use the
    // start address). False when the file could not be opened or a write failed.
    virtual bool finish(uint32_t startAddress) = 0;
    // `count` bytes as if written one by one; writers override it where a block goes faster.
    virtual void writeBytes(const unsigned char *bytes, size_t count);

    // A writer for the format named by its extension: "hex" (Intel hex), "lst", "srec", "bin"
    // or "txt"; null, with no file opened, for any other name.
    static std::unique_ptr<CodeBuffer> create(const std::string &format, const std::string &fileName);

protected:
    // Opens the file, replacing what it held.
    explicit CodeBuffer(const std::string &fileName);
    // Pushes the buffered text to the file and tells whether every write so far succeeded.
    bool flushStream();

    uint32_t address = 0;

private:
    // A large stream buffer: records and pages reach the file in few system calls. It is
    // declared first so that it outlives the stream, which flushes from it when closing.
    std::unique_ptr<char[]> streamBuffer;

protected:
    std::ofstream out;
};
