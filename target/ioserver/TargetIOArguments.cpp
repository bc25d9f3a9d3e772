#include "TargetIOArguments.h"

#include "target/memory/TargetMemoryInterface.h"

#include <cstring>

namespace {
constexpr uint32_t kMaximumString = 1024;
}

void TargetIOArguments::start(TargetMemoryInterface *memory, uint64_t address, bool alignedLongs)
{
    argumentMemory = memory;
    cursor = address;
    aligned = alignedLongs;
}

int TargetIOArguments::wordSize() const
{
    return argumentMemory->wordSizeInBytes();
}

uint64_t TargetIOArguments::readInt()
{
    const uint64_t value = argumentMemory->peekUint(cursor, wordSize());
    cursor += uint64_t(wordSize());
    return value;
}

int TargetIOArguments::readSignedInt()
{
    const uint64_t value = readInt();
    return wordSize() == 2 ? int(value) : int(int32_t(uint32_t(value)));
}

uint64_t TargetIOArguments::readLong()
{
    const uint64_t value = argumentMemory->peekUint32(cursor);
    cursor += uint64_t(wordSize());
    return value;
}

uint64_t TargetIOArguments::readLongLong()
{
    if (aligned && cursor % 8 != 0)
        cursor += 4;
    const uint64_t value = argumentMemory->peekUint64(cursor);
    cursor += 8;
    return value;
}

double TargetIOArguments::readDouble()
{
    const uint64_t bits = readLongLong();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double TargetIOArguments::readFloat()
{
    const uint32_t bits = argumentMemory->peekUint32(cursor);
    cursor += 4;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t TargetIOArguments::readPointer()
{
    const uint64_t value = argumentMemory->peekWord(cursor);
    cursor += uint64_t(wordSize());
    return value;
}

const char *TargetIOArguments::readString(TargetMemoryInterface *textMemory)
{
    const uint64_t pointer = readPointer();
    return pointer ? stringAt(pointer, textMemory) : nullptr;
}

const char *TargetIOArguments::stringAt(uint64_t address, TargetMemoryInterface *textMemory)
{
    TargetMemoryInterface *memory = textMemory ? textMemory : argumentMemory;
    strings.push_back(memory->peekString(address, kMaximumString, 4, 4).toLatin1().toStdString());
    return strings.back().c_str();
}
