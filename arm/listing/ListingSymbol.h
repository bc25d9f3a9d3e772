#pragma once
// How the listings read the ELF reader's symbols: the instruction set of a code symbol and the
// mapping symbols that mark data.
#include "elf/ElfSymbol.h"

#include <cstdint>

namespace ListingSymbol {

// 0 ARM code, 1 Thumb code, 2 anything else.
inline uint32_t kind(const ElfSymbol *symbol)
{
    const auto *arm = dynamic_cast<const ARMElfSymbol *>(symbol);
    return arm ? arm->instructionSet : 2;
}

inline bool isCode(const ElfSymbol *symbol)
{
    return kind(symbol) < 2;
}

inline uint32_t address(const ElfSymbol *symbol)
{
    return static_cast<uint32_t>(symbol->address());
}

// "$d" or "$d." and a suffix; null is no mapping symbol.
inline bool isDataMapping(const ElfSymbol *mapping)
{
    return mapping && mapping->name.size() >= 2 && mapping->name.at(1) == QLatin1Char('d')
           && (mapping->name.size() == 2 || mapping->name.at(2) == QLatin1Char('.'));
}

} // namespace ListingSymbol
