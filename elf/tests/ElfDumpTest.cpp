/*
 * Pins the text that the ELF reader prints: the tables it appends to a string list and the record
 * dump it writes to a stdio stream. Images come from ElfImageBuilder where a test needs exact
 * field values, or from ARM files supplied by the test support. Many expectations include the
 * padding, so a changed column width fails here.
 */
#include "ElfImageBuilder.h"
#include "ElfTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The dump wants a FILE, so a memory stream catches it. fclose must come before text and size are
// read, since open_memstream settles both only on a flush or close. The buffer then belongs to the
// caller, who frees it once the QString holds a copy.
QString recordDump(const ElfFile &elf)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    elf.printHeader(stream);
    std::fclose(stream);
    const QString result = QString::fromLatin1(text, int(size));
    std::free(text);
    return result;
}

} // namespace

TEST(ElfDumps, HeaderTable)
{
    ASSERT_FALSE(armProgram().isEmpty());
    auto elf = loadElf(armProgram());
    QStringList lines;
    elf->headerLines(lines);
    EXPECT_EQ(lines[0], QStringLiteral("ELF Header:"));
    // Seven set bytes and nine zeros make up the 16 bytes of e_ident.
    EXPECT_EQ(lines[1], QStringLiteral("e_ident     : 0x7f 0x45 0x4c 0x46 0x1 0x1 0x1") + QStringLiteral(" 0x0").repeated(9));
    EXPECT_EQ(lines[2], QStringLiteral("CLASS       : ELFCLASS32"));
    EXPECT_EQ(lines[3], QStringLiteral("EI_DATA     : ELFDATA2LSB"));
    EXPECT_EQ(lines[4], QStringLiteral("VERSION     : 0x1"));
    EXPECT_EQ(lines[8], QStringLiteral("e_machine   : 0x28"));
    EXPECT_EQ(lines.size(), 20);
}

TEST(ElfDumps, SectionAndProgramTables)
{
    ElfImageBuilder b;
    b.addSection({".text", 1, 6, 0x8000, QByteArray(0x1234, 0)});
    // Flags 0x2A are 0x02, 0x08 and 0x20, but the row shows only A and S: the bit 0x08 gets no
    // letter.
    b.addSection({".str", 1, 0x2A, 0, QByteArray("a\0", 2)});
    b.addProgram({1, 5, 0x8000, 0x8000, 0, 1});
    // Section -1 gives a program without file bytes. Types 8 and 0x7000ABCD are printed as hex,
    // padded to the ten characters of the type column.
    b.addProgram({8, 4, 0, 0, 0, -1});
    b.addProgram({0x7000ABCD, 4, 0, 0, 0, -1});
    auto elf = parseElf(b.build());
    QStringList lines;
    elf->sectionHeaderLines(lines);
    // The name column is as wide as the longest section name, plus one space.
    const int n = 9; // ".shstrtab"
    EXPECT_EQ(lines[1], QStringLiteral("[Nr] ") + QStringLiteral("Name").leftJustified(n + 1) +
                            QStringLiteral("Type               Addr       Offset     Size       ES   Flg  Lk   Inf  Al   "));
    EXPECT_EQ(lines[3], QStringLiteral("[ 1] ") + QStringLiteral(".text").leftJustified(n + 1) +
                            QStringLiteral("SHT_PROGBITS       0x00008000 0x%1 0x00001234 0x00   AX 0x00 0x00 0x01")
                                .arg(elf->section(1)->sh_offset, 8, 16, QLatin1Char('0')));
    EXPECT_TRUE(lines[4].contains(QLatin1String(" 0x00   AS 0x00")));
    EXPECT_TRUE(lines.last().isEmpty());

    lines.clear();
    elf->programHeaderLines(lines);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[1], QStringLiteral("Type       Offset     VirtAddr   PhysAddr   FileSiz    MemSiz     Flg Align"));
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("PT_LOAD    0x")));
    EXPECT_TRUE(lines[2].endsWith(QLatin1String(" R X 0x04")));
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("0x8        0x")));
    EXPECT_TRUE(lines[4].startsWith(QLatin1String("0x7000ABCD 0x")));

    ElfImageBuilder none;
    none.addSection({".text", 1, 6, 0, QByteArray(4, 0)});
    lines.clear();
    parseElf(none.build())->programHeaderLines(lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(ElfDumps, StackSizeTable)
{
    ElfImageBuilder exe;
    const int t = exe.addSection({".text", 1, 6, 0x400, QByteArray(0x20, 0)});
    // Each record is a four-byte address and a size: 0x400 with 0x18 (24), then 0x410 with 0x20
    // (32). The eleventh byte is too short for a record and yields no line. No symbol lies at
    // 0x400, so that row shows the address in hex.
    exe.addSection({".stack_sizes", 1, 0, 0, QByteArray("\x00\x04\x00\x00\x18\x10\x04\x00\x00\x20\xAA", 11)});
    exe.addSymbol({"f", 0x410, 4, 0x12, 0, uint16_t(t)});
    QStringList lines;
    parseElf(exe.build())->stackSizeTableLines(lines);
    EXPECT_EQ(lines, QStringList({"Stack Sizes:", "      Size    Functions", "        24    index 400 ", "        32    f "}));

    ASSERT_FALSE(armObjectWithStackSizes().isEmpty());
    lines.clear();
    loadElf(armObjectWithStackSizes())->stackSizeTableLines(lines);
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.count(QStringLiteral("Stack Sizes:")), 1);
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral(R"(^ +\d+    small $)"))).size() == 1);
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral(R"(^ +1\d\d    large $)"))).size() == 1);
}

TEST(ElfDumps, RecordDump)
{
    ElfImageBuilder b(true);
    b.addSection({".text", 1, 6, 0, QByteArray(4, 0)});
    // The builder lays the file out as 64-bit, so the fallback reading still finds the fields in
    // place after the class byte is changed.
    QByteArray image = b.build();
    image[4] = 3; // any class but 1 reads as 64-bit
    image[5] = 1;
    auto elf = parseElf(image);
    EXPECT_EQ(elf->warnings, QStringList{"EI_CLASS 3 is no ELF class; the file is read as 64-bit"});
    const QString dump = recordDump(*elf);
    EXPECT_TRUE(dump.startsWith(QLatin1String("\nelf header\ne_ident    :              EI_MAG0   : 0x7F\n")));
    EXPECT_TRUE(dump.contains(QLatin1String("             EI_CLASS  :              EI_DATA   : ELFDATA2LSB\n")));
    EXPECT_TRUE(dump.contains(QLatin1String("e_shnum     : 0x3\n")));
    EXPECT_EQ(elf->section(1)->flagsText(), QStringLiteral("SHF_ALLOC+SHF_EXECINSTR"));
    EXPECT_EQ(elf->section(0)->typeName(), QStringLiteral("SHT_NULL"));
    // The name is worked out from the type as it is now, not as it was read from the image.
    elf->section(0)->setType(0x1234);
    EXPECT_EQ(elf->section(0)->typeName(), QStringLiteral("UNKNOWN section type"));
}
