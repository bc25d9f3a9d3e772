#pragma once
// Small ARM ELF files made by hand: sections with bytes, symbols and relocations, loaded as the
// program file the listings take.
#include "ElfImageBuilder.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/dwarf/DwarfFile.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

enum : uint32_t { sectionSymbolInfo = STT_SECTION };

class ImageBuilder
{
public:
    explicit ImageBuilder(bool executable) { elf.type = executable ? ET_EXEC : 1; }

    uint32_t section(const std::string &name, uint32_t address, const std::vector<uint8_t> &bytes,
                     uint64_t flags = SHF_ALLOC | SHF_EXECINSTR, uint32_t type = SHT_PROGBITS)
    {
        ElfImageBuilder::Section s;
        s.name = QByteArray::fromStdString(name);
        s.type = type;
        s.flags = flags;
        s.address = address;
        if (type == SHT_NOBITS)
            s.noBitsSize = bytes.size();
        else
            s.data = QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
        return uint32_t(elf.addSection(s));
    }

    // kind: 0 ARM code, 1 Thumb code (both made function symbols), 2 anything else.
    uint32_t symbol(const std::string &name, uint32_t address, uint32_t section, int kind = 2,
                    uint8_t info = 0, uint32_t size = 0)
    {
        ElfImageBuilder::Symbol s;
        s.name = QByteArray::fromStdString(name);
        s.value = kind == 1 ? address | 1 : address;
        s.size = size;
        s.info = kind == 2 ? info : uint8_t((info & 0xF0) | STT_FUNC);
        s.sectionIndex = uint16_t(section);
        elf.addSymbol(s);
        return uint32_t(elf.symbols.size()); // the null symbol comes first
    }

    // A REL (8-byte) or RELA (12-byte) section of (offset, type, symbol[, addend]) entries.
    void relocations(uint32_t target, bool withAddends, std::initializer_list<std::initializer_list<uint32_t>> entries)
    {
        std::vector<uint8_t> bytes;
        auto put = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        for (auto entry : entries) {
            auto it = entry.begin();
            put(it[0]);
            put((it[2] << 8) | it[1]);
            if (withAddends)
                put(entry.size() > 3 ? it[3] : 0);
        }
        uint32_t index = section(withAddends ? ".rela" : ".rel", 0, bytes, 0, withAddends ? SHT_RELA : SHT_REL);
        elf.sections[index - 1].info = target;
    }

    // Line rows of a source file, as the program's DWARF line table gives them.
    void lineRow(uint32_t address, const std::string &file, int32_t line)
    {
        rows.push_back({address, file, line});
    }
    // The code range of the one compilation unit the rows belong to.
    void unitRange(uint32_t start, uint32_t length)
    {
        unitStart = start;
        unitLength = length;
    }

    ElfDwarfFile &finish()
    {
        QByteArray image = elf.build();
        // Every section of these files is word-aligned (ELF32 headers: sh_addralign at 32 of 40 bytes).
        const auto shoff = uint32_t(uint8_t(image[32])) | uint32_t(uint8_t(image[33])) << 8
                           | uint32_t(uint8_t(image[34])) << 16 | uint32_t(uint8_t(image[35])) << 24;
        for (size_t i = 1; i <= elf.sections.size(); ++i)
            elf.put(image, int(shoff + i * 40 + 32), 4, 4);
        auto *copy = new uint8_t[size_t(image.size())];
        std::memcpy(copy, image.constData(), size_t(image.size()));
        file.elf = std::make_unique<ElfFile>(false, 0, 0);
        file.elf->parse(copy, uint64_t(image.size()));
        if (!rows.empty()) {
            file.dwarf.reset(new DwarfFile(Endian::LittleEndian, true));
            for (const Row &row : rows)
                file.dwarf->sourceAddressMap.addLine(Path(QString::fromStdString(row.file)), row.line, row.address);
            if (unitLength)
                file.dwarf->addUnitRange(0, unitStart, unitLength);
        }
        return file;
    }

    ElfImageBuilder elf;
    ElfDwarfFile file{Path(QStringLiteral("image"))};

private:
    struct Row {
        uint32_t address;
        std::string file;
        int32_t line;
    };
    std::vector<Row> rows;
    uint32_t unitStart = 0, unitLength = 0;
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
