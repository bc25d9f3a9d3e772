// svdconv as a user runs it from the installation: the command line, SVD conversion with core groups,
// removal and include, interrupt names from a list or a CMSIS header with the vector table, the
// board, SFR and device-database inputs, failures, and real descriptions through xmllint, hdrmake and gcc.
#include "MemoryMap.h"
#include "SfrFileReader.h"
#include "SharedTestData.h"
#include "SystemMacros.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Runs the real svdconv program in a temporary folder and checks what it leaves there. A test
// writes its input with write(), converts it with run(), then either reads the output as text or
// calls loaded() and looks elements up with named(). GoogleTest builds a new fixture for each
// test, so files and maps are not carried from one test to the next, but runs within one test
// share the folder and overwrite each other's "map.xml".
class SvdconvTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // The tool runs with the temporary folder as its working directory, so a bare "map.xml" in the
    // arguments is the same file as path("map.xml") in the checks.
    ToolResult run(const QStringList &arguments) { return runTool("svdconv", arguments, dir.path()); }
    // Returns the full path so that a call can stand inside an argument list. A second call with
    // the same name replaces the text. A name with a folder in it, such as "modules/uart.xml",
    // needs that folder made beforehand.
    QString write(const QString &name, const QByteArray &text)
    {
        writeWholeFile(path(name), text);
        return path(name);
    }
    // The converted map loaded by the memory-map reader.
    MemoryMap &loaded(const QString &name)
    {
        // The map of the previous call is destroyed here, so an element found through named() must
        // not be used after the next loaded(); look it up again instead.
        map.reset(new MemoryMap(&macros));
        // A load that fails is recorded but does not stop the test, and the map is returned all
        // the same.
        EXPECT_TRUE(map->loadFile(path(name), QString(), false)) << map->errorText;
        return *map;
    }
    // Searches the map of the latest loaded() from its root and gives null when nothing has that
    // name, which the EXPECT_FALSE checks rely on. Calling it before the first loaded() would
    // dereference an empty pointer. The kind matters: a group needs RegisterGroup, since the
    // default finds registers.
    MemoryMapElement *named(const char *name, MemoryMapElement::Kind kind = MemoryMapElement::Register)
    {
        return MemoryMap::findElement(map->rootElement(), kind, "name", name, true);
    }
    // Wraps peripherals in a minimal 32-bit device. The extra text goes before the peripherals,
    // which is where the tests put a cpu element; without it the description says nothing about
    // the core.
    QByteArray svd(const QByteArray &peripherals, const QByteArray &extra = "")
    {
        return "<device><name>DEV</name><size>32</size>" + extra + "<peripherals>" + peripherals + "</peripherals></device>";
    }
    // The interrupts 1 and 3 leave 0 and 2 unnamed on purpose, so the vector table tests can see
    // both gaps and names. The spaces and line feed in the first description test their folding,
    // the second holds a backslash and an n rather than a line feed, and RESERVED is there for
    // "-ignore-name".
    QByteArray uart = "<peripheral><name>UART</name><baseAddress>0x40001000</baseAddress>"
                      "<description>  Serial\n     port  </description>"
                      "<interrupt><name>UART0</name><value>1</value></interrupt>"
                      "<interrupt><name>UART1</name><value>3</value></interrupt>"
                      "<registers><register><name>DATA</name><addressOffset>0x4</addressOffset>"
                      "<description>a\\nb</description><fields><field><name>RESERVED</name><bitRange>[31:8]</bitRange></field>"
                      "<field><name>VALUE</name><bitRange>[7:0]</bitRange></field></fields></register></registers></peripheral>";

    // The header hdrmake makes of a converted map, as a register header is used: included in C and compiled
    // without a warning.
    QString expectHeaderCompiles(const QString &mapFile, const QString &baseName)
    {
        const QString header = path(baseName + ".h");
        // No working directory is passed here, unlike in run(), so the map and the header must be
        // given by full path.
        const ToolResult made = runTool("hdrmake", {mapFile, header, "-fixdefs", "-prependreggroup", "-regbaseoffs",
                                                    "-regbasestring", "_GROUP_BASE"});
        EXPECT_EQ(made.status, 0) << baseName.toStdString() << made.err.toStdString();
        writeWholeFile(path("use.c"), "#include \"" + header.toLocal8Bit() + "\"\nint main(void) { return 0; }\n");
        // "-Werror" makes a mere warning fail the check, for example a macro defined twice with
        // different values. "-fsyntax-only" stops after the checking, so no object file is
        // written.
        const ToolResult compiled =
            runTool("/usr/bin/arm-none-eabi-gcc", {"-fsyntax-only", "-Werror", "-mcpu=cortex-m4", path("use.c")});
        // The compiler's messages are cut to 2000 bytes, as one bad macro pattern in a large
        // header can repeat in a great many lines.
        EXPECT_EQ(compiled.status, 0) << baseName.toStdString() << "\n" << compiled.err.left(2000).toStdString();
        return header;
    }

    QTemporaryDir dir;
    // Must stay declared before the map, which keeps a pointer to it: members are destroyed in
    // reverse order, so the map goes first.
    SystemMacros macros;
    std::unique_ptr<MemoryMap> map;
};
}

TEST_F(SvdconvTest, CommandLine)
{
    // Too few file names, too many, and an unknown option next to two good names all end in the
    // usage text with status 1. The text goes to standard output, not to the error stream.
    for (const QStringList &arguments : {QStringList(), QStringList{"a.svd"}, QStringList{"a.svd", "b.xml", "c"},
                                         QStringList{"-verbose", "a.svd", "b.xml"}}) {
        const ToolResult result = run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.out.startsWith("Usage:\n  svdconv [options] svd_file memory_map_file\n\nOptions:\n"
                                          "  -reg-size-bytes          SVD register size definitions are in bytes\n"));
        EXPECT_TRUE(result.out.endsWith("  -nocmse                  Core does not have cmse\n"));
        // Four lines come before the first option (the usage line, the command, a blank one and
        // the heading), so 20 lines are left for the options. Adding or dropping an option line
        // changes this count.
        EXPECT_EQ(result.out.count('\n'), 24);
    }
    const struct
    {
        const char *option;
        const char *message;
    } missing[] = {
        {"-irq-table", "Filename required for -irq-table option\n"},   {"-irq-start", "Size required for -irq-start option\n"},
        {"-ignore-name", "Name required for -ignore-name option\n"},   {"-rdt", "CPU required for -rdt option\n"},
        {"-nvic", "Num priority bits required for -nvic option\n"},   {"-include", "Argument required for -include option\n"},
        {"-include-macros", "Argument required for -include-macros option\n"},
        {"-irqs", "Argument required for -irqs option\n"},            {"-irqs2", "Argument required for -irqs2 option\n"},
        {"-remove", "Argument required for -remove option\n"},        {"-core", "Core number required for -core option\n"},
    };
    for (const auto &c : missing) {
        // The option stands last, so nothing follows that could be its value, while both file
        // names are already there and cannot be what is missing. The file a.svd does not exist, so
        // the expected message also shows that the command line is checked before the input is
        // read.
        const ToolResult result = run({"a.svd", "b.xml", c.option});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(), c.message);
        EXPECT_TRUE(result.out.isEmpty());
    }
    // Covers all the runs above: a rejected command line must not leave an output file behind.
    EXPECT_FALSE(QFileInfo::exists(path("b.xml")));
}

TEST_F(SvdconvTest, SvdWithCoreGroupsRemovalAndInclude)
{
    const QString input = write("dev.svd", svd(uart + "<peripheral><name>NVIC</name><baseAddress>0xE000E100</baseAddress>"
                                                      "<registers><register><name>OWN</name></register></registers></peripheral>",
                                               "<cpu><name>CM4</name><fpuPresent>1</fpuPresent><nvicPrioBits>3</nvicPrioBits></cpu>"));
    // Options stand both before and after the file names. The "-remove" list has an empty entry
    // and names that match no peripheral; UART must survive it, as neither the empty entry nor the
    // longer UART2 may match it.
    ToolResult result = run({"-pp", "-nb", input, "map.xml", "-ignore-name", "reserved", "-include", "inc.xml",
                             "-include-macros", "A=1", "-remove", "GPIO;;UART2"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QByteArray text = readWholeFile(path("map.xml"));
    EXPECT_TRUE(text.startsWith("<!DOCTYPE Register_Definition_File>\n<Processor ")) << text.left(100).toStdString();
    EXPECT_TRUE(text.contains("\n  <include filename=\"inc.xml\" macros=\"A=1\" no_root=\"1\" />\n")) << text.right(300).toStdString();
    loaded("map.xml");
    // The base address 0x40001000 plus the register's offset 0x4.
    EXPECT_EQ(named("DATA")->start(), 0x40001004u);
    EXPECT_STREQ(named("UART", MemoryMapElement::RegisterGroup)->description(), "Serial port");
    EXPECT_STREQ(named("DATA")->description(), "a\\nb");
    // The option said "reserved" in lower case and the field is called RESERVED, so the comparison
    // ignores case.
    EXPECT_FALSE(MemoryMap::findElement(named("DATA"), MemoryMapElement::BitField, "name", "RESERVED", true));
    // The description's own NVIC stays with "-pp"; the missing core groups join it.
    EXPECT_TRUE(named("OWN"));
    for (const char *group : {"SysTick", "ICB", "SCB", "FPU", "Debug", "Trace"})
        EXPECT_TRUE(named(group, MemoryMapElement::RegisterGroup)) << group;
    // The cpu element declares an FPU but says nothing of an MPU, so the FPU group is added above
    // and the MPU group is not.
    EXPECT_FALSE(named("MPU", MemoryMapElement::RegisterGroup));

    // "-nvic" replaces it, names bit n after interrupt n whatever the vector table's start, and adds
    // no descriptions when told.
    result = run({input, "map.xml", "-nvic", "4", "-irq-start", "20", "-ignore-description", "-remove", "UART"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    loaded("map.xml");
    EXPECT_FALSE(named("OWN") || named("UART", MemoryMapElement::RegisterGroup));
    MemoryMapElement *ipr0 = named("NVIC_IPR0");
    ASSERT_TRUE(ipr0);
    EXPECT_FALSE(ipr0->description());
    // UART itself is removed in this run, yet its interrupts still name the priority fields.
    // NVIC_IPR0 holds interrupts 0 to 3, one byte each, and UART1 is interrupt 3.
    MemoryMapElement *uart1 = MemoryMap::findElement(ipr0, MemoryMapElement::BitField, "name", "UART1", true);
    ASSERT_TRUE(uart1);
    // The priority sits in the upper bits of its byte: with 4 priority bits, interrupt 3 starts at
    // 3 * 8 + (8 - 4) = 28 and is 4 bits wide.
    EXPECT_STREQ(uart1->startText(), "28");
    EXPECT_STREQ(uart1->sizeText(), "4");

    // A Cortex-M33 gets the non-secure NVIC, and the non-secure core groups with "-pp".
    const QString m33 = write("m33.svd", svd(uart, "<cpu><name>CM33</name><mpuPresent>1</mpuPresent></cpu>"));
    // "-nvic" and "-pp" both ask for core groups here, which is the combination that could add the
    // NVIC twice; the counts below look for that.
    ASSERT_EQ(run({m33, "map.xml", "-nvic", "3", "-core", "33", "-pp"}).status, 0);
    loaded("map.xml");
    EXPECT_TRUE(named("NVIC_NS", MemoryMapElement::RegisterGroup) && named("SAU", MemoryMapElement::RegisterGroup));
    // One group of each name: the secure NVIC and the non-secure one.
    const QByteArray m33Map = readWholeFile(path("map.xml"));
    // Counted in the text because a lookup by name returns a single element and would not notice a
    // second group. The pattern depends on the writer putting the description before the name.
    EXPECT_EQ(m33Map.count("<RegisterGroup description=\"Nested Vectored Interrupt Controller\" name=\"NVIC\""), 1);
    EXPECT_EQ(m33Map.count("name=\"NVIC_NS\""), 1);
    EXPECT_TRUE(named("SCB_NS", MemoryMapElement::RegisterGroup));
    // "-nocmse" leaves out the SAU and the non-secure groups although the description names a CM33
    // core.
    ASSERT_EQ(run({m33, "map.xml", "-pp", "-nocmse"}).status, 0);
    loaded("map.xml");
    EXPECT_FALSE(named("SCB_NS", MemoryMapElement::RegisterGroup) || named("SAU", MemoryMapElement::RegisterGroup));
}

TEST_F(SvdconvTest, InterruptNamesAndVectorTable)
{
    const QString input = write("dev.svd", svd(uart));
    // The empty entry in "A;;B" still takes a number: A is interrupt 0 and B is interrupt 2. UART0
    // and UART1, numbers 1 and 3 in the file, then fill the remaining places.
    ASSERT_EQ(run({"-irqs", "A;;B", "-irq-table", "v", input, "map.xml"}).status, 0);
    // Interrupt 0 opens the table at the default start 16; the file's interrupts fill only the
    // slots the list leaves empty.
    EXPECT_EQ(readWholeFile(path("v.vec")).toStdString(), "ISR_HANDLER A_IRQHandler\nISR_HANDLER UART0_IRQHandler\n"
                                                          "ISR_HANDLER B_IRQHandler\nISR_HANDLER UART1_IRQHandler\n");
    // Slot 18 is interrupt 18 - 16 = 2, which has no name here, so a reserved line comes first.
    // Interrupt 3 is the highest named one and ends the table.
    ASSERT_EQ(run({"-irq-table", "v", "-irq-start", "18", input, "map.xml"}).status, 0);
    EXPECT_EQ(readWholeFile(path("v.vec")).toStdString(), "ISR_RESERVED\nISR_HANDLER UART1_IRQHandler\n");
    // From vector 0 on, the sixteen exception slots come first.
    QByteArray reserved;
    // Seventeen lines, not sixteen: the exception slots 0 to 15 and then slot 16, since interrupt
    // 0 has no name in this file.
    for (int i = 0; i < 17; ++i)
        reserved += "ISR_RESERVED\n";
    // A negative start is raised to 0 by writeVectorTable, so both runs must give the same table.
    // It also shows that "-1" is taken as the option's value in spite of its leading dash.
    for (const char *start : {"0", "-1"}) {
        ASSERT_EQ(run({"-irq-table", "v", "-irq-start", start, input, "map.xml"}).status, 0);
        EXPECT_EQ(readWholeFile(path("v.vec")), reserved + "ISR_HANDLER UART0_IRQHandler\nISR_RESERVED\n"
                                                           "ISR_HANDLER UART1_IRQHandler\n") << start;
    }
    const QString bare = write("bare.svd", svd("<peripheral><name>P</name><baseAddress>0</baseAddress></peripheral>"));
    ASSERT_EQ(run({"-irq-table", "v", bare, "map.xml"}).status, 0);
    // Without a named interrupt the loop in writeVectorTable has no slot to write. The file is
    // still replaced: v.vec held lines from the runs before and must now be empty.
    EXPECT_EQ(readWholeFile(path("v.vec")), "");

    // The header mixes what the reader has to cope with: negative exception numbers, a tab as
    // indentation, a hexadecimal value, a number far beyond the interrupt slots, and a define with
    // two spaces before its value.
    const QString header = write("dev.h", "typedef enum {\n  NonMaskableInt_IRQn = -14,\n  SysTick_IRQn = -1,\n"
                                          "  WWDG_IRQn = 0,\n\tTAB_IRQn = 1,\n  RTC_IRQn = 0x03,\n  HUGE_IRQn = 0xFFFFFFFF,\n"
                                          "} IRQn_Type;\n#define __CM4_REV 0x0001\n#define __MPU_PRESENT 1\n"
                                          "#define __NVIC_PRIO_BITS 4\n#define __FPU_PRESENT  1\n");
    ASSERT_EQ(run({"-irqs2", header, "-irq-table", "h", "-pp", input, "map.xml"}).status, 0);
    // The negative entries and HUGE_IRQn get no line, and HUGE_IRQn does not stretch the table
    // either. The tab stays part of the name, interrupt 2 is reserved, and 0x03 is read as 3.
    EXPECT_EQ(readWholeFile(path("h.vec")).toStdString(),
              "ISR_HANDLER WWDG_IRQHandler\nISR_HANDLER \tTAB_IRQHandler\nISR_RESERVED\nISR_HANDLER RTC_IRQHandler\n");
    loaded("map.xml");
    // The header decides the core: its interrupts, not the file's, and its priority bits without "-nvic".
    MemoryMapElement *ipr0 = named("NVIC_IPR0");
    ASSERT_TRUE(ipr0);
    // Interrupt 0 with the header's 4 priority bits starts at 0 * 8 + (8 - 4) = 4.
    EXPECT_STREQ(MemoryMap::findElement(ipr0, MemoryMapElement::BitField, "name", "WWDG", true)->startText(), "4");
    EXPECT_FALSE(MemoryMap::findElement(map->rootElement(), MemoryMapElement::BitField, "name", "UART0", true));
    // The input has no cpu element, so both groups rest on the header's __FPU_PRESENT and
    // __MPU_PRESENT.
    EXPECT_TRUE(named("FPU", MemoryMapElement::RegisterGroup) && named("MPU", MemoryMapElement::RegisterGroup));
    EXPECT_TRUE(named("CPACR"));

    const QString plain = write("plain.h", "SysTick_IRQn = -1,\n  A_IRQn = 0,\n");
    ASSERT_EQ(run({"-irqs2", plain, "-nvic", "3", input, "map.xml"}).status, 0);
    loaded("map.xml");
    EXPECT_FALSE(named("NVIC", MemoryMapElement::RegisterGroup)) << "a header without priority bits drops -nvic";
    // With "-irqs" the header is not read at all.
    EXPECT_EQ(run({"-irqs", "X", "-irqs2", path("missing.h"), input, "map.xml"}).status, 0);
    const ToolResult result = run({"-irqs2", path("missing.h"), input, "map.xml"});
    EXPECT_EQ(result.status, 1);
    // This message has neither the "error: " prefix nor a closing line feed, unlike those for the
    // other inputs.
    EXPECT_EQ(result.err.toStdString(), "couldn't read header file " + path("missing.h").toStdString());
}

TEST_F(SvdconvTest, BoardSfrAndDeviceDatabaseInputs)
{
    const QString tcf = write("b.tcf", "<boards><board><enumeration name=\"E\" values=\"A,,B\"/>"
                                       "<peripheral name=\"GPIO\" offset=\"0x1000\"><register name=\"R\" offset=\"+0x4\" size=\"2\">"
                                       "<bitField name=\"F\" low_bit=\"4\" high_bit=\"7\" enumerationId=\"E\"/></register>"
                                       "</peripheral></board></boards>");
    // With both options given the file is read as a board file, as the results below can come from
    // no SFR text.
    ASSERT_EQ(run({"-tcf", "-ddf", tcf, "map.xml"}).status, 0);
    loaded("map.xml");
    // The offset "+0x4" counts from the peripheral's 0x1000.
    EXPECT_EQ(named("R")->start(), 0x1004u);
    MemoryMapElement *field = MemoryMap::findElement(named("R"), MemoryMapElement::BitField, "name", "F", true);
    EXPECT_STREQ(field->startText(), "4");
    // Both ends are included: bits 4 to 7 make 7 - 4 + 1 = 4.
    EXPECT_STREQ(field->sizeText(), "4");
    // The empty entry in "A,,B" takes no value, so B is 1 and not 2. This differs from the "-irqs"
    // list, where an empty entry does count.
    EXPECT_STREQ(MemoryMap::findElement(field, MemoryMapElement::Enum, "name", "B", true)->startText(), "1");
    const QString commented = write("c.tcf", "<boards><other/><board/></boards>");
    ASSERT_EQ(run({"-tcf", commented, "map.xml", "-pp"}).status, 0);
    // An empty board leaves just the document type line, and "-pp" adds no core groups to it.
    EXPECT_EQ(readWholeFile(path("map.xml")), "<!DOCTYPE Register_Definition_File>\n");

    // The two sections work together: a register reaches the map through the groups that list it,
    // and a dotted name such as CTRL.MODE makes a field of the register before the dot. NONE is
    // listed in a group without being defined, and the run must still succeed.
    const QString ddf = write("s.ddf", "[Sfr]\n; comment\nsfr = \"CTRL\", \"Memory\", 0x108, 4, base=16\n"
                                       "sfr = \"CTRL.MODE\", \"Memory\", 0x108, 4, bitMask=0x30\n"
                                       "sfr = \"CTRL.ZERO\", \"Memory\", 0x108, 4, bitMask=0\n"
                                       "sfr = \"STAT\", \"Memory\", 0x100, 4\nsfr = \"STAT.B\", \"Memory\", 0, 4, bitRange=8-15\n"
                                       "sfr = \"STAT.C\", \"Memory\", 0, 4, bitRange=3\nsfr = \"LOOSE\", \"Memory\", 0x200\n"
                                       "// sfr = \"HIDDEN\", \"Memory\", 0x300, 4\n[SfrGroupInfo]\n"
                                       "group = \"G\", \"CTRL\", \"STAT\", \"LOOSE\", \"NONE\"\ngroup = \"H\", \"STAT\"\n"
                                       "group = EMPTY");
    ASSERT_EQ(run({"-ddf", ddf, "map.xml"}).status, 0);
    loaded("map.xml");
    // A group starts at the lowest address among its registers, here STAT at 0x100, although CTRL
    // at 0x108 is listed first.
    EXPECT_STREQ(named("G", MemoryMapElement::RegisterGroup)->startText(), "0x100");
    EXPECT_STREQ(named("CTRL")->startText(), "0x108");
    // The lowest set bit of the mask gives the start: 0x30 is binary 110000, so bit 4. A mask of 0
    // has no such bit, and ZERO makes no field.
    EXPECT_STREQ(MemoryMap::findElement(named("CTRL"), MemoryMapElement::BitField, "name", "MODE", true)->startText(), "4");
    EXPECT_FALSE(MemoryMap::findElement(named("CTRL"), MemoryMapElement::BitField, "name", "ZERO", true));
    // Bits 8-15 are 8 wide, and the single number 3 of STAT.C is a range of one bit.
    EXPECT_STREQ(MemoryMap::findElement(named("STAT"), MemoryMapElement::BitField, "name", "B", true)->sizeText(), "8");
    EXPECT_STREQ(MemoryMap::findElement(named("STAT"), MemoryMapElement::BitField, "name", "C", true)->sizeText(), "1");
    // LOOSE gives no size after its address and makes no register, even though group G lists it;
    // HIDDEN is commented out.
    EXPECT_FALSE(named("LOOSE") || named("HIDDEN"));
    // STAT is listed in both groups and must appear in each, so the search starts at H; from the
    // root it could end at the one in G.
    EXPECT_TRUE(MemoryMap::findElement(named("H", MemoryMapElement::RegisterGroup), MemoryMapElement::Register, "name", "STAT", true));
    EXPECT_FALSE(named("EMPTY", MemoryMapElement::RegisterGroup)) << "the last line without a line feed loses its field";

    ASSERT_TRUE(QDir(dir.path()).mkdir("modules"));
    // Register names come with the instance's name and an underscore, with the name alone, and
    // without it. The widths are in bits.
    write("modules/uart.xml", "<module><register id=\"UART0_CTRL\" offset=\"0x4\" width=\"16\" description=\"Control\">"
                              "<bitfield id=\"EN\" end=\"0\" width=\"1\"><value id=\"OFF\" value=\"0\"/><value id=\"reserved\" value=\"1\"/>"
                              "</bitfield><bitfield id=\"Reserved_3\" end=\"3\" width=\"1\"/><bitfield id=\"PRESERVED\" end=\"4\" width=\"1\"/>"
                              "</register><register id=\"UART0DATA\" offset=\"0x8\" width=\"32\"/><register id=\"CTRL2\" offset=\"0xC\" width=\"8\"/>"
                              "</module>");
    // C1 lies nested inside another cpu element and must still be found. The two instances reach
    // the same module in both ways: through a separate xmlpath, and with the folder inside xml.
    const QString rdt = write("d.rdt", "<db><family><cpu id=\"OTHER\"><cpu id=\"C1\"><instance id=\"UART0\" baseaddr=\"0x4000\" "
                                       "xml=\"uart.xml\" xmlpath=\"modules\"/><other/><instance id=\"UART1\" baseaddr=\"0x5000\" "
                                       "xml=\"modules/uart.xml\"/></cpu></cpu></family></db>");
    ASSERT_EQ(run({"-rdt", "C1", rdt, "map.xml"}).status, 0);
    loaded("map.xml");
    EXPECT_EQ(named("UART1", MemoryMapElement::RegisterGroup)->start(), 0x5000u);
    // Looked up below UART0 because UART1 is built from the same module file. The id UART0_CTRL
    // loses the instance name and the underscore.
    MemoryMapElement *ctrl = MemoryMap::findElement(named("UART0", MemoryMapElement::RegisterGroup), MemoryMapElement::Register, "name", "CTRL", true);
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(ctrl->start(), 0x4004u);
    EXPECT_STREQ(ctrl->sizeText(), "2");
    // A width of 32 bits is the default and is not written out, while 16 and 8 bits appear as 2
    // and 1 bytes.
    EXPECT_TRUE(named("DATA") && !named("DATA")->hasSize());
    EXPECT_STREQ(named("CTRL2")->sizeText(), "1");
    // Reserved fields and values are dropped here without "-ignore-name". The word must stand at
    // the start of the name: PRESERVED contains it further in and is kept.
    EXPECT_FALSE(MemoryMap::findElement(ctrl, MemoryMapElement::BitField, "name", "Reserved_3", true));
    EXPECT_TRUE(MemoryMap::findElement(ctrl, MemoryMapElement::BitField, "name", "PRESERVED", true));
    EXPECT_FALSE(MemoryMap::findElement(ctrl, MemoryMapElement::Enum, "name", "reserved", true));

    const struct
    {
        QStringList arguments;
        std::string error;
    } failures[] = {
        {{"-rdt", "C9", rdt, "map.xml"}, "error: failed to find CPU C9\n"},
        {{"-tcf", path("none.tcf"), "map.xml"}, "error: read of " + path("none.tcf").toStdString() + " failed\n"},
        {{"-ddf", path("none.ddf"), "map.xml"}, "error: read of " + path("none.ddf").toStdString() + " failed\n"},
        {{"-rdt", "C1", write("m.rdt", "<cpu id=\"C1\"><instance id=\"U\" xml=\"gone.xml\"/></cpu>"), "map.xml"},
         "error: load of gone.xml:0 failed couldn't read gone.xml\n"},
    };
    // The whole error output is compared, so a second message or a missing line feed fails too.
    for (const auto &c : failures) {
        const ToolResult result = run(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.toStdString(), c.error);
    }
}

TEST_F(SvdconvTest, FailuresNameTheFile)
{
    const struct
    {
        QByteArray text;
        // Doubles as a switch for the loop below: a text that ends in a line feed is the complete
        // error output, one that does not is just its beginning. The malformed XML case uses the
        // latter, leaving the parser's own wording open.
        std::string error;
    } cases[] = {
        {"<device>\n<name>D</name>\n<peripherals>\n</device>", "error: "},
        {"<board/>", "error: import of " + path("in.svd").toStdString() + " failed\n"},
        {"<device>\n<name>D</name><peripherals><peripheral><name>P</name><baseAddress>0</baseAddress><registers>\n"
         "<register><name>R</name><size>32 bits</size></register></registers></peripheral></peripherals></device>",
         "error: " + path("in.svd").toStdString() + ":3: the register size \"32 bits\" is not a number\n"
         "error: import of " + path("in.svd").toStdString() + " failed\n"},
    };
    for (const auto &c : cases) {
        const ToolResult result = run({write("in.svd", c.text), "map.xml"});
        EXPECT_EQ(result.status, 1);
        // An import failure says so, after what the reader found and where.
        if (c.error.back() == '\n')
            EXPECT_EQ(result.err.toStdString(), c.error);
        else
            EXPECT_TRUE(result.err.startsWith(c.error.c_str())) << result.err.toStdString();
    }
    // The malformed file once more, now for the place: the message must name the file followed by
    // a colon.
    EXPECT_TRUE(run({write("in.svd", "<device>\n<name>D</name>\n<peripherals>\n</device>"), "map.xml"})
                    .err.contains(" at " + path("in.svd").toLocal8Bit() + ":"));
    // The folder "missing" does not exist, and the tool does not create it for its output.
    const ToolResult unwritable = run({write("ok.svd", svd(uart)), path("missing/map.xml")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err.toStdString(), "error: write of " + path("missing/map.xml").toStdString() + " failed\n");
    const ToolResult vectors = run({path("ok.svd"), "map.xml", "-irq-table", path("missing/v")});
    EXPECT_EQ(vectors.err.toStdString(), "error: write of " + path("missing/v.vec").toStdString() + " failed\n");
    // The map stays in place although the vector table of the same run could not be written.
    EXPECT_TRUE(QFileInfo::exists(path("map.xml")));
}

TEST_F(SvdconvTest, BitFieldsThatCannotStandInTheirRegisterAreErrorsNamingIt)
{
    const QString svdFile = write("f.svd", "<device><name>D</name><size>32</size><peripherals><peripheral><name>P</name>"
                                           "<baseAddress>0</baseAddress><registers><register><name>CTRL</name><fields>\n"
                                           "<field><name>MODE</name><bitRange>[3:5]</bitRange></field>"
                                           "</fields></register></registers></peripheral></peripherals></device>");
    ASSERT_TRUE(QDir(dir.path()).mkpath("modules"));
    const QByteArray ddfRegister = "[Sfr]\nsfr = \"CTRL\", \"Memory\", 0x40000000, 4\n";
    // The "end" attribute is the field's lowest bit: 28 with a width of 8 reaches 28 + 8 - 1 = 35.
    write("modules/m.xml", "<module><register id=\"CTRL\" offset=\"0\" width=\"32\">\n"
                           "<bitfield id=\"MODE\" end=\"28\" width=\"8\"/></register></module>");
    const QString rdt = write("d.rdt", "<cpu id=\"C\"><instance id=\"U\" baseaddr=\"0\" xml=\"modules/m.xml\"/></cpu>");
    const struct
    {
        QStringList arguments;
        // Held without the leading "error: " and the last line feed, which the loop adds. The
        // limit in these texts is bit 31 even for the register of one byte, and 4294967295 must be
        // reported as it stands, without wrapping to a small number.
        QString error;
    } cases[] = {
        {{"-ddf", write("r.ddf", ddfRegister + "sfr = \"CTRL.MODE\", \"Memory\", 0x40000000, 4, bitRange=5-3\n")},
         path("r.ddf") + ":3: register CTRL, field MODE: the bit range 5-3 is reversed"},
        {{"-ddf", write("p.ddf", ddfRegister + "sfr = \"CTRL.MODE\", \"Memory\", 0x40000000, 4, bitRange=30-33\n")},
         path("p.ddf") + ":3: register CTRL, field MODE: bits 30 to 33 lie past bit 31 of the register"},
        {{"-ddf", write("h.ddf", ddfRegister + "sfr = \"CTRL.MODE\", \"Memory\", 0x40000000, 4, bitRange=4294967295\n")},
         path("h.ddf") + ":3: register CTRL, field MODE: bits 4294967295 to 4294967295 lie past bit 31 of the register"},
        {{"-tcf", write("r.tcf", "<boards><board><peripheral name=\"P\" offset=\"0\"><register name=\"CTRL\" offset=\"0\" size=\"4\">\n"
                                 "<bitField name=\"MODE\" low_bit=\"7\" high_bit=\"4\"/></register></peripheral></board></boards>")},
         path("r.tcf") + ":2: register CTRL, field MODE: high_bit 4 lies below low_bit 7"},
        {{"-tcf", write("p.tcf", "<boards><board><peripheral name=\"P\" offset=\"0\"><register name=\"CTRL\" offset=\"0\" size=\"1\">\n"
                                 "<bitField name=\"MODE\" low_bit=\"30\" high_bit=\"32\"/></register></peripheral></board></boards>")},
         path("p.tcf") + ":2: register CTRL, field MODE: bits 30 to 32 lie past bit 31 of the register"},
        {{"-rdt", "C", rdt}, "modules/m.xml:2: register CTRL, field MODE: bits 28 to 35 lie past bit 31 of the register"},
        {{svdFile}, path("f.svd") + ":2: register CTRL, field MODE: the most significant bit 3 lies below the least "
                                     "significant bit 5\nerror: import of " + path("f.svd") + " failed"},
    };
    for (const auto &c : cases) {
        // Clears the output first, so the check at the end of the loop cannot be misled by a map
        // from an earlier case.
        QFile::remove(path("map.xml"));
        const ToolResult result = run(c.arguments + QStringList{"map.xml"});
        EXPECT_EQ(result.status, 1) << c.error.toStdString();
        EXPECT_EQ(result.err.toStdString(), ("error: " + c.error + "\n").toStdString());
        EXPECT_FALSE(QFileInfo::exists(path("map.xml"))) << "no map holds the field";
    }
}

// Calls the splitter directly, without a run of the tool or a temporary folder.
TEST(SfrFieldsTest, SplitsAtTheSeparators)
{
    const struct
    {
        QByteArray text;
        // A field counts once a separator follows it: in the second case nothing follows the 4, so
        // it is missing. A carriage return is no separator and stays in its field or becomes one
        // of its own. A space separates fields but is kept inside quotes, and separators in a row
        // yield no empty fields.
        QList<QByteArray> fields;
    } cases[] = {
        {"\"A B\", \"Memory\", 0x10, 4\n", {"A B", "Memory", "0x10", "4"}},
        {"\"A\", 4", {"A"}},
        {"\"A\", 4\r\n", {"A", "4\r"}},
        {"\"A\"\r\n", {"A", "\r"}},
        {"  \t,\"\"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitDdfFields(c.text), c.fields) << c.text.toStdString();
}

TEST_F(SvdconvTest, RealDescriptionsMakeHeadersThatCompile)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "arm-none-eabi-gcc missing";
    const QDir svdFolder(sharedTestDataDirectory("svd"));
    const QStringList files = svdFolder.entryList({"*.svd"});
    // Without this an empty folder would let the loop run zero times and the test pass with
    // nothing checked.
    ASSERT_FALSE(files.isEmpty()) << svdFolder.path().toStdString();
    for (const QString &file : files) {
        const QString mapFile = path(file + ".xml");
        const ToolResult converted = run({"-pp", svdFolder.filePath(file), mapFile});
        // A failed conversion ends the whole test, as the steps after it need the map; the other
        // checks record their failure and go on to the next file.
        ASSERT_EQ(converted.status, 0) << file.toStdString() << converted.err.toStdString();
        if (QFileInfo::exists("/usr/bin/xmllint")) {
            const ToolResult wellFormed = runTool("/usr/bin/xmllint", {"--noout", mapFile});
            EXPECT_EQ(wellFormed.status, 0) << file.toStdString() << wellFormed.err.left(500).toStdString();
        }
        QLinkedList<MemoryMapElement *> registers;
        MemoryMap::collectElements(loaded(file + ".xml").rootElement(), MemoryMapElement::Register, false, registers);
        // A nearly empty map would also give a header that compiles, so the number of registers is
        // checked as well.
        EXPECT_GT(registers.size(), 100) << file.toStdString();
        expectHeaderCompiles(mapFile, QFileInfo(file).baseName());
    }
}

TEST_F(SvdconvTest, ArraysOfFieldsAndNamesCCannotHoldMakeAHeaderThatCompiles)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "arm-none-eabi-gcc missing";
    // Both the register and its field are arrays with "%s" in their names, and the peripheral and
    // the second field have a hyphen, which a C identifier cannot contain.
    const QString file = write("odd.svd", svd("<peripheral><name>P-R</name><baseAddress>0x40002000</baseAddress><registers>"
                                              "<register><name>CH%s_CFG</name><dim>2</dim><dimIncrement>4</dimIncrement>"
                                              "<fields><field><name>CH%s_EN</name><bitOffset>0</bitOffset><bitWidth>1</bitWidth>"
                                              "<dim>4</dim><dimIncrement>1</dimIncrement></field>"
                                              "<field><name>MODE-SEL</name><bitRange>[9:8]</bitRange></field></fields>"
                                              "</register></registers></peripheral>"));
    ASSERT_EQ(run({file, path("odd.xml")}).status, 0);
    const QString header = expectHeaderCompiles(path("odd.xml"), "odd");
    const QByteArray text = readWholeFile(header);
    // Register 1 lies one increment on, at 0x40002000 + 4. Field 3 is one bit wide at bit 0 + 3 *
    // 1, so its value is 1 << 3 = 0x8. Bits 9 and 8 give the mask 0x300, and hyphens turn into
    // underscores.
    for (const char *line : {"#define P_R_CH1_CFG (*(volatile unsigned long *)0x40002004)", "#define P_R_CH1_CFG_CH3_EN 0x8",
                             "#define P_R_CH0_CFG_MODE_SEL_MASK 0x300"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    // A leftover percent sign would mean that an array name was not expanded somewhere, perhaps in
    // a macro the lines above do not cover.
    EXPECT_FALSE(text.contains('%')) << text.toStdString();
}
