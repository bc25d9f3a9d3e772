#include "TestObjectReader.h"

#include "Endian.h"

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

std::unique_ptr<ARMObjectImage> readElf(const std::vector<uint8_t> &bytes, const std::string &path)
{
    if (bytes.size() < 52 || std::memcmp(bytes.data(), "\177ELF", 4) != 0 || bytes[4] != 1)
        return nullptr;
    auto image = std::make_unique<ARMObjectImage>();
    image->path = path;
    image->bigEndian = bytes[5] != 1;
    Endian::EndianType order = image->bigEndian ? Endian::BigEndian : Endian::LittleEndian;
    auto u16 = [&](size_t at) { return at + 2 <= bytes.size() ? Endian::unpackUINT16(bytes.data(), at, order) : 0u; };
    auto u32 = [&](size_t at) { return at + 4 <= bytes.size() ? Endian::unpackUINT32(bytes.data(), at, order) : 0u; };
    image->executable = u16(16) == 2;
    uint32_t shoff = u32(32), shentsize = u16(46), shnum = u16(48), shstrndx = u16(50);
    struct Header { uint32_t name, type, flags, addr, offset, size, link, info, align, entsize; };
    std::vector<Header> headers;
    for (uint32_t i = 0; i < shnum; ++i) {
        size_t at = shoff + size_t(i) * shentsize;
        headers.push_back({u32(at), u32(at + 4), u32(at + 8), u32(at + 12), u32(at + 16),
                           u32(at + 20), u32(at + 24), u32(at + 28), u32(at + 32), u32(at + 36)});
    }
    auto stringAt = [&](uint32_t table, uint32_t offset) {
        if (table >= headers.size())
            return std::string();
        size_t at = size_t(headers[table].offset) + offset;
        std::string text;
        while (at < bytes.size() && bytes[at])
            text += static_cast<char>(bytes[at++]);
        return text;
    };
    for (uint32_t i = 0; i < headers.size(); ++i) {
        const Header &h = headers[i];
        ARMObjectImage::Section s;
        s.name = stringAt(shstrndx, h.name);
        s.index = i;
        s.type = h.type;
        s.flags = h.flags;
        s.address = h.addr;
        s.size = h.size;
        s.alignment = h.align;
        s.info = h.info;
        if (h.type != ARMObjectImage::nobits && size_t(h.offset) + h.size <= bytes.size())
            s.bytes.assign(bytes.begin() + h.offset, bytes.begin() + h.offset + h.size);
        image->sections.push_back(std::move(s));
    }
    // The first relocation section naming a section applies to it.
    for (uint32_t i = headers.size(); i-- > 0;)
        if ((headers[i].type == ARMObjectImage::rel || headers[i].type == ARMObjectImage::rela) &&
            headers[i].info < headers.size())
            image->sections[headers[i].info].relocationSection = int(i);
    for (const Header &h : headers) {
        if (h.type != 2) // SHT_SYMTAB
            continue;
        for (uint32_t at = h.offset, n = 0; at + 16 <= h.offset + h.size; at += 16, ++n) {
            ARMObjectImage::Symbol symbol;
            symbol.index = n;
            symbol.name = stringAt(h.link, u32(at));
            uint32_t value = u32(at + 4);
            symbol.size = u32(at + 8);
            symbol.info = bytes[at + 12];
            symbol.sectionIndex = u16(at + 14);
            if (symbol.sectionIndex >= 0xFF00)
                symbol.sectionIndex = 0;
            if ((symbol.info & 15) == 2) { // STT_FUNC
                symbol.kind = value & 1;
                value &= ~1u;
            }
            symbol.address = value;
            image->symbols.push_back(symbol);
        }
    }
    image->index();
    return image;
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
                name = longNames.substr(offset, longNames.find('\n', offset) - offset);
            }
            if (!name.empty() && name.back() == '/')
                name.pop_back();
            members.push_back({name, std::vector<uint8_t>(bytes.begin() + data, bytes.begin() + data + size)});
        }
        at = data + size + (size & 1);
    }
    return members;
}

} // namespace TestObjectReader
