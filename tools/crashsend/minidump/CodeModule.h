#pragma once
// What a minidump says of one loaded module and of the machine, as the stack report needs them.
#include <cstdint>
#include <string>

struct CodeModule
{
    uint64_t base = 0;
    uint64_t size = 0;
    std::string codeFile;        // the path the module was loaded from
    std::string debugFile;       // the base name its symbols are filed under
    std::string debugIdentifier; // 32 hexadecimal digits of the build identifier and an age digit
    std::string version;         // empty when the dump gives none

    bool contains(uint64_t address) const { return address >= base && address - base < size; }
};

struct SystemInfo
{
    std::string os;
    std::string osVersion;
    std::string cpu;
    std::string cpuInfo;
    int cpuCount = 0;
};

// The last component of a path.
std::string baseName(const std::string &path);
