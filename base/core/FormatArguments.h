#pragma once
// The caller's side of the target printf/scanf engines: every argument is fetched and every
// scanned result stored through these operations, so the values can live in a target's memory.
// Callers derive from it to carry their own context.
#include <cstdint>

struct FormatArguments
{
    uint64_t (*nextInt)(FormatArguments *self);
    uint64_t (*nextLong)(FormatArguments *self);
    uint64_t (*nextLongLong)(FormatArguments *self);
    double (*nextDouble)(FormatArguments *self);
    uint64_t (*nextPointer)(FormatArguments *self);
    const char *(*nextString)(FormatArguments *self);
    // printf %ln/%lln and %n: fetch the destination themselves from the next pointer argument.
    void (*storePrintedCountLong)(FormatArguments *self, uint64_t count);
    void (*storePrintedCount)(FormatArguments *self, uint64_t count);
    void (*storeText)(FormatArguments *self, uint64_t address, uint8_t byte);
    void (*storeScannedCountShort)(FormatArguments *self, uint64_t address, int64_t count);
    void (*storeScannedCount)(FormatArguments *self, uint64_t address, int64_t count);
    void (*storeScannedCountLong)(FormatArguments *self, uint64_t address, int64_t count);
    void (*storeScannedCountLongLong)(FormatArguments *self, uint64_t address, int64_t count);
    void (*storeChar)(FormatArguments *self, uint64_t address, int64_t value);
    void (*storeShort)(FormatArguments *self, uint64_t address, int64_t value);
    void (*storeInt)(FormatArguments *self, uint64_t address, int64_t value);
    void (*storeLong)(FormatArguments *self, uint64_t address, int64_t value);
    void (*storeLongLong)(FormatArguments *self, uint64_t address, int64_t value);
    void (*storeFloat)(FormatArguments *self, uint64_t address, double value);
    void (*storeDouble)(FormatArguments *self, uint64_t address, double value);
    void (*storeLongDouble)(FormatArguments *self, uint64_t address, double value);
    int longIs64Bit;
};
