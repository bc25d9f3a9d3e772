#include "CodeBuffer.h"

#include "AtomicFile.h"

#include "BinaryBuffer.h"
#include "HexBuffer.h"
#include "IntelHexBuffer.h"
#include "SRecordBuffer.h"
#include "TIHexBuffer.h"

#include <QString>
#include <cstring>

namespace {
const size_t streamBufferSize = 1 << 20;
}

CodeBuffer::CodeBuffer(const std::string &fileName)
    : file(new AtomicFile(QString::fromLocal8Bit(fileName.c_str()))), buffer(new char[streamBufferSize])
{
    failed = !file->open(0666);
}

CodeBuffer::~CodeBuffer() = default;

void CodeBuffer::writeOut(const char *bytes, size_t count)
{
    if (buffered + count > streamBufferSize) {
        failed = failed || !file->write(buffer.get(), buffered);
        buffered = 0;
        if (count > streamBufferSize) {
            failed = failed || !file->write(bytes, count);
            return;
        }
    }
    std::memcpy(buffer.get() + buffered, bytes, count);
    buffered += count;
}

bool CodeBuffer::flushStream()
{
    failed = failed || !file->write(buffer.get(), buffered);
    buffered = 0;
    return !failed && file->commit();
}

std::unique_ptr<CodeBuffer> CodeBuffer::create(const std::string &format, const std::string &fileName)
{
    if (format == "hex")
        return std::make_unique<IntelHexBuffer>(fileName);
    if (format == "lst")
        return std::make_unique<HexBuffer>(fileName);
    if (format == "srec")
        return std::make_unique<SRecordBuffer>(fileName);
    if (format == "bin")
        return std::make_unique<BinaryBuffer>(fileName);
    if (format == "txt")
        return std::make_unique<TIHexBuffer>(fileName);
    return nullptr;
}
