#pragma once
// Small object images made by hand: sections with bytes, symbols and relocations.
#include "ARMObjectImage.h"

#include <initializer_list>

class ImageBuilder
{
public:
    explicit ImageBuilder(bool executable)
    {
        image.executable = executable;
        image.sections.emplace_back(); // index 0 is no section
        image.symbols.emplace_back();
    }

    uint32_t section(const std::string &name, uint32_t address, std::vector<uint8_t> bytes,
                     uint32_t flags = ARMObjectImage::alloc | ARMObjectImage::execute,
                     uint32_t type = ARMObjectImage::progbits)
    {
        ARMObjectImage::Section s;
        s.name = name;
        s.index = static_cast<uint32_t>(image.sections.size());
        s.type = type;
        s.flags = flags;
        s.address = address;
        s.size = static_cast<uint32_t>(bytes.size());
        s.alignment = 4;
        if (type != ARMObjectImage::nobits)
            s.bytes = std::move(bytes);
        image.sections.push_back(s);
        return s.index;
    }

    uint32_t symbol(const std::string &name, uint32_t address, uint32_t section, int kind = 2,
                    uint8_t info = 0, uint32_t size = 0)
    {
        ARMObjectImage::Symbol s;
        s.name = name;
        s.index = static_cast<uint32_t>(image.symbols.size());
        s.address = address;
        s.sectionIndex = section;
        s.kind = kind;
        s.info = info;
        s.size = size;
        image.symbols.push_back(s);
        return s.index;
    }

    // A REL (8-byte) or RELA (12-byte) section of (offset, type, symbol[, addend]) entries.
    void relocations(uint32_t target, bool withAddends,
                     std::initializer_list<std::initializer_list<uint32_t>> entries)
    {
        std::vector<uint8_t> bytes;
        auto put = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        for (auto entry : entries) {
            auto it = entry.begin();
            uint32_t offset = it[0], type = it[1], symbol = it[2];
            put(offset);
            put((symbol << 8) | type);
            if (withAddends)
                put(entry.size() > 3 ? it[3] : 0);
        }
        uint32_t index = section(withAddends ? ".rela" : ".rel", 0, bytes, 0,
                                 withAddends ? ARMObjectImage::rela : ARMObjectImage::rel);
        image.sections[index].info = target;
        if (image.sections[target].relocationSection < 0)
            image.sections[target].relocationSection = int(index);
    }

    ARMObjectImage &finish()
    {
        image.index();
        return image;
    }

    ARMObjectImage image;
};

// Little-endian bytes of halfwords and words.
inline std::vector<uint8_t> halfwords(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> bytes;
    for (uint32_t v : values) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    return bytes;
}

inline std::vector<uint8_t> words(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> bytes;
    for (uint32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return bytes;
}
