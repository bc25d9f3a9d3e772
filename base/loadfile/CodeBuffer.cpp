#include "CodeBuffer.h"

#include "BinaryBuffer.h"
#include "HexBuffer.h"
#include "IntelHexBuffer.h"
#include "SRecordBuffer.h"
#include "TIHexBuffer.h"

CodeBuffer::CodeBuffer(const std::string &fileName) : out(fileName, std::ios::out | std::ios::trunc)
{
}

CodeBuffer::~CodeBuffer() = default;

bool CodeBuffer::flushStream()
{
    out.flush();
    return out.good();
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
