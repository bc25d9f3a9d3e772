#include "CodeBuffer.h"

#include "BinaryBuffer.h"
#include "HexBuffer.h"
#include "IntelHexBuffer.h"
#include "SRecordBuffer.h"
#include "TIHexBuffer.h"

namespace {
const size_t streamBufferSize = 1 << 20;
}

CodeBuffer::CodeBuffer(const std::string &fileName) : streamBuffer(new char[streamBufferSize])
{
    // The buffer must be in place before the file opens.
    out.rdbuf()->pubsetbuf(streamBuffer.get(), streamBufferSize);
    out.open(fileName, std::ios::out | std::ios::trunc);
}

CodeBuffer::~CodeBuffer() = default;

bool CodeBuffer::flushStream()
{
    out.flush();
    return out.good();
}

void CodeBuffer::writeBytes(const unsigned char *bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        writeByte(bytes[i]);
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
