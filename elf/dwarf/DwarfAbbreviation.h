#pragma once
// One abbreviation declaration of ".debug_abbrev": the tag, the children flag and the
// (attribute, form) pairs that the entries using its code are read with.
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

struct DwarfAbbreviation
{
    void print(FILE *stream) const;

    uint32_t code = 0;
    uint32_t tag = 0;
    bool hasChildren = false;
    std::vector<std::pair<uint32_t, uint32_t>> attributeSpecs;
    std::vector<std::pair<uint32_t, int32_t>> implicitConstants;
};
