#pragma once
// The bytes of one macro section and the file that owns them (byte order, strings), as both macro
// readers hold them.
#include <cstdint>

class DwarfFile;

class DwarfMacroSection
{
public:
    DwarfFile *file = nullptr;
    const uint8_t *data = nullptr;
    int32_t size = 0;
};
