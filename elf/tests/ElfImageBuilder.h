#pragma once
// Builds small ELF images of either class and byte order for tests: sections with their
// bytes, a symbol table with its string table, and program headers over chosen sections.
#include <QByteArray>
#include <cstdint>
#include <vector>

class ElfImageBuilder
{
public:
    struct Section
    {
        QByteArray name;
        uint32_t type = 1;
        uint64_t flags = 0;
        uint64_t address = 0;
        QByteArray data;
        uint64_t noBitsSize = 0;
        uint32_t link = 0, info = 0;
        uint64_t entrySize = 0;
    };
    struct Symbol
    {
        QByteArray name;
        uint64_t value = 0, size = 0;
        uint8_t info = 0, other = 0;
        uint16_t sectionIndex = 0;
    };
    struct Program
    {
        uint32_t type = 1, flags = 5;
        uint64_t virtualAddress = 0, physicalAddress = 0, memorySize = 0;
        int section = -1; // whose bytes the program holds; -1 for none
    };

    ElfImageBuilder(bool is64 = false, bool bigEndian = false) : is64(is64), bigEndian(bigEndian) {}

    // Indexes count from 1; section 0 is the null section.
    int addSection(const Section &section);
    void addSymbol(const Symbol &symbol) { symbols.push_back(symbol); }
    void addProgram(const Program &program) { programs.push_back(program); }
    QByteArray build();

    // Byte offsets of header fields, for tests that damage them.
    int shoffOffset() const { return is64 ? 40 : 32; }
    int shnumOffset() const { return is64 ? 60 : 48; }
    int shstrndxOffset() const { return is64 ? 62 : 50; }
    int phoffOffset() const { return is64 ? 32 : 28; }
    void put(QByteArray &image, int offset, uint64_t value, int width) const;

    bool is64, bigEndian;
    uint16_t machine = 40, type = 2;
    uint64_t entry = 0;
    std::vector<Section> sections;
    std::vector<Symbol> symbols;
    std::vector<Program> programs;
    // Where build() placed each section's bytes (index 0 unused).
    std::vector<uint64_t> offsets;
};
