#include "TargetIOArguments.h"

#include "target/memory/TargetMemoryCursor.h"
#include "target/memory/TargetMemoryInterface.h"

#include <cstring>

namespace {
constexpr uint32_t kMaximumString = 1024;
}

void TargetIOArguments::start(TargetMemoryInterface *memory, uint64_t address, bool alignedLongs)
{
    argumentMemory = memory;
    TargetMemoryCursor::setCursor(memory, address);
    aligned = alignedLongs;
}

void TargetIOArguments::moveTo(uint64_t address)
{
    TargetMemoryCursor::setCursor(argumentMemory, address);
}

uint64_t TargetIOArguments::address() const
{
    return TargetMemoryCursor::address();
}

int TargetIOArguments::wordSize() const
{
    return argumentMemory->wordSizeInBytes();
}

uint64_t TargetIOArguments::readInt()
{
    return TargetMemoryCursor::cursorReadUnit();
}

int TargetIOArguments::readSignedInt()
{
    const uint64_t value = readInt();
    return wordSize() == 2 ? int(value) : int(int32_t(uint32_t(value)));
}

uint64_t TargetIOArguments::readLong()
{
    return TargetMemoryCursor::cursorReadUint32();
}

uint64_t TargetIOArguments::readLongLong()
{
    uint64_t at = address();
    if (aligned && at % 8 != 0)
        at += 4;
    const uint64_t value = argumentMemory->peekUint64(at);
    moveTo(at + 8);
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
    const uint64_t at = address();
    const uint32_t bits = argumentMemory->peekUint32(at);
    moveTo(at + 4);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t TargetIOArguments::readPointer()
{
    return TargetMemoryCursor::cursorReadWord();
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
