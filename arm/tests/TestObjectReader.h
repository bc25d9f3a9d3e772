#pragma once
// Reads ELF32 ARM objects, and ar archives of them, as the program files the listings take.
#include "elf/ElfDwarfFile.h"

#include <memory>
#include <string>
#include <vector>

namespace TestObjectReader {

// Null when the bytes are not an ELF32 file.
std::unique_ptr<ElfDwarfFile> readElf(const std::vector<uint8_t> &bytes, const std::string &path);

struct Member {
    std::string name;
    std::vector<uint8_t> bytes;
};
std::vector<Member> readArchive(const std::string &path);

std::vector<uint8_t> readFile(const std::string &path);

} // namespace TestObjectReader
