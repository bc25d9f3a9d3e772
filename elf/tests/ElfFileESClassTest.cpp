/*
 * Drives the script-side ElfFile object through a script context and compares the text of its
 * results. The fixture installs the class into a new context for each test, and load() builds an
 * image, writes it to a scratch file and loads it from script. Later calls in a test work on that
 * loaded image, so a poke is seen by the peeks and the save after it.
 */
#include "ElfImageBuilder.h"
#include "ElfTestSupport.h"
#include "scripting/ElfFileESClass.h"

#include "script/tests/ESTestContext.h"

#include <gtest/gtest.h>

namespace {

// Two programs with a two-byte gap, a .bss section, and a symbol; either byte order.
QString scriptImage(bool bigEndian)
{
    // The tests rely on these addresses: .text fills 0x1000 to 0x1005, the gap is 0x1006 and
    // 0x1007, .data fills 0x1008 to 0x100B, and .bss runs on to 0x1013. The second program's
    // memory size of 12 covers the 4 bytes of .data and the 8 of .bss.
    ElfImageBuilder b(false, bigEndian);
    b.entry = 0x1001;
    const int t = b.addSection({".text", 1, 6, 0x1000, QByteArray("\x01\x02\x03\x04\x05\x06", 6)});
    const int d = b.addSection({".data", 1, 3, 0x1008, QByteArray("abcd", 4)});
    b.addSection({".bss", 8, 3, 0x100C, {}, 8});
    b.addSymbol({"entry", 0x1001, 6, 0x12, 0, uint16_t(t)});
    b.addProgram({1, 5, 0x1000, 0x8000, 0, t});
    b.addProgram({1, 6, 0x1008, 0x8008, 12, d});
    return scratchFile(bigEndian ? "script-be.elf" : "script-le.elf", b.build());
}

class ElfFileScript : public testing::Test
{
protected:
    ElfFileScript() { elfClass.install(script.c); }

    QString run(const QString &source) { return script.run(source); }
    QString load(bool bigEndian = false) { return run(QStringLiteral("ElfFile.load('%1')").arg(scriptImage(bigEndian))); }

    // Declared before elfClass, so the context is constructed first and destroyed last.
    ESTestContext script;
    ElfFileESClass elfClass;
};

} // namespace

TEST_F(ElfFileScript, BeforeAnyLoad)
{
    EXPECT_EQ(run("ElfFile.isLittleEndian()"), QStringLiteral("false"));
    EXPECT_EQ(run("ElfFile.getEntryPoint()"), QStringLiteral("0"));
    EXPECT_EQ(run("ElfFile.peekUint32(0)"), QStringLiteral("undefined"));
    EXPECT_EQ(run("ElfFile.symbolValue('x')"), QStringLiteral("undefined"));
    EXPECT_EQ(run("ElfFile.load.help.indexOf('<b>ElfFile.load(path)</b>')"), QStringLiteral("0"));
    EXPECT_EQ(run("ElfFile.peekBytes.length"), QStringLiteral("5"));
}

TEST_F(ElfFileScript, ReadsAndPatchesTheImage)
{
    EXPECT_EQ(load(), QStringLiteral("undefined"));
    EXPECT_EQ(run("ElfFile.isLittleEndian()"), QStringLiteral("true"));
    EXPECT_EQ(run("ElfFile.getEntryPoint()"), QStringLiteral("4097"));
    // The entry point keeps bit 0 (0x1001 is 4097), while the symbol's value comes back with it
    // cleared (0x1000 is 4096).
    EXPECT_EQ(run("ElfFile.symbolValue('entry')"), QStringLiteral("4096"));
    EXPECT_EQ(run("ElfFile.peekUint32(0x1000).toString(16)"), QStringLiteral("4030201"));
    // The argument false selects physical addresses; the first program has 0x8000 there for its
    // virtual 0x1000.
    EXPECT_EQ(run("ElfFile.peekUint32(0x8000, false).toString(16)"), QStringLiteral("4030201"));
    // The last two bytes of one program and the first two of the next are in no single program.
    EXPECT_EQ(run("ElfFile.peekUint32(0x1004)"), QStringLiteral("undefined"));
    // 0x1004 to 0x1009 spans both programs, and the two gap bytes take the fill value, which is 0
    // when none is given.
    EXPECT_EQ(run("ElfFile.peekBytes(0x1004, 6, true, 0xFF).join()"), QStringLiteral("5,6,255,255,97,98"));
    EXPECT_EQ(run("ElfFile.peekBytes(0x1004, 6).join()"), QStringLiteral("5,6,0,0,97,98"));
    // 0x100C and 0x100D lie past the file bytes of the second program; with the last argument
    // false they take the fill 0xEE.
    EXPECT_EQ(run("ElfFile.peekBytes(0x100A, 4, true, 0xEE, false).join()"), QStringLiteral("99,100,238,238"));
    EXPECT_EQ(run("ElfFile.peekBytes(0x1000, 0)"), QStringLiteral("undefined"));
    EXPECT_EQ(run("ElfFile.crc32(0x1000, -4)"), QStringLiteral("undefined"));
    EXPECT_EQ(run("ElfFile.pokeBytes(0x1000, [])"), QStringLiteral("false"));
    // The third byte would fall in the gap at 0x1006, so the whole write is refused: the next peek
    // still reads 5 at 0x1004.
    EXPECT_EQ(run("ElfFile.pokeBytes(0x1004, [9, 9, 9])"), QStringLiteral("false"));
    EXPECT_EQ(run("ElfFile.peekBytes(0x1004, 1).join()"), QStringLiteral("5"));
    EXPECT_EQ(run("ElfFile.pokeBytes(0x1008, [0x61, 0x62, 0x63])"), QStringLiteral("true"));
    EXPECT_EQ(run("ElfFile.crc32(0x1008, 3).toString(16)"), QStringLiteral("648cbb73")); // "abc"

    // 0x1010 is past the four file bytes but inside the 12 bytes of memory, so the program is
    // found. Its start is the physical address, 0x8008 or 32776.
    EXPECT_EQ(run("var p = ElfFile.findProgram(0x1010); [p.start, p.size, p.data.length].join()"),
              QStringLiteral("32776,12,4"));
    EXPECT_EQ(run("ElfFile.findProgram(0x2000)"), QStringLiteral("undefined"));
    EXPECT_EQ(run("var s = ElfFile.getSection('.bss'); [s.start, s.data.length].join()"), QStringLiteral("4108,0"));
    EXPECT_EQ(run("ElfFile.getSection('.data').data.join()"), QStringLiteral("97,98,99,100"));
    EXPECT_EQ(run("ElfFile.getSection('.none')"), QStringLiteral("undefined"));

    const QString saved = scratchPath("script-saved.elf");
    run("ElfFile.pokeUint32(0x1000, 0x11223344)");
    EXPECT_EQ(run(QStringLiteral("ElfFile.save('%1')").arg(saved)), QStringLiteral("undefined"));
    auto elf = loadElf(saved);
    // 0x44 is the low byte of the poked word and comes first in little-endian order, so the poke
    // did reach the saved file.
    EXPECT_EQ(elf->peekBytes(0x1000, 1, true, nullptr, 0, true)[0], 0x44);
}

TEST_F(ElfFileScript, BigEndianWordsAndFailures)
{
    load(true);
    run("ElfFile.pokeUint32(0x1000, 0x11223344)");
    EXPECT_EQ(run("ElfFile.peekBytes(0x1000, 4).join()"), QStringLiteral("17,34,51,68"));
    EXPECT_EQ(run("ElfFile.peekUint32(0x1000).toString(16)"), QStringLiteral("11223344"));
    EXPECT_EQ(run("ElfFile.load('/no/such/file.elf')"), QStringLiteral("Error: cannot open /no/such/file.elf"));
    EXPECT_EQ(run("ElfFile.isLittleEndian()"), QStringLiteral("false"));
    EXPECT_TRUE(run("ElfFile.peekBytes(0, 0x7FFFFFFF)").startsWith(QLatin1String("Error: ")));
}
