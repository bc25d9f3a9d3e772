/*
 * Reads test input into memory and turns ELF32 bytes into a parsed program file. An ar archive is
 * walked from one 60-byte member header to the next, and each member's bytes are copied out, so a
 * caller can pass them on to the ELF reader. Unusable input gives an empty vector or a null
 * pointer, and a member that runs past the end stops the walk with the earlier ones kept.
 */
#include "TestObjectReader.h"

#include "elf/ElfFile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace TestObjectReader {

std::vector<uint8_t> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::unique_ptr<ElfDwarfFile> readElf(const std::vector<uint8_t> &bytes, const std::string &path)
{
    // The size test comes first because it keeps the reads of the magic and of byte 4, the class
    // byte where 1 means 32-bit, inside the buffer; 52 is the ELF32 header's size.
    if (bytes.size() < 52 || std::memcmp(bytes.data(), "\177ELF", 4) != 0 || bytes[4] != 1)
        return nullptr;
    auto file = std::make_unique<ElfDwarfFile>(Path(QString::fromStdString(path)));
    file->elf = std::make_unique<ElfFile>(false, 0, 0);
    auto *copy = new uint8_t[bytes.size()];
    std::memcpy(copy, bytes.data(), bytes.size());
    file->elf->path = file->path;
    file->elf->parse(copy, bytes.size());
    return file;
}

std::vector<Member> readArchive(const std::string &path)
{
    std::vector<uint8_t> bytes = readFile(path);
    std::vector<Member> members;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "!<arch>\n", 8) != 0)
        return members;
    std::string longNames;
    size_t at = 8;
    while (at + 60 <= bytes.size()) {
        std::string name(reinterpret_cast<const char *>(&bytes[at]), 16);
        size_t size = std::strtoul(std::string(reinterpret_cast<const char *>(&bytes[at + 48]), 10).c_str(), nullptr, 10);
        size_t data = at + 60;
        if (data + size > bytes.size())
            break;
        name = name.substr(0, name.find_last_not_of(' ') + 1);
        if (name == "//") {
            longNames.assign(bytes.begin() + data, bytes.begin() + data + size);
        } else if (name != "/" && name != "/SYM64/") {
            if (name[0] == '/') {
                size_t offset = std::strtoul(name.c_str() + 1, nullptr, 10);
                // "/17" names the entry at offset 17 of the "//" member, up to its newline.
                name = longNames.substr(offset, longNames.find('\n', offset) - offset);
            }
            if (!name.empty() && name.back() == '/')
                name.pop_back();
            members.push_back({name, std::vector<uint8_t>(bytes.begin() + data, bytes.begin() + data + size)});
        }
        // Members start at even offsets: 5 bytes of data at 68 end at 73, so the next header is at
        // 74.
        at = data + size + (size & 1);
    }
    return members;
}

} // namespace TestObjectReader
