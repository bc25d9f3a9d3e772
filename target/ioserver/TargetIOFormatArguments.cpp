#include "TargetIOFormatArguments.h"

#include "TargetIOArguments.h"
#include "target/memory/TargetMemoryCursor.h"
#include "target/memory/TargetMemoryInterface.h"

#include <cstring>

namespace {
TargetIOArguments &of(FormatArguments *self)
{
    return static_cast<TargetIOFormatArguments *>(self)->arguments;
}

template <int Size>
void store(FormatArguments *self, uint64_t address, int64_t value)
{
    TargetIOArguments &arguments = of(self);
    const int size = Size == 0 ? arguments.wordSize() : Size;
    arguments.memory()->pokeUint(address, size, uint64_t(value));
}

void storeByte(FormatArguments *self, uint64_t address, uint8_t value)
{
    store<1>(self, address, value);
}

void storeCountWord(FormatArguments *, uint64_t count)
{
    TargetMemoryCursor::cursorWriteWord(count);
}

void storeFloat(FormatArguments *self, uint64_t address, double value)
{
    const float single = float(value);
    uint32_t bits;
    std::memcpy(&bits, &single, sizeof bits);
    of(self).memory()->pokeUint32(address, bits);
}

void storeDouble(FormatArguments *self, uint64_t address, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    of(self).memory()->pokeUint64(address, bits);
}
}

TargetIOFormatArguments::TargetIOFormatArguments(TargetIOArguments &list) : FormatArguments(), arguments(list)
{
    nextInt = [](FormatArguments *self) { return of(self).readInt(); };
    nextLong = [](FormatArguments *self) { return of(self).readLong(); };
    nextLongLong = [](FormatArguments *self) { return of(self).readLongLong(); };
    nextPointer = [](FormatArguments *self) { return of(self).readPointer(); };
    nextString = [](FormatArguments *self) { return of(self).readString(); };
    // The count is one target word for every %n form.
    storePrintedCountLong = storeCountWord;
    storePrintedCount = storeCountWord;
    storeText = storeByte;
    storeScannedCountShort = store<2>;
    storeScannedCount = store<0>;
    storeScannedCountLong = store<4>;
    storeScannedCountLongLong = store<8>;
    storeChar = store<1>;
    storeShort = store<2>;
    storeInt = store<0>;
    storeLong = store<4>;
    storeLongLong = store<8>;
    storeFloat = ::storeFloat;
    storeDouble = ::storeDouble;
    storeLongDouble = [](FormatArguments *, uint64_t, double) {};
    longIs64Bit = 0;
    setSinglePrecision(false);
}

void TargetIOFormatArguments::setSinglePrecision(bool single)
{
    if (single)
        nextDouble = [](FormatArguments *self) { return of(self).readFloat(); };
    else
        nextDouble = [](FormatArguments *self) { return of(self).readDouble(); };
}
