// The public-name tables, the DWARF 5 name index and the file names of a line-table header,
// read from small hand-made sections.
#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "base/core/Path.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void put(Bytes &b, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        b.push_back(uint8_t(value >> (8 * i)));
}

void putName(Bytes &b, const char *name)
{
    for (; *name; ++name)
        b.push_back(uint8_t(*name));
    b.push_back(0);
}

// One pubnames set of a unit; offsets are 8 bytes wide in a 64-bit set.
Bytes publicNameSet(uint64_t unitOffset, const std::vector<std::pair<uint64_t, const char *>> &names, bool wide)
{
    const int offsetSize = wide ? 8 : 4;
    Bytes body;
    put(body, 2, 2);
    put(body, unitOffset, offsetSize);
    put(body, 0x100, offsetSize);
    for (const auto &[offset, name] : names) {
        put(body, offset, offsetSize);
        putName(body, name);
    }
    put(body, 0, offsetSize);
    Bytes set;
    if (wide) {
        put(set, 0xffffffff, 4);
        put(set, body.size(), 8);
    } else {
        put(set, body.size(), 4);
    }
    set.insert(set.end(), body.begin(), body.end());
    return set;
}

QStringList entries(const DwarfFile::NameIndex &index)
{
    QStringList rows;
    for (const DwarfNameEntry &e : index)
        rows << QStringLiteral("%1 %2 %3").arg(e.name).arg(e.unitOffset, 0, 16).arg(e.entryOffset, 0, 16);
    return rows;
}

TEST(DwarfNameTables, PublicNamesOfEachSetCarryTheirUnit)
{
    DwarfFile file(Endian::LittleEndian, true);
    Bytes section = publicNameSet(0x10, {{0x2a, "main"}, {0x40, "counter"}}, false);
    // Zero padding between two sets.
    put(section, 0, 4);
    const Bytes second = publicNameSet(0x80, {{0x33, "tick"}}, false);
    section.insert(section.end(), second.begin(), second.end());
    const Bytes wide = publicNameSet(0x1000, {{0x44, "far"}}, true);
    section.insert(section.end(), wide.begin(), wide.end());
    DwarfFile::NameIndex index;
    file.readPublicNames(section.data(), int32_t(section.size()), index);
    EXPECT_EQ(entries(index), (QStringList{"main 10 2a", "counter 10 40", "tick 80 33", "far 1000 44"}));

    DwarfFile::NameIndex none;
    file.readPublicNames(section.data(), 0, none);
    EXPECT_TRUE(none.empty());
}

// A name index with one bucket and two names; abbreviation 5 is (DW_TAG_subprogram,
// DW_IDX_die_offset/DW_FORM_ref4). Each name lists the entries given for it.
Bytes nameIndex(const std::vector<uint32_t> &units, const std::vector<std::vector<uint32_t>> &names)
{
    Bytes pool;
    std::vector<uint32_t> offsets;
    for (const auto &dies : names) {
        offsets.push_back(uint32_t(pool.size()));
        for (uint32_t die : dies) {
            pool.push_back(5);
            put(pool, die, 4);
        }
        pool.push_back(0);
    }
    Bytes body;
    put(body, 5, 2);
    put(body, 0, 2);
    for (uint64_t count : {uint64_t(units.size()), uint64_t(0), uint64_t(0), uint64_t(1), uint64_t(names.size()),
                           uint64_t(7), uint64_t(0)})
        put(body, count, 4);
    for (uint32_t unit : units)
        put(body, unit, 4);
    put(body, 1, 4);  // the bucket
    for (size_t i = 0; i < 2 * names.size(); ++i)
        put(body, 0, 4);  // hashes and string offsets
    for (uint32_t offset : offsets)
        put(body, offset, 4);
    for (uint8_t b : {5, 0x2e, 3, 0x13, 0, 0, 0})
        body.push_back(b);
    body.insert(body.end(), pool.begin(), pool.end());
    Bytes section;
    put(section, body.size(), 4);
    section.insert(section.end(), body.begin(), body.end());
    return section;
}

QStringList references(const DwarfFile &file)
{
    QStringList rows;
    for (const DwarfNameIndexEntry &e : file.nameIndexEntries)
        rows << QStringLiteral("%1 %2 %3").arg(e.entryOffset, 0, 16).arg(e.unitOffset, 0, 16).arg(e.tag, 0, 16);
    return rows;
}

TEST(DwarfNameTables, NameIndexReferencesKeepTheTagOfTheirAbbreviation)
{
    DwarfFile file(Endian::LittleEndian, true);
    // The second name has two entries, as an overloaded function has.
    const Bytes section = nameIndex({0x30}, {{0x2a}, {0x51, 0x60}});
    file.readNameIndex(section.data(), int32_t(section.size()));
    EXPECT_EQ(references(file), (QStringList{"2a 30 2e", "51 30 2e", "60 30 2e"}));
    EXPECT_EQ(file.indexedUnits, std::set<uint32_t>{0x30});

    // Without a unit to place them in, the entries name nothing.
    DwarfFile unitless(Endian::LittleEndian, true);
    const Bytes bare = nameIndex({}, {{0x2a}});
    unitless.readNameIndex(bare.data(), int32_t(bare.size()));
    EXPECT_TRUE(unitless.nameIndexEntries.empty());
    EXPECT_TRUE(unitless.indexedUnits.empty());
}

TEST(DwarfNameTables, LineTableFileNamesOfAnOlderHeader)
{
    DwarfFile file(Endian::LittleEndian, true);
    DwarfCompilationUnit unit(Endian::LittleEndian);
    unit.addIncludeDirectory("src");
    unit.addIncludeDirectory("/usr/include");
    file.addIncludeFile(&unit, 1, 0, 0, "main.c", "/work");
    file.addIncludeFile(&unit, 0, 0, 0, "main.c", "/work");
    file.addIncludeFile(&unit, 2, 0, 0, "stdio.h", "/work");
    file.addIncludeFile(&unit, 1, 0, 0, "/opt/x.h", "/work");
    QStringList paths;
    for (const Path &path : unit.files)
        paths << path.toString();
    // A relative include directory counts from the compilation directory, as DWARF defines it.
    EXPECT_EQ(paths, (QStringList{"/work/src/main.c", "/work/main.c", "/usr/include/stdio.h", "/opt/x.h"}));
}

} // namespace
