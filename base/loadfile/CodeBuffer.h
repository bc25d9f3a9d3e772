#pragma once
// A writer that turns bytes at target addresses into a load file: set the first address,
// write the bytes one by one (a new address where they jump), finish, delete. The file takes its
// name only once `finish` succeeds, so a failed write never leaves half a load file behind.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class AtomicFile;

class CodeBuffer
{
public:
    CodeBuffer(const CodeBuffer &) = delete;
    CodeBuffer &operator=(const CodeBuffer &) = delete;
    // Without a successful `finish`, the old file (if any) stays as it was.
    virtual ~CodeBuffer();
    virtual void setAddress(uint32_t address) = 0;
    virtual void writeByte(unsigned char byte) = 0;
    // Writes what is pending and the closing record (only S-records and Tektronix hex use the
    // start address). False when the file could not be opened or a write failed.
    virtual bool finish(uint32_t startAddress) = 0;

    // A writer for the format named by its extension: "hex" (Intel hex), "lst", "srec", "bin"
    // or "txt"; null, with no file opened, for any other name.
    static std::unique_ptr<CodeBuffer> create(const std::string &format, const std::string &fileName);

protected:
    explicit CodeBuffer(const std::string &fileName);
    // Appends text or bytes to the file.
    void writeOut(const char *bytes, size_t count);
    // Writes what is buffered, puts the file in place and tells whether every step succeeded.
    bool flushStream();

    uint32_t address = 0;

private:
    std::unique_ptr<AtomicFile> file;
    // Records and pages reach the file in few system calls.
    std::unique_ptr<char[]> buffer;
    size_t buffered = 0;
    bool failed = false;
};
