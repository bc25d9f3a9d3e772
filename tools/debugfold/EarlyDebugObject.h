#pragma once
// The early debug information of an object compiled for link-time optimisation as a plain
// relocatable object the final link takes: the ".gnu.debuglto_" sections under their usual names,
// with their relocations and the symbols these use, and nothing of the bitcode the link cannot read.
#include "elf/ElfFile.h"

#include <QByteArray>
#include <map>
#include <set>
#include <vector>

class EarlyDebugObject
{
public:
    // Builds the object from a parsed one (kept alive by the caller); throws HException when a
    // relocation is damaged or uses a symbol of a section that is not kept.
    explicit EarlyDebugObject(const ElfFile &object);

    // Writes the object in the class and byte order of the one it came from; throws on failure.
    void save(const Path &path);

private:
    void keepSections();
    // A kept group's member list with the output's section indexes.
    void fillGroup(uint32_t group, uint32_t symbolTableIndex);
    // Keeps the symbols of the kept sections, the file symbols and those the relocations use.
    void keepSymbols(const std::set<uint64_t> &referenced);
    // A relocation section's entries with the output's symbol indexes.
    QByteArray relocations(const ElfSection &section) const;
    void addSymbolTable();
    ElfSection &addSection(const QByteArray &name, const ElfSection *model, const QByteArray &contents);
    void layOut();

    const ElfFile &source;
    ElfFile output{false, 0, 0};
    // Input section and symbol indexes to the output's.
    std::map<uint32_t, uint16_t> sectionIndex;
    std::map<uint32_t, uint32_t> symbolIndex;
    std::vector<const ElfSymbol *> kept;
    std::vector<uint32_t> groups;
    std::vector<QByteArray> contents;
    QByteArray sectionNames, symbolNames;
};
