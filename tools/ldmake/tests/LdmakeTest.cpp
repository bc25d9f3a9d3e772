// ldmake as the linker-script build step runs it: command line, inputs, the GNU ld and Brannoc texts.
#include "ToolRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Each test works in its own temporary directory: it writes the inputs there, runs ldmake through
// script() and then looks at the returned text and at `last` for status and messages.
class LdmakeTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // Hands back the full path, so a call can stand directly in an argument list. An existing file
    // of that name is replaced.
    QString write(const QString &name, const QByteArray &text)
    {
        EXPECT_TRUE(writeWholeFile(path(name), text));
        return path(name);
    }
    // Runs ldmake with the output "out.ld" last; the script's text, or empty when there is none.
    QString script(const QStringList &arguments)
    {
        // The file is read whatever the status was, so tests of failing runs can see whether an
        // earlier out.ld was left behind.
        last = runTool("ldmake", arguments + QStringList{path("out.ld")});
        return QString::fromUtf8(readWholeFile(path("out.ld")));
    }
    QString placement(const QByteArray &segments)
    {
        // The name is fixed: a second call in a test replaces the first document, and the tests
        // pass it as path("place.xml").
        return write("place.xml", "<!DOCTYPE Linker_Placement_File>\n<Root name=\"p\">\n" + segments + "</Root>\n");
    }

    QTemporaryDir dir;
    // Result of the latest run. script() overwrites it, so it has to be checked before the next
    // call.
    ToolResult last;
};

// Usual memory map: 256 KB of flash at 0 and 64 KB of RAM at 0x20000000. The segment names in the
// placement documents have to match these two.
const QStringList flashRam = {"-memory-map-segments", "FLASH RX 0x0 0x40000;RAM RWX 0x20000000 0x10000"};
}

TEST_F(LdmakeTest, UsageAndOptionErrorsExitWithOne)
{
    const struct
    {
        QStringList arguments;
        // Null stands for the usage text, which is looked for as a part of the output; other
        // messages are compared whole, including the newline.
        const char *error;
    } cases[] = {
        {{}, nullptr},
        {{"a.ld"}, nullptr},
        {{"-memory-map-segments", "R RW 0 4"}, nullptr},
        {{"-memory-map-segments", "R RW 0 4", "a.ld", "b.ld"}, nullptr},
        {{"-memory-map-segments", "R RW 0 4", "-bogus", "a.ld"}, "error: unknown option option -bogus\n"},
        {{"a.ld", "-memory-map-file"}, "error: file required for -memory-map-file\n"},
        {{"a.ld", "-symbols"}, "error: symbol definition required for -symbol\n"},
        {{"a.ld", "-section-placment-macros"}, "error: macro definition required for -section-placement-macros\n"},
        {{"-target", "mips", "a.ld"}, "error: unknown target name\n"},
    };
    for (const auto &c : cases) {
        // The working directory is the temporary one, because the cases name a relative "a.ld"
        // that must neither land elsewhere nor exist afterwards.
        const ToolResult result = runTool("ldmake", c.arguments, dir.path());
        EXPECT_EQ(result.status, 1) << c.arguments.join(' ').toStdString();
        if (c.error)
            EXPECT_EQ(result.err.toStdString(), c.error);
        else
            EXPECT_TRUE(result.err.contains("  ldmake -memory-map-segments <segments> [options] <ld-script>\n"));
    }
    // None of the failing command lines may have created its output.
    EXPECT_FALSE(QFile::exists(dir.filePath("a.ld")));
}

TEST_F(LdmakeTest, SegmentListKeepsTheLastDefinitionOfANameAndEscapesItsValues)
{
    // A comes twice: the second definition replaces the first and takes its later position, so the
    // script has B before A. Empty items are passed over, and both C items drop out because they
    // have three and five fields instead of four. The ampersand and quotes in the name must come
    // out unchanged.
    const QString text =
        script({"-memory-map-segments",
                "A RX 0 0x100;B RW 0x100 0x100;;A RW 0x200 0x10; ;D&\"E\" RX 0x300 4;C RX 0;C RX 0 4 5"});
    EXPECT_EQ(last.status, 0) << last.err.toStdString();
    // RW becomes "wx" and RX becomes "rx". UNPLACED_SECTIONS lies just above the 32-bit range with
    // length 0, so it has no room for a section that ends up there.
    EXPECT_TRUE(text.startsWith("MEMORY\n{\n  UNPLACED_SECTIONS (wx) : ORIGIN = 0x100000000, LENGTH = 0\n"
                                "  B (wx) : ORIGIN = 0x00000100, LENGTH = 0x00000100\n"
                                "  A (wx) : ORIGIN = 0x00000200, LENGTH = 0x00000010\n"
                                "  D&\"E\" (rx) : ORIGIN = 0x00000300, LENGTH = 0x00000004\n}\n"))
        << text.toStdString();
}

TEST_F(LdmakeTest, InputsThatDoNotLoadStopTheRunAndLeaveNoScript)
{
    // The start tag lacks its closing ">", so the document is not well-formed.
    const QString broken = write("broken.xml", "<Root><MemorySegment name=\"RAM\"</Root>");
    const QString good = write("map.xml", "<Root><MemorySegment name=\"RAM\" start=\"0\" size=\"4\"/></Root>");
    // Well-formed XML without a memory segment: it loads, and the run stops at the later check for
    // an empty map, with a different message.
    const QString svd = write("device.svd", "<?xml version=\"1.0\"?>\n<device><name>D</name></device>\n");
    const QString typed =
        write("board.xml", "<!DOCTYPE Board_Memory_Definition_File>\n<Root><MemorySegment name=\"R\" start=\"0\" "
                           "size=\"4\"/></Root>\n");
    // The address has a trailing letter that is no hexadecimal digit, so a conversion that ignored
    // errors would go unnoticed.
    const QString wrongStart =
        write("start.xml", "<Root><MemorySegment name=\"FLASH\" start=\"0x0800000Z\" size=\"4\"/></Root>");
    const struct
    {
        QStringList arguments;
        // Compared as a prefix, so cases whose message goes on with further details can give only
        // its beginning.
        QString error;
    } cases[] = {
        {{"-memory-map-file", broken}, "error: cannot load memory map file\n"},
        {{"-memory-map-file", path("missing.xml")}, "error: cannot load memory map file\n"},
        {{"-memory-map-file", good, "-section-placement-file", broken}, "error: cannot load section placement file\n"},
        // An item without its four fields is ignored; a list of none gives no script.
        {{"-memory-map-segments", "RAM RW 0;RAM RW 0 1 2"}, "error: no memory segments in the memory map\n"},
        // An address that is no number would otherwise place the segment at 0.
        {{"-memory-map-segments", "FLASH RX 0x0800000Z 0x1000"},
         "error: -memory-map-segments: memory segment FLASH has the start '0x0800000Z', which is no number\n"},
        {{"-memory-map-file", wrongStart}, "error: " + wrongStart + ": memory segment FLASH has the start '0x0800000Z'"},
        {{"-memory-map-segments", "FLASH RX 0 0x10Q"}, "error: -memory-map-segments: memory segment FLASH has the size"},
        // A document without memory segments gives no script.
        {{"-memory-map-file", svd}, "error: no memory segments in the memory map\n"},
    };
    for (const auto &c : cases) {
        // An old script is put there before each run, so an empty result proves that ldmake
        // removed it and not merely that none was written.
        write("out.ld", "old script");
        EXPECT_TRUE(script(c.arguments).isEmpty()) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(last.status, 1);
        EXPECT_TRUE(QString::fromUtf8(last.err).startsWith(c.error)) << last.err.toStdString();
    }
    // The segment element is complete and only the closing tag of the root is missing. What was
    // read up to that point must not be used.
    const QString cut = write("cut.xml", "<Root>\n  <MemorySegment name=\"RAM\" start=\"0\" size=\"4\"/>\n");
    EXPECT_TRUE(script({"-memory-map-file", cut}).isEmpty());
    EXPECT_EQ(last.err.toStdString(), "error: cannot load memory map file\n");
    // Only the elements matter, not the document type: a memory map serves as placement file too.
    EXPECT_TRUE(script({"-memory-map-file", good, "-section-placement-file", typed}).contains("  R (wx) :"));
    // Segment R occurs only in the placement file, so its appearance in the script shows that this
    // file was read despite its document type.
    EXPECT_EQ(last.status, 0) << last.err.toStdString();
    // The memory map is good here; the run fails only when the output is opened.
    last = runTool("ldmake", {"-memory-map-file", good, path("no/such/dir/out.ld")});
    EXPECT_EQ(last.status, 1);
    EXPECT_EQ(last.err.toStdString(), "error: cannot open " + path("no/such/dir/out.ld").toStdString() + " for writing\n");
    // Only an old script is cleared away: a pipe named as the output stays (as a device would for the superuser).
    const QByteArray pipe = path("pipe.ld").toLocal8Bit();
    // A pipe can be created without special rights and is no regular file, so it shows whether the
    // clean-up looks at the file type before removing anything.
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    // The two maps reach different exits: the broken one fails while loading, the good one only
    // when the output is opened. The pipe has to survive both.
    for (const QString &map : {broken, good}) {
        last = runTool("ldmake", {"-memory-map-file", map, path("pipe.ld")});
        EXPECT_EQ(last.status, 1);
        struct stat status;
        // lstat looks at the name itself, so a removed pipe or a regular file put in its place
        // fails the check.
        EXPECT_TRUE(lstat(pipe.constData(), &status) == 0 && S_ISFIFO(status.st_mode)) << map.toStdString();
    }
    // Holds the result of the good map, the second in the loop.
    EXPECT_EQ(last.err.toStdString(), "error: cannot open " + path("pipe.ld").toStdString() + " for writing\n");
}

TEST_F(LdmakeTest, PlainSectionText)
{
    // Each section covers one variation: a plain one, one that is not loaded, one with a space in
    // its name, a large alignment and a fill of its own, and one with its own input description
    // that is kept. FLASH starts beyond 32 bits.
    const QString map = write("map.xml", "<!DOCTYPE Board_Memory_Definition_File>\n<Root name=\"b\">"
                                         "<MemorySegment name=\"RAM\" start=\"0x20000000\" size=\"0x1000\"/>"
                                         "<MemorySegment name=\"FLASH\" access=\"ReadOnly\" start=\"0x100000000\" size=\"0x1000\">"
                                         "<ProgramSection name=\".text\" alignment=\"4\" load=\"Yes\"/>"
                                         "<ProgramSection name=\".bss\" alignment=\"1\" load=\"No\"/>"
                                         "<ProgramSection name=\".fast code\" alignment=\"0x4000\" load=\"yes\" fill=\"0xFF\"/>"
                                         "<ProgramSection name=\".keep\" inputsections=\"*(.foo)\" keep=\"Yes\" load=\"Yes\"/>"
                                         "</MemorySegment></Root>");
    const QString text = script({"-memory-map-file", map, "-default-fill-pattern", "0xE7FE"});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    // The file has RAM before FLASH; the script writes them in reverse order. ReadOnly gives "rx",
    // and a segment without an access attribute gives "wx". The end is start plus size:
    // 0x100000000 + 0x1000 = 0x100001000.
    EXPECT_TRUE(text.contains("  FLASH (rx) : ORIGIN = 0x100000000, LENGTH = 0x00001000\n"
                              "  RAM (wx) : ORIGIN = 0x20000000, LENGTH = 0x00001000\n}\n\nSECTIONS\n{\n"
                              "  __FLASH_segment_start__ = 0x100000000;\n  __FLASH_segment_end__ = 0x100001000;\n"));
    // The first section begins at the segment's start, rounded up to 4. Run and load address are
    // the same expression because the section is not run in elsewhere. It has no fill of its own,
    // so the default pattern closes it.
    EXPECT_TRUE(text.contains("  __text_load_start__ = ALIGN(__FLASH_segment_start__ , 4);\n"
                              "  .text ALIGN(__FLASH_segment_start__ , 4) : AT(ALIGN(__FLASH_segment_start__ , 4))\n"
                              "  {\n    __text_start__ = .;\n"
                              "    *(.text .text.* .gnu.linkonce.t.* .glue_7t .glue_7 .gcc_except_table .ARM.extab* "
                              ".gnu.linkonce.armextab.*)\n  } =0xE7FE\n"
                              "  __text_end__ = __text_start__ + SIZEOF(.text);\n"
                              "  __text_size__ = SIZEOF(.text);\n"
                              "  __text_load_end__ = __text_end__;\n\n"))
        << text.toStdString();
    // Alignment 1 needs no ALIGN, so the section follows the end of ".text" directly; load="No"
    // becomes NOLOAD.
    EXPECT_TRUE(text.contains("  .bss __text_end__ (NOLOAD) : AT(__text_end__)\n"));
    // The space in the name turns into an underscore, in symbols as well, and 0x4000 is written as
    // decimal 16384. The lower-case "yes" counts as loaded, since NOLOAD is missing.
    EXPECT_TRUE(text.contains("  .fast_code ALIGN(__bss_end__ , 16384) : AT(ALIGN(__bss_end__ , 16384))\n"));
    // The section's own fill wins over the default pattern.
    EXPECT_TRUE(text.contains("    *(.fast_code .fast_code.*)\n  } =0xFF\n"));
    EXPECT_TRUE(text.contains("    KEEP(*(.foo))\n"));
    // The used end of a segment is worked out from its last section, here the end of ".fast_code"
    // plus the size of ".keep", which has no alignment.
    EXPECT_TRUE(text.contains("  __FLASH_segment_used_end__ = __fast_code_end__ + SIZEOF(.keep);\n"));

    // For riscv the description of ".text" leaves out the ARM glue and unwind names. No default
    // fill is given this time, so the closing brace carries no pattern.
    const QString riscv = script({"-memory-map-file", map, "-target", "riscv", "-no-check-unplaced-sections"});
    EXPECT_TRUE(riscv.contains("    *(.text .text.* .gnu.linkonce.t.*)\n  }\n"));
    // The option takes away the zero-length region as well as any mention of it.
    EXPECT_FALSE(riscv.contains("UNPLACED_SECTIONS"));
}

TEST_F(LdmakeTest, KeptSectionsAreNotKeptTwice)
{
    // Two ways in which KEEP is already present: ".ctors" gets it from the built-in description,
    // ".isr" from its inputsections attribute. keep="Yes" must not wrap either of them again.
    placement("<MemorySegment name=\"FLASH\"><ProgramSection name=\".ctors\" keep=\"Yes\" load=\"Yes\"/>"
              "<ProgramSection name=\".isr\" inputsections=\"KEEP(*(.isr))\" keep=\"Yes\" load=\"Yes\"/>"
              "</MemorySegment>");
    const QString text = script(flashRam + QStringList{"-section-placement-file", path("place.xml")});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    EXPECT_TRUE(text.contains("    KEEP (*(SORT(.ctors.*))) KEEP (*(.ctors))")) << text.toStdString();
    EXPECT_TRUE(text.contains("    KEEP(*(.isr))\n"));
    // Catches a doubled KEEP in any other section of the script too.
    EXPECT_FALSE(text.contains("KEEP(KEEP"));
}

TEST_F(LdmakeTest, ConstructorTablesKeepPriorityOrderAndTheCLibraryBounds)
{
    // Neither section asks for keep, so the KEEPs expected below come from the built-in
    // descriptions.
    placement("<MemorySegment name=\"FLASH\"><ProgramSection name=\".ctors\" load=\"Yes\"/>"
              "<ProgramSection name=\".init_array\" load=\"Yes\"/></MemorySegment>");
    const QString text = script(flashRam + QStringList{"-section-placement-file", path("place.xml")});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    // Constructors with a priority run before those without; the start-up code walks the table's bounds.
    EXPECT_TRUE(text.contains("\n    KEEP (*(SORT(.ctors.*))) KEEP (*(.ctors)) KEEP (*(SORT(.init_array.*))) "
                              "KEEP (*(.init_array))\n"))
        << text.toStdString();
    // The start symbol is set inside the section, before its first entry, under the name the C
    // library uses. The sorted entries with a priority come ahead of the plain ".init_array".
    EXPECT_TRUE(text.contains("    __init_array_start =   __init_array_start__;\n"
                              "    KEEP (*(SORT_BY_INIT_PRIORITY(.init_array.*))) KEEP (*(.init_array))\n"));
    // The matching end is taken from the section's own end symbol, so the two bounds enclose the
    // whole table.
    EXPECT_TRUE(text.contains("  __init_array_end =   __init_array_end__;\n"));
}

TEST_F(LdmakeTest, PlacementAlternativesOrderAndSymbols)
{
    // A segment name may list alternatives separated by semicolons. The first falls back to
    // "External SRAM" and the second is SRAM; the map has neither, so RAM is used. NOWHERE matches
    // nothing, and its section is left out without an error.
    placement("<MemorySegment name=\"$(XSRAM_NAME:External SRAM);SRAM;RAM\">"
              "<ProgramSection name=\".first\" load=\"Yes\"/></MemorySegment>"
              "<MemorySegment name=\"NOWHERE\"><ProgramSection name=\".lost\" load=\"Yes\"/></MemorySegment>"
              "<MemorySegment name=\"RAM\"><ProgramSection name=\".second\" load=\"Yes\"/></MemorySegment>");
    // The definitions of both -symbols options are joined. X is given twice and the later 3 wins;
    // "\;" is a semicolon inside a name and not a separator; "novalue" has no "=" and gives no
    // line.
    const QString text = script(flashRam + QStringList{"-section-placement-file", path("place.xml"), "-symbols",
                                                       "X=1;Y=2", "-symbols", "X=3;a\\;b=1;novalue"});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    // The later placement segment comes first in its memory segment.
    EXPECT_TRUE(text.contains("  .second __RAM_segment_start__ : AT(__RAM_segment_start__)\n"));
    // ".first" comes from the earlier placement segment and therefore starts at the end of
    // ".second".
    EXPECT_TRUE(text.contains("  .first __second_end__ : AT(__second_end__)\n"));
    EXPECT_FALSE(text.contains(".lost"));
    EXPECT_TRUE(text.contains("\n  X = 3;\n  Y = 2;\n  a;b = 1;\n\n")) << text.toStdString();
}

TEST_F(LdmakeTest, RunInSections)
{
    // The runin attribute lists alternatives too. Only ".data_run" will exist, so the missing
    // ".fast_run" must be passed over. ".after" shows how the flash goes on behind a section that
    // runs elsewhere.
    const QByteArray data = "<MemorySegment name=\"FLASH\"><ProgramSection name=\".text\" load=\"Yes\"/>"
                            "<ProgramSection name=\".data\" runin=\".fast_run;.data_run\" load=\"Yes\"/>"
                            "<ProgramSection name=\".after\" load=\"Yes\"/></MemorySegment>";
    placement(data + "<MemorySegment name=\"RAM\"><ProgramSection name=\".data_run\" alignment=\"1\" load=\"No\"/>"
                     "</MemorySegment>");
    QString text = script(flashRam + QStringList{"-section-placement-file", path("place.xml")});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    // The address before the colon is where the section runs, in RAM; AT gives where it is stored,
    // right behind ".text".
    EXPECT_TRUE(text.contains("  __data_load_start__ = __text_end__;\n"
                              "  .data ALIGN(__RAM_segment_start__ , 1) : AT(__text_end__)\n"));
    // The load end has to be counted from the load start, because __data_end__ is an address in
    // RAM.
    EXPECT_TRUE(text.contains("  __data_load_end__ = __data_load_start__ + SIZEOF(.data);\n"));
    // The next flash section continues from the stored copy of ".data". Taking the run address
    // here would put ".after" into RAM.
    EXPECT_TRUE(text.contains("  .after __data_load_start__ + SIZEOF(.data) : AT(__data_load_start__ + SIZEOF(.data))\n"));
    // The run-in source is only the section whose runin names this one exactly.
    EXPECT_TRUE(text.contains("  .data_run __RAM_segment_start__ (NOLOAD) : AT(__RAM_segment_start__)\n"));
    EXPECT_TRUE(text.indexOf("  .data ") < text.indexOf("  .after "));

    // Now neither alternative exists, which is an error by default.
    placement(data + "<MemorySegment name=\"RAM\"><ProgramSection name=\".other\" load=\"No\"/></MemorySegment>");
    // Without an old file, the empty result below would not show that a failed layout removes the
    // script.
    write("out.ld", "old");
    EXPECT_TRUE(script(flashRam + QStringList{"-section-placement-file", path("place.xml")}).isEmpty());
    EXPECT_EQ(last.status, 1);
    // The message gives the whole list of alternatives and the section's name without its dot.
    EXPECT_EQ(last.err.toStdString(), "error: cannot find run section .fast_run;.data_run referenced in data\n");

    // With the check turned off, the section is dropped entirely: it leaves no symbols, and
    // ".after" moves up to the end of ".text".
    text = script(flashRam + QStringList{"-section-placement-file", path("place.xml"), "-disable-missing-runin-error"});
    EXPECT_EQ(last.status, 0);
    EXPECT_FALSE(text.contains("__data_"));
    EXPECT_TRUE(text.contains("  .after __text_end__ : AT(__text_end__)\n"));

    // In the first case ".a" needs the address of ".b" to run at, while ".b" follows ".a" in the
    // same segment and needs its end, so neither can be laid out first. In the second, ".b" is the
    // run section of ".a" and names a run section itself.
    const struct
    {
        QByteArray segments;
        const char *error;
    } faults[] = {
        {"<MemorySegment name=\"RAM\"><ProgramSection name=\".a\" runin=\".b\"/><ProgramSection name=\".b\"/></MemorySegment>",
         "error: cyclic memory section dependency with section .a\n"},
        {"<MemorySegment name=\"FLASH\"><ProgramSection name=\".a\" runin=\".b\"/></MemorySegment>"
         "<MemorySegment name=\"RAM\"><ProgramSection name=\".b\" runin=\".d\"/><ProgramSection name=\".d\"/></MemorySegment>",
         "error: run section .b cannot have run in sections\n"},
    };
    for (const auto &fault : faults) {
        placement(fault.segments);
        // Each fault has to leave no script, not just print its message.
        EXPECT_TRUE(script(flashRam + QStringList{"-section-placement-file", path("place.xml")}).isEmpty());
        EXPECT_EQ(last.err.toStdString(), fault.error);
    }
}

TEST_F(LdmakeTest, RunTargetReservesTheLargestRunInSection)
{
    // Two sections share one run section, so both run at the same address and overlay each other.
    placement("<MemorySegment name=\"FLASH\"><ProgramSection name=\".data\" runin=\".data_run\" load=\"Yes\"/>"
              "<ProgramSection name=\".fast\" runin=\".data_run\" load=\"Yes\"/></MemorySegment>"
              "<MemorySegment name=\"RAM\"><ProgramSection name=\".data_run\" size=\"0x10\" alignment=\"4\"/>"
              "</MemorySegment>");
    const QString text = script(flashRam + QStringList{"-section-placement-file", path("place.xml")});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    // The run section must hold the larger of its own size and each source. If ".data" had 0x20
    // bytes and ".fast" 0x8, the end would be start + 0x20; if both stayed below 0x10, the
    // section's own 0x10 would decide.
    EXPECT_TRUE(text.contains("  __data_run_end__ = MAX(MAX(ALIGN(__data_run_start__ + 0x10, 4), __data_run_start__ + "
                              "SIZEOF(.data)), __data_run_start__ + SIZEOF(.fast));\n"))
        << text.toStdString();
    // The run target is written after its sources.
    EXPECT_LT(text.indexOf("  .fast "), text.indexOf("  .data_run "));
}

TEST_F(LdmakeTest, PlaceFromSegmentEnd)
{
    // Only ".heap" asks for the segment's end, but ".stack" and ".top" come after it. All three
    // sizes must therefore be known to find where ".heap" starts.
    placement("<MemorySegment name=\"RAM\"><ProgramSection name=\".bss\"/>"
              "<ProgramSection name=\".heap\" size=\"0x100\" place_from_segment_end=\"Yes\"/>"
              "<ProgramSection name=\".stack\" size=\"1K\"/><ProgramSection name=\".top\" size=\"__STACKSIZE__\"/>"
              "</MemorySegment>");
    QString text = script(flashRam + QStringList{"-section-placement-file", path("place.xml"), "-symbols",
                                                 "__STACKSIZE__=512", "-check-segment-overflow"});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    // 0x100 + 1K + 512 = 256 + 1024 + 512 = 1792 bytes from the end. In a RAM of 0x10000 bytes the
    // heap thus starts at offset 0xF900.
    EXPECT_TRUE(text.contains("  __heap_load_start__ = __RAM_segment_start__ + (__RAM_segment_size__ - 1792);\n"));
    // ".bss" grows up from below towards a fixed address, so the script must let ld compare the
    // two once the real size is known.
    EXPECT_TRUE(text.contains("  . = ASSERT(__bss_end__ <= __heap_start__ , \"error: section .bss overlaps absolute "
                              "placed section .heap\");\n"));
    EXPECT_TRUE(last.err.isEmpty());

    // Without the symbol the size of ".top" is unknown. ldmake warns and falls back to the normal
    // order, so ".heap" follows ".bss".
    text = script(flashRam + QStringList{"-section-placement-file", path("place.xml")});
    EXPECT_EQ(last.err.toStdString(), "warning: cannot place section .heap at end of segment because section .top does "
                                      "not have a fixed size\n");
    EXPECT_TRUE(text.contains("  __heap_load_start__ = __bss_end__;\n"));
}

// A stack shared out among the processor modes is sized by the sum of their symbols; the whole of it
// lies at the segment's end.
TEST_F(LdmakeTest, PlaceFromSegmentEndAddsTheTermsOfASize)
{
    placement("<MemorySegment name=\"RAM\"><ProgramSection name=\".bss\"/>"
              "<ProgramSection name=\".stack\" size=\"__STACKSIZE__+__STACKSIZE_IRQ__ + 1K\" "
              "place_from_segment_end=\"Yes\"/></MemorySegment>");
    // The terms mix hexadecimal, decimal and a K suffix: 0x400 + 256 + 1K = 1024 + 256 + 1024 =
    // 2304.
    QString text = script(flashRam + QStringList{"-section-placement-file", path("place.xml"), "-symbols",
                                                 "__STACKSIZE__=0x400;__STACKSIZE_IRQ__=256"});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    EXPECT_TRUE(text.contains("  __stack_load_start__ = __RAM_segment_start__ + (__RAM_segment_size__ - 2304);\n"))
        << text.toStdString();
    // The size goes into the script as it was written, spaces included; ldmake needs the sum only
    // for the start address.
    EXPECT_TRUE(text.contains("__stack_start__ + __STACKSIZE__+__STACKSIZE_IRQ__ + 1K"));
    EXPECT_TRUE(last.err.isEmpty()) << last.err.toStdString();

    // A term without a value leaves the size unknown.
    text = script(flashRam + QStringList{"-section-placement-file", path("place.xml"), "-symbols", "__STACKSIZE__=0x400"});
    // __STACKSIZE_IRQ__ is not defined this time, so the section takes its place after ".bss"
    // instead of a start computed from part of the sum.
    EXPECT_TRUE(text.contains("  __stack_load_start__ = __bss_end__;\n")) << text.toStdString();
}

TEST_F(LdmakeTest, OverflowChecksAndSizes)
{
    // ".heap" is the only section of its segment, so the remaining size is the whole of RAM and
    // comes out as __RAM_segment_size__.
    placement("<MemorySegment name=\"RAM\"><ProgramSection name=\".heap\" size=\"$(SEGMENT_SIZE_REMAINING)\" "
              "alignment=\"8\" size_alignment=\"16\"/></MemorySegment>");
    const QString text = script(flashRam + QStringList{"-section-placement-file", path("place.xml"),
                                                       "-check-section-overflow", "-stack-sizes"});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    // MAX lets the section grow past the requested size when its contents are larger. The
    // alignment of 8 is applied first, then the size alignment of 16.
    EXPECT_TRUE(text.contains("    . = ALIGN(MAX(__heap_start__ + __RAM_segment_size__ , .), 8);\n    . = ALIGN(16);\n"));
    // ld checks that the requested size is itself a multiple of the alignment: 0x10000 is a
    // multiple of 8 and passes.
    EXPECT_TRUE(text.contains("  . = ASSERT(__RAM_segment_size__  == ALIGN(__RAM_segment_size__, 8), \"error: .heap "
                              "section size does not match alignment\");\n\n"));
    // The stack-size section belongs to no memory segment and is written last, just before the
    // closing brace.
    EXPECT_TRUE(text.endsWith("  .stack_sizes(INFO) : { KEEP(*(.stack_sizes)); }\n}\n\n"));
}

TEST_F(LdmakeTest, BrannocSyntax)
{
    placement("<MemorySegment name=\"FLASH\"><ProgramSection name=\".text\" alignment=\"4\"/>"
              "<ProgramSection name=\".data\" runin=\".data_run\"/></MemorySegment>"
              "<MemorySegment name=\"RAM\"><ProgramSection name=\".data_run\"/>"
              "<ProgramSection name=\".stack\" size=\"__STACKSIZE__\" alignment=\"8\"/></MemorySegment>");
    // SPARE has no section in the placement, so a region without a "place in" statement is
    // expected for it.
    const QString text = script({"-memory-map-segments", "FLASH RX 0x0 0x40000;RAM RWX 0x20000000 0x10000;SPARE RW 0x30000000 0x10",
                                 "-section-placement-file", path("place.xml"), "-symbols", "__HEAPSIZE__=1024", "-brannoc"});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    // Compared as a whole, so order and spacing count too. A run-in section appears twice: FLASH
    // gets ".data_load", a copy of the block, and RAM gets the block ".data" itself where the
    // placement has ".data_run". Blocks in the writable RAM carry readwrite access, those in FLASH
    // do not.
    EXPECT_EQ(text.toStdString(), "// Generated by ldmake\n\n"
                                  "define symbol __HEAPSIZE__ = 1024;\n\n"
                                  "define memory mem with size = 4G;\n\n"
                                  "define region FLASH = mem:[ from 0x00000000 size 0x00040000 ];\n\n"
                                  "define block .text with alignment=4 { section .text, section .text.* }; \n"
                                  "define symbol __text_load_start__ = __text_start__;\n"
                                  "define symbol __text_load_end__   = __text_end__;\n"
                                  "define block .data_load { copy of block .data };\n\n"
                                  "place in FLASH with fixed order {\n  block .text,\n  block .data_load\n};\n\n"
                                  "define region RAM = mem:[ from 0x20000000 size 0x00010000 ];\n\n"
                                  "define block .data with readwrite access { section .data, section .data.* }; \n"
                                  "define symbol __data_load_start__ = __data_start__;\n"
                                  "define symbol __data_load_end__   = __data_end__;\n"
                                  "define block .stack with readwrite access, size=__STACKSIZE__, alignment=8 { };\n\n"
                                  "place in RAM with fixed order {\n  block .data,\n  block .stack\n};\n\n"
                                  "define region SPARE = mem:[ from 0x30000000 size 0x00000010 ];\n\n");

}

TEST_F(LdmakeTest, MemoryMapFileWinsAndMacrosAccumulate)
{
    // The name and the start each come from a macro of their own, so the expected line appears
    // only if both -memory-map-macros options take effect.
    const QString map = write("map.xml", "<Root><MemorySegment name=\"$(A)\" start=\"$(B)\" size=\"0x10\"/></Root>");
    placement("<MemorySegment name=\"$(P)\"><ProgramSection name=\".text\"/></MemorySegment>");
    // Both a segment list and a map file are given; the file decides, wherever the options stand.
    const QString text = script({"-memory-map-segments", "OTHER RW 0 4", "-memory-map-file", map, "-memory-map-macros",
                                 "A=MAPPED", "-memory-map-macros", "B=0x400", "-section-placment-macros", "P=MAPPED",
                                 "-section-placement-file", path("place.xml"), "-verbose"});
    ASSERT_EQ(last.status, 0) << last.err.toStdString();
    EXPECT_TRUE(text.contains("  MAPPED (wx) : ORIGIN = 0x00000400, LENGTH = 0x00000010\n}\n"));
    // Shows that the placement macro P led to the mapped segment. The section has no load
    // attribute, which counts as not loaded.
    EXPECT_TRUE(text.contains("  .text __MAPPED_segment_start__ (NOLOAD) : AT(__MAPPED_segment_start__)\n"));
    EXPECT_TRUE(last.out.startsWith("Using memory map file " + map.toLocal8Bit() + "\nUsing section placement file "));

    // Without a map file the message is still printed, with an empty name.
    script(flashRam + QStringList{"-verbose"});
    EXPECT_TRUE(last.out.startsWith("Using memory map file \n"));
}
