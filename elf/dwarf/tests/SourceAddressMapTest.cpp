#include "SourceAddressMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Answer
{
    bool found;
    QString path;
    int32_t line;
    uint64_t start, end;
};

Answer atAddress(const SourceAddressMap &map, uint64_t address)
{
    Answer a{false, {}, 0, 0, 0};
    Path path;
    a.found = map.lineAtAddress(address, path, a.line, a.start, a.end);
    a.path = path.toString();
    return a;
}

Answer forRange(const SourceAddressMap &map, uint64_t address, uint64_t from, uint64_t to)
{
    Answer a{false, {}, 0, 0, 0};
    Path path;
    a.found = map.lineForRange(address, from, to, path, a.line, a.start, a.end);
    a.path = path.toString();
    return a;
}

} // namespace

TEST(SourceAddressMapTest, OneRowPerAddressHighestLineOfTheSameFileWins)
{
    SourceAddressMap map;
    map.addLine(Path("/s/a.c"), 5, 0x100);
    map.addLine(Path("/s/a.c"), 7, 0x100);
    map.addLine(Path("/s/b.c"), 9, 0x100);
    map.addLine(Path("/s/a.c"), 6, 0x100);
    EXPECT_EQ(map.addLine(Path(), 1, 0x200), nullptr);
    ASSERT_EQ(map.rowList().size(), 1u);
    EXPECT_EQ(map.rowList()[0]->line, 7);
    EXPECT_EQ(map.rowList()[0]->file->path.toString(), QStringLiteral("/s/a.c"));
    ASSERT_EQ(map.fileList().size(), 2u);
    EXPECT_TRUE(map.fileList()[1]->rows.empty());
}

TEST(SourceAddressMapTest, ExactAndRangeLookups)
{
    SourceAddressMap map;
    map.addLine(Path("/s/a.c"), 6, 0x120);
    map.addLine(Path("/s/a.c"), 5, 0x100);
    map.addLine(Path("/s/other.c"), 40, 0xE0);
    const Answer exact = atAddress(map, 0x100);
    EXPECT_TRUE(exact.found);
    EXPECT_EQ(exact.line, 5);
    EXPECT_EQ(exact.start, 0x100u);
    EXPECT_EQ(exact.end, 0x11Fu);
    EXPECT_FALSE(atAddress(map, 0x104).found);
    EXPECT_EQ(atAddress(map, 0x120).end, 0x120u);

    const Answer inside = forRange(map, 0x104, 0x100, 0x1FF);
    EXPECT_EQ(inside.line, 5);
    EXPECT_EQ(inside.start, 0x100u);
    EXPECT_EQ(inside.end, 0x11Fu);
    // A next row on the range's last byte starts there: the row before ends short of it.
    EXPECT_EQ(forRange(map, 0x104, 0x100, 0x120).end, 0x11Fu);
    // Code between the range start and the first row in it belongs to that row's line.
    const Answer before = forRange(map, 0xF0, 0xF0, 0x1FF);
    EXPECT_TRUE(before.found);
    EXPECT_EQ(before.line, 5);
    EXPECT_EQ(before.start, 0xF0u);
    EXPECT_EQ(before.end, 0xFFu);
    EXPECT_EQ(forRange(map, 0x130, 0x120, 0x1FF).end, 0x1FFu);
    EXPECT_FALSE(forRange(map, 0x10, 0x10, 0x20).found);

    map.addLine(Path("/s/a.c"), 0, 0x140);
    EXPECT_EQ(atAddress(map, 0x140).line, 0);
}

TEST(SourceAddressMapTest, LineAddressesMatchRelativeEntriesByWholeComponents)
{
    SourceAddressMap map;
    map.addLine(Path("src/x.c"), 10, 0x300);
    map.addLine(Path("src/x.c"), 10, 0x200);
    map.addLine(Path("src/x.c"), 11, 0x210);
    std::vector<uint64_t> addresses;
    EXPECT_TRUE(map.lineAddresses(Path("/work/src/x.c"), 10, addresses));
    EXPECT_EQ(addresses.size(), 2u);
    EXPECT_FALSE(map.lineAddresses(Path("/work/foosrc/x.c"), 10, addresses));
    uint32_t lowest = 0;
    EXPECT_TRUE(map.lowestLineAddress(Path("src/x.c"), 10, lowest));
    EXPECT_EQ(lowest, 0x200u);
    EXPECT_TRUE(map.hasLine(Path("/w/src/x.c"), 11));
    EXPECT_FALSE(map.hasLine(Path("/w/src/x.c"), 12));

    map.moveRowDown(0x208, 0x210);
    EXPECT_TRUE(atAddress(map, 0x208).found);
    map.moveRowDown(0x220, 0x230);
    EXPECT_FALSE(atAddress(map, 0x220).found);
}

TEST(SourceAddressMapTest, DumpListsAddressesThenSources)
{
    SourceAddressMap map;
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    map.dump(stream);
    map.addLine(Path("/a.c"), 3, 0x10);
    map.dump(stream);
    std::fclose(stream);
    EXPECT_STREQ(text, "Addresses:\nSources:\nAddresses:\n0x10 3 /a.c\nSources:\nFile: /a.c\nLine: 3 0x10\n");
    std::free(text);
}
