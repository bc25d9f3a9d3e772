#pragma once
// What the project load-file list asks of its host: addresses that a load file does not carry.
#include <cstdint>

class ProjectLoadFileListHelperFunctions
{
public:
    virtual ~ProjectLoadFileListHelperFunctions() = default;
    // False when no load address is given.
    virtual bool loadAddress(uint64_t &address) = 0;
    virtual bool startAddress(uint64_t &address) = 0;
};
