#pragma once
// One entry of an ELF symbol table; ARM files get ARMElfSymbol, which knows the instruction set
// and keeps the address with the Thumb bit cleared and the load displacement applied.
#include <QString>
#include <cstdint>

class ElfFile;

enum : uint8_t { STT_NOTYPE = 0, STT_OBJECT = 1, STT_FUNC = 2, STT_SECTION = 3, STT_FILE = 4 };
enum : uint8_t { STB_LOCAL = 0 };

class ElfSymbol
{
public:
    ElfSymbol() = default;
    virtual ~ElfSymbol();
    ElfSymbol(const ElfSymbol &) = delete;
    ElfSymbol &operator=(const ElfSymbol &) = delete;

    // Decodes a record (swap: the file is big-endian) and gives the pointer past it.
    virtual const uint8_t *read(const uint8_t *record, const ElfFile &file, bool demangle, uint32_t index, bool swap);
    virtual uint64_t address() const { return st_value; }
    uint8_t *write(uint8_t *out, const ElfFile &file) const;

    bool isNotLtoSymbol() const { return !name.startsWith(QLatin1String("__gnu_lto")); }
    uint8_t type() const { return st_info & 0xF; }
    uint8_t binding() const { return st_info >> 4; }

    uint32_t st_name = 0;
    uint8_t st_info = 0;
    uint8_t st_other = 0;
    uint16_t st_shndx = 0;
    uint64_t st_value = 0;
    uint64_t st_size = 0;
    QString name;
    uint32_t index = 0;
};

class ARMElfSymbol : public ElfSymbol
{
public:
    const uint8_t *read(const uint8_t *record, const ElfFile &file, bool demangle, uint32_t index,
                        bool swap) override;
    uint64_t address() const override { return adjustedAddress; }

    // 0 ARM code, 1 Thumb code, 2 not code.
    uint32_t instructionSet = 0;
    uint64_t adjustedAddress = 0;
};
