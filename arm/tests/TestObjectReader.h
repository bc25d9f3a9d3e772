#pragma once
// Reads ELF32 ARM objects and ar archives of them into ARMObjectImage for the tests: the
// sections, symbols and relocation sections the listing reads, nothing more.
#include "ARMObjectImage.h"

#include <memory>
#include <string>
#include <vector>

namespace TestObjectReader {

// Null when the bytes are not an ELF32 file.
std::unique_ptr<ARMObjectImage> readElf(const std::vector<uint8_t> &bytes, const std::string &path);

struct Member {
    std::string name;
    std::vector<uint8_t> bytes;
};
std::vector<Member> readArchive(const std::string &path);

std::vector<uint8_t> readFile(const std::string &path);

} // namespace TestObjectReader
