#include "TargetMemoryCursor.h"

#include "TargetMemoryInterface.h"

#include "base/core/HException.h"
#include "base/link/Endian.h"

namespace {

// Process-wide, as the server's operation table has no room for a context.
struct Cursor {
    TargetMemoryInterface *memory = nullptr;
    uint64_t address = 0;
} cursor;

TargetMemoryInterface &memory()
{
    if (!cursor.memory)
        throw HException("No target memory for the request");
    return *cursor.memory;
}

void advance()
{
    cursor.address += uint64_t(memory().wordSizeInBytes());
}

} // namespace

void TargetMemoryCursor::setCursor(TargetMemoryInterface *target, uint64_t address)
{
    cursor.memory = target;
    cursor.address = address;
}

uint64_t TargetMemoryCursor::address()
{
    return cursor.address;
}

uint64_t TargetMemoryCursor::cursorReadUnit()
{
    const uint64_t value = cursorReadWord();
    return memory().wordSizeInBytes() == 2 ? value & 0xFFFF : value;
}

uint64_t TargetMemoryCursor::cursorReadWord()
{
    const uint64_t value = memory().peekWord(cursor.address);
    advance();
    return value;
}

uint32_t TargetMemoryCursor::cursorReadUint32()
{
    unsigned char bytes[4] = {};
    memory().readBytes(cursor.address, 4, bytes);
    advance();
    return uint32_t(Endian::unpackNumber(bytes, 0, 4, memory().isBigEndian() ? Endian::BigEndian : Endian::LittleEndian));
}

void TargetMemoryCursor::cursorWriteWord(uint64_t value)
{
    const uint64_t target = cursorReadWord();
    memory().pokeWord(target, value);
}
