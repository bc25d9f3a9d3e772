// GNU ld scripts converted to the placement language: the whole output and the project's
// properties for a microcontroller project's script, the statement shapes one by one, and the
// sections of a program linked by ldmake from the converted memory map and placement at the
// addresses that the original script gives them.
#include "ImportTestHost.h"

#include <LinkerScriptConverter.h>
#include <ToolRun.h>

#include <toolchain/arm/ARMProjectSystem.h>

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class LinkerScriptConverterTest : public ImportPluginTest
{
protected:
    LinkerScriptConverterTest() : ImportPluginTest("eclipsereader", "Eclipse")
    {
        ProjectElement *solution = host.helpers->newSolution("s", work.path(), 0);
        project = host.helpers->newProject(solution, "p", work.path(), "Executable");
    }

    // The configuration file the script becomes, or "error: " and the reason.
    QByteArray convert(const QByteArray &script, bool stm32Style = true)
    {
        write("script.ld", script);
        host.helpers->messages.clear();
        const QString error =
            generateICF(host.helpers.get(), stm32Style, project, "Debug", work.path(), "$(ProjectDir)/script.ld", "");
        return error.isEmpty() ? readWholeFile(work.filePath("script.icf")) : "error: " + error.toUtf8();
    }
    QString property(const char *name, const char *configuration = "Debug")
    {
        return host.helpers->settingFor(project, name, configuration);
    }

    ProjectElement *project = nullptr;
};

const QByteArray kFixed = QByteArray(icfpre);

TEST_F(LinkerScriptConverterTest, AMicrocontrollerScriptBecomesRegionsSymbolsAndPlacements)
{
    const QByteArray converted = convert(readWholeFile(QStringLiteral(QUENMARK_TEST_DATA "/blink/app.ld")));
    EXPECT_EQ(converted, "define memory with size = 4G;\n\n"
                         "define symbol _estack = 0x20000000+0x20000;\n"
                         "define region FLASH = [0x8000000 size 0x80000];\n"
                         "define region RAM = [0x20000000 size 0x20000];\n" +
                             kFixed +
                             "place in FLASH { section .isr_vector };\n"
                             "keep { section .isr_vector };\n"
                             "place in FLASH { section .init, section .init.*, section .text, section .text.*, "
                             "section .rodata, section .rodata.*, section .brannoc.*, block exidx, block ctors, "
                             "block dtors };\n"
                             "place in RAM { section .data, section .data.*, section .RamFunc* };\n"
                             "place in RAM { section .bss, section .bss.* };\n"
                             "place in RAM { block heap, block tls, section .non_init, section .fast };\n"
                             "define symbol __stack_end__ = _estack;\n");
    // What it drops goes without a word; the host names the properties that its projects lack.
    EXPECT_EQ(host.helpers->messages,
              QStringList({"setProperty linker_supply_memory_segments failed",
                           "setProperty arm_simulator_memory_simulation_parameter failed"}))
        << host.helpers->messages.join('\n').toStdString();
    // The symbol before MEMORY sees its regions, as in ld; the sizes go to the heap.
    EXPECT_EQ(property("arm_linker_stack_size"), "0");
    EXPECT_EQ(property("arm_linker_heap_size"), "1536");
    EXPECT_EQ(property("link_linker_script_file"), "script.icf");
    EXPECT_EQ(property("linker_keep_symbols"), "g_pfnVectors");
    EXPECT_EQ(property("linker_section_placements_segments", "Common"),
              "FLASH RX 0x8000000 0x80000;RAM RWX 0x20000000 0x20000");
    EXPECT_EQ(property("linker_output_format"), "hex");
    EXPECT_EQ(property("linker_additional_options"), "--no-auto-vq-region-symbols");
}

// Each row: a script and lines the output must hold, then lines it must not.
TEST_F(LinkerScriptConverterTest, StatementShapesConvertOneByOne)
{
    const QByteArray memory = "MEMORY { FLASH (rx) : ORIGIN = 0x0, LENGTH = 1M\n RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 64K }\n";
    const struct {
        QByteArray script;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"INCLUDE mem.ld\nMEMORY { A (rx) : ORIGIN = 0, LENGTH = 1K }", {}, {"define region"}},
        {"MEMORY { A : ORIGIN = 0x1000, LENGTH = 2M\n B (rwx) : ORIGIN = 0, LENGTH = 1024M\n C : ORIGIN = 010, LENGTH = 0x40000 }",
         {"define region A = [0x1000 size 0x200000];", "define region B = [0x0 size 0x10000000];",
          "define region C = [0x8 size 0x40000];"},
         {}},
        {"MEMORY { A : ORIGIN = 0x100, LENGTH = 1K\n A : ORIGIN = 0x200, LENGTH = 2K }\ns = ORIGIN(A) + LENGTH(A) + LENGTH(Z);",
         {"define region A = [0x100 size 0x400];", "define region A = [0x200 size 0x800];",
          "define symbol s = 0x100+0x400+0x0;"},
         {}},
        {"s = ORIGIN(A);\nMEMORY { A : ORIGIN = 0x100, LENGTH = 1K }\nINCLUDE x.ld\nMEMORY { B : ORIGIN = 0x200, LENGTH = 1K }",
         {"define symbol s = 0x100;", "define region A = [0x100 size 0x400];"},
         {"define region B"}},
        {"s = LENGTH(B);\nINCLUDE x.ld\nMEMORY { B : ORIGIN = 0x200, LENGTH = 1K }", {"define symbol s = 0x0;"},
         {}},
        {memory + "SECTIONS { /DISCARD/ : { *(.comment) }\n .x : { *(.x) } > 0x8000\n .y : { *(.y) } > ELSEWHERE\n"
                  " .flash_config : { . = ABSOLUTE(0x400); *(.FlashConfig) } > FLASH }",
         {"place at address 0x8000 { section .x };", "place at address 0x400 { section .FlashConfig };",
          "place in FLASH { section .FlashConfig };"},
         {"/DISCARD/", ".y", ".comment"}},
        {memory + "SECTIONS { .text : { KEEP(*(.vectors)) *(.text) } > FLASH\n .data : { KEEP(*(.d)) } > RAM AT > FLASH\n"
                  " .fast : { KEEP(*(.fast)) } > RAM\n .interrupts : { KEEP(*(.isr_vector)) } > FLASH\n"
                  " .heap : { KEEP(*(.heap)) } > RAM\n .ARM.exidx : { *(.ARM.exidx*) } > FLASH\n"
                  " PROVIDE(end = (.)); ASSERT((1 == 1), \"ok\");\n ROarraySection : { } > FLASH }",
         {"keep { section .fast };", "place in FLASH { section .isr_vector };", "keep { section .interrupts };",
          "place in RAM { section .data, section .data.*, section .RamFunc* };",
          "place in FLASH { section .ROarraySection };"},
         {"keep { section .text };", "keep { section .data };", ".heap", ".ARM.exidx };", "symbol end"}},
        // A word up to the end of the text, quoted strings with blanks, comments and attribute-less regions.
        {"MEMORY { R (rw) : ORIGIN = 0x10, LENGTH = 16\n/* S : ORIGIN = 1 */ # T : ORIGIN = 2\n"
         "Q : ORIGIN = 0x20, LENGTH = 32 }\nname = \"a b\";\nlast = tail",
         {"define region R = [0x10 size 0x10];", "define region Q = [0x20 size 0x20];", "define symbol name = a b;",
          "define symbol last = tail;"},
         {"define region S", "define region T"}},
    };
    for (const auto &each : cases) {
        const QString converted = QString::fromUtf8(convert(each.script));
        for (const QString &line : each.present)
            EXPECT_TRUE(converted.contains(line + "\n")) << line.toStdString() << " not in\n" << converted.toStdString();
        for (const QString &text : each.absent)
            EXPECT_FALSE(converted.contains(text)) << text.toStdString() << " in\n" << converted.toStdString();
        EXPECT_TRUE(converted.startsWith("define memory with size = 4G;\n\n"));
    }
    convert("MEMORY { R (rw) : ORIGIN = 0x10, LENGTH = 16\n Q : ORIGIN = 0x20, LENGTH = 32 }");
    EXPECT_EQ(property("linker_section_placements_segments", "Common"), "R RWX 0x10 0x10;Q RX 0x20 0x20");
}

TEST_F(LinkerScriptConverterTest, TheOtherConventionKeepsItsSizesAndSymbols)
{
    const QByteArray converted = convert("STACK_SIZE = 0x400;\nHEAP_SIZE = 0x200;\n_Min_Stack_Size = 8;", false);
    EXPECT_EQ(converted, "define memory with size = 4G;\n\ndefine symbol _Min_Stack_Size = 8;\n" + kFixed +
                             QByteArray(icfkds));
    EXPECT_EQ(property("arm_linker_stack_size"), "1024");
    EXPECT_EQ(property("arm_linker_heap_size"), "512");
    EXPECT_EQ(property("linker_keep_symbols"), "__isr_vector");
}

TEST_F(LinkerScriptConverterTest, UnreadableScriptsAndUnwritableOutputsSetNothing)
{
    EXPECT_EQ(generateICF(host.helpers.get(), true, project, "Debug", work.path(), "gone.ld", ""),
              "Cannot open " + work.filePath("gone.ld") + " for reading");
    write("ro.ld", "MEMORY { A : ORIGIN = 0, LENGTH = 1K }");
    QDir(work.path()).mkpath("ro.icf");
    EXPECT_EQ(generateICF(host.helpers.get(), true, project, "Debug", work.path(), "ro.ld", ""),
              "Cannot open " + work.filePath("ro.icf") + " for writing");
    EXPECT_EQ(property("linker_section_placements_segments", "Common"), "");
}

// The placement file for ldmake that the converted "place in" and "keep" lines stand for: each
// named section (not the wildcards and blocks) in its region, in the order written.
QByteArray placementFile(const QString &converted)
{
    static const QRegularExpression place(QStringLiteral("^place in (\\S+) \\{ (.*) \\};$"));
    static const QRegularExpression keep(QStringLiteral("^keep \\{ section (\\S+) \\};$"));
    QStringList segments;
    QMap<QString, QStringList> sections;
    QStringList kept;
    for (const QString &line : converted.split('\n')) {
        if (const QRegularExpressionMatch match = keep.match(line); match.hasMatch())
            kept << match.captured(1);
        const QRegularExpressionMatch match = place.match(line);
        if (!match.hasMatch())
            continue;
        if (!segments.contains(match.captured(1)))
            segments << match.captured(1);
        for (const QString &item : match.captured(2).split(", "))
            if (item.startsWith("section ") && !item.contains('*'))
                sections[match.captured(1)] << item.mid(8);
    }
    QByteArray xml = "<!DOCTYPE Linker_Placement_File>\n<Root name=\"Converted\">\n";
    for (const QString &segment : segments) {
        xml += "  <MemorySegment name=\"" + segment.toUtf8() + "\">\n";
        for (const QString &section : sections[segment])
            xml += "    <ProgramSection alignment=\"4\" load=\"" + QByteArray(section == ".bss" ? "No" : "Yes") +
                   "\" name=\"" + section.toUtf8() + "\"" + (kept.contains(section) ? " keep=\"Yes\"" : "") + "/>\n";
        xml += "  </MemorySegment>\n";
    }
    return xml + "</Root>\n";
}

// Section name to address, of the sections that take memory.
QMap<QString, QString> sectionAddresses(const QString &elf)
{
    static const QRegularExpression row(QStringLiteral("\\]\\s+(\\S+)\\s+\\S+\\s+([0-9a-f]{8})\\s+[0-9a-f]+\\s+([0-9a-f]+)\\s+\\S+\\s+(\\S*A\\S*)"));
    QMap<QString, QString> addresses;
    for (const QByteArray &line : runTool("/usr/bin/arm-none-eabi-readelf", {"-S", "-W", elf}).out.split('\n')) {
        const QRegularExpressionMatch match = row.match(QString::fromLatin1(line));
        if (match.hasMatch() && match.captured(3).toUInt(nullptr, 16) != 0)
            addresses.insert(match.captured(1), match.captured(2));
    }
    return addresses;
}

TEST_F(LinkerScriptConverterTest, ConvertedPlacementLinksEverySectionWhereTheOriginalScriptPutsIt)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-ld") || !QFileInfo::exists("/usr/bin/arm-none-eabi-readelf"))
        GTEST_SKIP() << "binutils for arm-none-eabi missing";
    write("program.c", R"(
#ifdef KINETIS
#define _estack __StackTop
__attribute__((section(".FlashConfig"), used)) const unsigned flash_config[4] = {~0u, ~0u, ~0u, 0xfffffffeu};
#endif
extern unsigned long _estack;
const int table[4] = {1, 2, 3, 4};
int counter = 42;
int zeroed[16];
#ifdef CCM
__attribute__((section(".ccmram"))) int fast_counter = 7;
#else
int fast_counter = 7;
#endif
int main(void) { return table[counter & 3] + zeroed[1] + fast_counter; }
void Reset_Handler(void) { main(); for (;;) {} }
__attribute__((section(".isr_vector"), used)) const void *const vectors[] = {&_estack, (void *)Reset_Handler};
)");
    const struct {
        const char *script;
        // The program's variant for the script: a core-coupled variable, or the flash configuration field.
        const char *define;
        bool stm32Style;
        // The converted placement names an output section by what it holds.
        QMap<QString, QString> names;
    } scripts[] = {
        {"ccm.ld", "-DCCM", true, {}},
        {"blink/app.ld", "-DPLAIN", true, {}},
        {"kinetis.ld", "-DKINETIS", false, {{".interrupts", ".isr_vector"}, {".flash_config", ".FlashConfig"}}},
    };
    for (const auto &each : scripts) {
        const char *script = each.script;
        SCOPED_TRACE(script);
        const ToolResult compiled = runTool("/usr/bin/arm-none-eabi-gcc",
                                            {"-mcpu=cortex-m4", "-mthumb", "-O1", "-c", each.define,
                                             work.filePath("program.c"), "-o", work.filePath("program.o")});
        ASSERT_EQ(compiled.status, 0) << compiled.err.toStdString();
        const QByteArray original = readWholeFile(QStringLiteral(QUENMARK_TEST_DATA "/") + script);
        const QString converted = QString::fromUtf8(convert(original, each.stm32Style));
        write("placement.xml", placementFile(converted));
        const QString segments = property("linker_section_placements_segments", "Common");
        // The converted symbols, the stack end among them, as ldmake's symbol definitions.
        static const QRegularExpression symbol(QStringLiteral("^define symbol (\\S+) = (.*);$"),
                                               QRegularExpression::MultilineOption);
        QStringList symbols;
        for (auto match = symbol.globalMatch(converted); match.hasNext();) {
            const QRegularExpressionMatch each = match.next();
            if (each.captured(1) != "__stack_end__")
                symbols << each.captured(1) + "=" + each.captured(2);
        }
        const ToolResult made = runTool("ldmake", {"-memory-map-segments", segments, "-section-placement-file",
                                                   work.filePath("placement.xml"), "-symbols", symbols.join(';'),
                                                   work.filePath("made.ld")});
        ASSERT_EQ(made.status, 0) << made.err.toStdString() << converted.toStdString();
        for (const auto &[ld, elf] : {std::pair<QString, QString>{work.filePath("script.ld"), "original.elf"},
                                      {work.filePath("made.ld"), "made.elf"}}) {
            const ToolResult linked =
                runTool("/usr/bin/arm-none-eabi-ld", {"-T", ld, work.filePath("program.o"), "-o", work.filePath(elf)});
            ASSERT_EQ(linked.status, 0) << elf.toStdString() << ": " << linked.err.toStdString();
        }
        // The sections of the program's own code and data; the heap and stack reserve is a block.
        QMap<QString, QString> expected = sectionAddresses(work.filePath("original.elf"));
        expected.remove("._user_heap_stack");
        const QMap<QString, QString> actual = sectionAddresses(work.filePath("made.elf"));
        ASSERT_GE(expected.size(), 4) << expected.keys().join(' ').toStdString();
        for (auto section = expected.begin(); section != expected.end(); ++section)
            EXPECT_EQ(actual.value(each.names.value(section.key(), section.key())), section.value())
                << section.key().toStdString();
    }
}

} // namespace
