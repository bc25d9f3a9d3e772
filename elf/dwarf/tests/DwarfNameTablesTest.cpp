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

TEST(DwarfNameTables, NameIndexReferencesKeepTheTagOfTheirAbbreviation)
{
    // One unit at 0x30, one bucket, two names; abbreviation 5 is (DW_TAG_subprogram,
    // DW_IDX_die_offset/DW_FORM_ref4).
    Bytes body;
    put(body, 5, 2);
    put(body, 0, 2);
    for (uint64_t count : {1, 0, 0, 1, 2, 7, 0})
        put(body, count, 4);
    put(body, 0x30, 4);            // the unit
    put(body, 1, 4);               // the bucket
    put(body, 0, 4), put(body, 0, 4);  // hashes
    put(body, 0, 4), put(body, 0, 4);  // string offsets
    put(body, 0, 4), put(body, 6, 4);  // entry offsets
    for (uint8_t b : {5, 0x2e, 3, 0x13, 0, 0, 0})
        body.push_back(b);
    for (uint64_t die : {0x2a, 0x51}) {
        body.push_back(5);
        put(body, die, 4);
        body.push_back(0);
    }
    Bytes section;
    put(section, body.size(), 4);
    section.insert(section.end(), body.begin(), body.end());
    DwarfFile file(Endian::LittleEndian, true);
    file.readNameIndex(section.data(), int32_t(section.size()));
    ASSERT_EQ(file.nameIndexEntries.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(file.nameIndexEntries[i].unitOffset, 0x30u);
        EXPECT_EQ(file.nameIndexEntries[i].tag, 0x2eu);
    }
    EXPECT_EQ(file.nameIndexEntries[0].entryOffset, 0x2au);
    EXPECT_EQ(file.nameIndexEntries[1].entryOffset, 0x51u);
    EXPECT_EQ(file.indexedUnits, std::set<uint32_t>{0x30});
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
