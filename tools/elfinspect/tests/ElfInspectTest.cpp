// elfinspect as a user runs it from the installation, compared with the toolchain's own tools.
#include "base/core/SizeTexts.h"
#include "elf/tests/ToolRun.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The run of a program, its output as text.
struct ProgramRun
{
    // A run that was never filled in counts as failed, since no test expects -1.
    int status = -1;
    QString out, err;
};

ProgramRun runProgram(const QString &program, const QStringList &arguments)
{
    // The output is decoded with the locale's encoding; bytes that are not valid in it would be
    // lost, so this helper suits text only.
    const ToolResult r = runTool(program, arguments);
    return {r.status, QString::fromLocal8Bit(r.out), QString::fromLocal8Bit(r.err)};
}

// The expected error messages below begin with this whole path, because the program takes the name
// it reports from argv[0].
const QString elfinspect = QStringLiteral(QUENMARK_INSTALL_DIR "/bin/elfinspect");

ProgramRun inspect(const QStringList &arguments)
{
    return runProgram(elfinspect, arguments);
}

QString write(const QString &name, const QByteArray &content)
{
    return scratchFile(name, content);
}

// A Cortex-M4 program placed by a linker script in FLASH and RAM regions; the linker's memory
// report is kept beside it.
const QString &linkedProgram()
{
    // The program is built by the first call and shared by all tests of the process. A failed
    // build is kept as well, as an empty path, so each test that uses it first asserts that the
    // path is not empty.
    static const QString path = [] {
        // .data runs in RAM but is stored in FLASH, so its bytes count in both regions. .bss takes
        // room in RAM only. Nothing is placed in EMPTY, which provides the case of a region
        // without use.
        const QString script = write("regions.ld", R"(
MEMORY { FLASH (rx) : ORIGIN = 0x08000000, LENGTH = 64K
         RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 4K
         EMPTY (rw) : ORIGIN = 0x30000000, LENGTH = 1K }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH
  .data : { *(.data*) } > RAM AT > FLASH
  .bss (NOLOAD) : { *(.bss*) *(COMMON) } > RAM
}
)");
        // RAM gets the 4 bytes of counter and the 1536 bytes of buffer, 1540 in all, and later
        // checks rely on that number. A change to either variable changes the expected memory
        // rows.
        const QString source = write("program.c", R"(
int counter = 5;
char buffer[1536];
const int table[4] = {1, 2, 3, 4};
__attribute__((section(".vectors"), used)) const void *vectors[2] = {0, 0};
int add(int a, int b) { return a + b + table[a & 3]; }
void start(void) { buffer[1] = (char)add(counter, 2); for (;;) {} }
)");
        const QString output = scratchPath("program.elf");
        const ProgramRun r = runProgram(QStringLiteral("arm-none-eabi-gcc"),
                                 {"-mcpu=cortex-m4", "-mthumb", "-O1", "-nostdlib", "-Wl,-e,start", "-T", script,
                                  "-Wl,--print-memory-usage", source, "-o", output});
        // The linker's report arrives on the compiler's standard output. The file exists only
        // after the first call of this function, so a test has to call it before reading the
        // report.
        write("program.memory", r.out.toLatin1());
        return r.status == 0 ? output : QString();
    }();
    return path;
}

QString compiledObject(const QString &name, const char *source)
{
    // The path is empty if the compiler fails, and callers have to test for that before they use
    // it. The name serves for the source as well, with .c added, so it has to be unique among the
    // objects.
    const QString output = scratchPath(name);
    const ProgramRun r = runProgram(QStringLiteral("arm-none-eabi-gcc"),
                             {"-mcpu=cortex-m3", "-mthumb", "-O1", "-c", write(name + ".c", source), "-o", output});
    return r.status == 0 ? output : QString();
}

QString readAll(const QString &path)
{
    // A file that cannot be opened reads as an empty text, which then fails the comparisons of the
    // callers. Latin-1 keeps one character for each byte.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll());
}

} // namespace

TEST(Elfinspect, HelpAndCommandLineErrors)
{
    // Running without arguments is not an error: the release line goes to the error stream and the
    // usage to standard output, with status 0.
    const ProgramRun help = inspect({});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.contains(QLatin1String("elfinspect - Release ")));
    EXPECT_TRUE(help.out.startsWith(QLatin1String("\nUsage: elfinspect [options] elffile [outputfile]\n\n")));
    EXPECT_TRUE(help.out.contains(QLatin1String("\n  -arch 'arch'                      specify architecture for disassembly\n  -ARMAttributes ")));
    // These options work but are not listed in the help. The pattern wants white space after the
    // name, so a longer option that begins with the same letters does not count as a find.
    for (const char *hidden : {"-mm", "-setVFPflags", "-setObject", "-deTISection", "-ThumbSymbols"})
        EXPECT_FALSE(help.out.contains(QRegularExpression(QStringLiteral("  %1\\s").arg(QLatin1String(hidden))))) << hidden;
    // -help wins over the other words, even over an unknown option after it that would be an error
    // by itself.
    EXPECT_EQ(inspect({"-header", "-help", "-bogus"}).out, help.out);

    // No test writes x.elf, so the table also fixes the order of the steps: a missing option
    // argument and an output file that cannot be created are both reported before the input is
    // opened. The lone -header has no file to work on and fails without a message.
    const struct
    {
        QStringList arguments;
        QString error;
    } failures[] = {
        {{"-header"}, QString()},
        {{"-bogus", "x.elf"}, elfinspect + ": error: unrecognised option -bogus\n"},
        {{"x.elf", "-memory-usage"}, elfinspect + ": error: expected argument for option -memory-usage\n"},
        {{scratchPath("missing.elf")}, "cannot open " + scratchPath("missing.elf") + "\n"},
        {{write("text.txt", "just text")}, "not an ELF file or archive: " + scratchPath("text.txt") + "\n"},
        {{"x.elf", scratchPath("no/such/dir/out.txt")}, "cannot create " + scratchPath("no/such/dir/out.txt") + "\n"},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.arguments.join(' ').toStdString());
        const ProgramRun r = inspect(f.arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, f.error);
        EXPECT_TRUE(r.out.isEmpty());
    }
    // A file without any option for a dump is accepted and prints nothing.
    ASSERT_FALSE(linkedProgram().isEmpty());
    const ProgramRun quiet = inspect({linkedProgram()});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.out.isEmpty());
    // The last file word is the output file; the one before it is never created.
    const ProgramRun toFile = inspect({"-header", linkedProgram(), scratchPath("skipped.txt"), scratchPath("out.txt")});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_TRUE(toFile.out.isEmpty());
    EXPECT_FALSE(QFile::exists(scratchPath("skipped.txt")));
    EXPECT_TRUE(readAll(scratchPath("out.txt")).startsWith(QLatin1String("\nelf header\n")));
}

TEST(Elfinspect, MemoryUsageAgreesWithTheLinkerAndSize)
{
    ASSERT_FALSE(linkedProgram().isEmpty());
    // Each region is a name, a start and a size, and the numbers may be written in any C notation:
    // 536870912 is 0x20000000, and 010000 is octal for 4096. Read as decimal, the latter would
    // show another region size than the 4.0 KB expected below.
    const ProgramRun r = inspect({"-memory-usage", "FLASH,0x08000000,0x10000,RAM,536870912,010000,EMPTY,0x30000000,0x400,"
                                            "NONE,0,0",
                           linkedProgram()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString(); // no rows for the empty and the zero-sized regions
    EXPECT_EQ(lines[0], QStringLiteral("Memory Region: Used Size: Region Size: %age Used"));

    // The linker's own report: "  FLASH:  <used> B  <size> KB  <percent>%".
    const QString linker = readAll(scratchPath("program.memory"));
    // The groups are the region's name, its used bytes and its percentage. Regions have to be
    // given to the linker in whole KB, and their use has to be small enough to be reported in
    // bytes, or the row does not match.
    static const QRegularExpression row(QStringLiteral(R"(^\s*(\w+):\s+(\d+) G?B\s+\d+ KB\s+([\d.]+)%)"),
                                        QRegularExpression::MultilineOption);
    int compared = 0;
    // The counter is raised in the loop header, so the region skipped by continue is counted too
    // and the total comes to 3.
    for (auto m = row.globalMatch(linker); m.hasNext(); ++compared) {
        const QRegularExpressionMatch match = m.next();
        const QString region = match.captured(1);
        // If no line fits, value(0) gives an empty text, which is what the unused region should
        // give.
        const QString ours = lines.filter(QRegularExpression(QStringLiteral("^ +%1 ").arg(region))).value(0);
        SCOPED_TRACE(region.toStdString() + ": " + ours.toStdString());
        if (match.captured(2) == QLatin1String("0")) {
            EXPECT_TRUE(ours.isEmpty());
            continue;
        }
        // A row splits into name, used size with its unit, region size with its unit, and
        // percentage.
        const QStringList fields = ours.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 4);
        const QString used = formatByteSize(match.captured(2).toUInt(), 1, true);
        EXPECT_TRUE(ours.contains(QLatin1Char(' ') + used + QLatin1Char(' ')));
        // RAM shows the widest gap: 1540 of 4096 bytes is 37.597 percent, which is 37.5 here and
        // 37.60 in the linker's report. The small excess over 0.1 leaves room for floating-point
        // error.
        EXPECT_NEAR(fields.last().chopped(1).toDouble(), match.captured(3).toDouble(), 0.1001); // ours truncates to one decimal, the linker rounds to two
    }
    EXPECT_EQ(compared, 3);

    // size -A: RAM holds .data and .bss; the span runs from its start to the end of the last of them.
    const ProgramRun size = runProgram(QStringLiteral("arm-none-eabi-size"), {"-A", linkedProgram()});
    // Rows of size -A hold name, size and address. The heading also has three words, but its
    // address reads as 0 and falls outside the RAM range. Empty sections are skipped, as they
    // would not extend the used span.
    uint64_t ramEnd = 0;
    for (const QString &line : size.out.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() == 3 && f[2].toULongLong() >= 0x20000000 && f[2].toULongLong() < 0x20001000 && f[1].toULongLong())
            ramEnd = std::max<uint64_t>(ramEnd, f[2].toULongLong() + f[1].toULongLong());
    }
    // Fixes the number behind the row expected next: .bss follows .data without a gap, so the span
    // is 4 + 1536 bytes. Padding between them would fail here, where the cause is plain.
    ASSERT_EQ(ramEnd, 0x20000000u + 1540);
    EXPECT_EQ(lines[2], QStringLiteral("          RAM     1.5 KB       4.0 KB     37.5%"));

    // A region without its size is refused, and the message repeats the whole argument. The comma
    // at the end of the next call's list opens a further region with nothing in it, which is an
    // error too.
    const ProgramRun invalid = inspect({"-memory-usage", "FLASH,0x08000000", linkedProgram()});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.err, QStringLiteral("invalid segment FLASH,0x08000000\n"));
    EXPECT_EQ(inspect({"-memory-usage", "RAM,0x20000000,0x1000,", linkedProgram()}).status, 1);
}

TEST(Elfinspect, SymbolListingsAgreeWithReadelf)
{
    ASSERT_FALSE(linkedProgram().isEmpty());
    const ProgramRun ours = inspect({"-symbols", linkedProgram()});
    ASSERT_EQ(ours.status, 0);
    // -W keeps readelf from shortening long names, which would then differ from ours.
    const ProgramRun peer = runProgram(QStringLiteral("arm-none-eabi-readelf"), {"-W", "-s", linkedProgram()});
    static const QRegularExpression peerRow(
        QStringLiteral(R"(^\s*(\d+):\s([0-9a-f]+)\s+(\d+)\s(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s?(.*)$)"));
    int compared = 0;
    const QStringList ourLines = ours.out.split(QLatin1Char('\n'));
    for (const QString &line : peer.out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = peerRow.match(line);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(8);
        // Rows are paired by symbol number. The tab before it and the colon after it keep number 1
        // from also finding 11 or 10.
        const QString prefix = QLatin1Char('\t') + m.captured(1) + QStringLiteral(":\t0x");
        const QString row = ourLines.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix))).value(0);
        // The assembler sets these symbols to mark where Thumb code, data and ARM code begin. Our
        // listing leaves them out, while the numbers of the other symbols still count them.
        if (name == QLatin1String("$t") || name == QLatin1String("$d") || name == QLatin1String("$a")) {
            EXPECT_TRUE(row.isEmpty()) << line.toStdString();
            continue;
        }
        const QStringList f = row.split(QLatin1Char('\t'));
        // Each row starts with a tab, so field 0 is empty, field 1 is the number and field 8 the
        // name. The values are compared as numbers, since the two tools write them with different
        // prefixes.
        ASSERT_EQ(f.size(), 9) << line.toStdString();
        EXPECT_EQ(f[2].mid(2).toULongLong(nullptr, 16), m.captured(2).toULongLong(nullptr, 16));
        EXPECT_EQ(f[3], m.captured(3));
        EXPECT_EQ(f[4], m.captured(4));
        EXPECT_EQ(f[5], m.captured(5));
        EXPECT_EQ(f[6], m.captured(6));
        // A section symbol has no name of its own in the symbol table, so what a tool shows there
        // is its own choice and is not compared.
        if (m.captured(4) != QLatin1String("SECTION")) {
            EXPECT_EQ(f[8], name);
        }
        ++compared;
    }
    EXPECT_GT(compared, 10);
    EXPECT_TRUE(ours.out.startsWith(QLatin1String("Symbol table '.symtab' contains ")));

    const ProgramRun sorted = inspect({"-symbols-sorted", linkedProgram()});
    // The blank before the name and the anchor after it select the function add and no symbol that
    // merely ends in those letters.
    const QString add = sorted.out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral(" add$"))).value(0);
    const QString addValue = peer.out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral(" add$"))).value(0);
    // The sorted listing shows the Thumb function's even address and its class.
    const uint64_t odd = addValue.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(1).toULongLong(nullptr, 16);
    // Makes sure the peer's value carries the Thumb bit. With an even value the subtraction below
    // would give a wrong address.
    ASSERT_EQ(odd & 1, 1u);
    // A value of 0x08000009 has to be shown as 0x08000008. The size is taken from our own row, so
    // this fixes the address, the class and the column layout but not the size itself.
    EXPECT_EQ(add, QString::asprintf("\t0x%08X % 10d   Code  add", unsigned(odd - 1),
                                     add.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(1).toInt()));
}

TEST(Elfinspect, SectionBytesRelocationsAndAttributes)
{
    // The text has 19 characters and an end byte, 20 bytes in all. That fills one row of sixteen
    // and leaves four bytes for a second row, whose offset is printed in hexadecimal as 10.
    const QString object = compiledObject("data.o", "char text[20] = \"0123456789abcdefghi\";\n"
                                                    "extern int other(int);\nint call(int x) { return other(x) + 1; }\n");
    ASSERT_FALSE(object.isEmpty());
    const ProgramRun sections = inspect({"-sections", "-section-data", object});
    ASSERT_EQ(sections.status, 0);
    EXPECT_TRUE(sections.out.contains(QLatin1String(
        "sh_name     : 0x") ) );
    EXPECT_TRUE(sections.out.contains(QLatin1String("\n  0   30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66\n"
                                                    "  10   67 68 69 00\n")));

    const ProgramRun relocations = inspect({"-relocations", object});
    ASSERT_EQ(relocations.status, 0);
    const ProgramRun peer = runProgram(QStringLiteral("arm-none-eabi-readelf"), {"-r", object});
    // The place of the call depends on the compiler, so its offset is taken from readelf and put
    // into the pattern for our line.
    const QRegularExpressionMatch call =
        QRegularExpression(QStringLiteral(R"(^([0-9a-f]{8})\s+[0-9a-f]{8}\s+R_ARM_THM_CALL\s+00000000\s+other)"),
                           QRegularExpression::MultilineOption)
            .match(peer.out);
    ASSERT_TRUE(call.hasMatch()) << peer.out.toStdString();
    EXPECT_TRUE(relocations.out.startsWith(QLatin1String("relocations for .text\n")));
    EXPECT_TRUE(relocations.out.contains(
        QRegularExpression(QStringLiteral("0x%1 0x0a R_ARM_THM_CALL value 0x[0-9a-f]{8}  other\n").arg(call.captured(1)))))
        << relocations.out.toStdString();
    EXPECT_FALSE(relocations.out.contains(QLatin1String("relocations for .debug")));

    // Program bytes start at the physical address; a program without file bytes shows none.
    const ProgramRun programs = inspect({"-programs", "-program-data", linkedProgram()});
    ASSERT_EQ(programs.status, 0);
    EXPECT_TRUE(programs.out.contains(QLatin1String("p_paddr     : 0x8000000\n")));
    // Joining the last header field with the first row shows that the bytes follow their own
    // header after one empty line.
    EXPECT_TRUE(programs.out.contains(QLatin1String("p_align     : 0x1000\n\n  8000000   ")));

    // Stack sizes: an object names its functions through the section the table is linked to, an
    // executable by their addresses.
    const QString clangObject = scratchPath("stack.o"), clangProgram = scratchPath("stack.elf");
    // The option makes clang write a table with the stack use of each function. The volatile array
    // cannot be optimised away, so g needs stack while f needs none.
    ASSERT_EQ(runProgram(QStringLiteral("clang"),
                         {"--target=arm-none-eabi", "-mcpu=cortex-m3", "-O1", "-fstack-size-section", "-c",
                          write("stack.c", "int f(int x) { return x + 1; }\n"
                                           "int g(int x) { volatile int a[4]; a[0] = x; return f(a[0]); }\n"),
                          "-o", clangObject})
                  .status,
              0);
    ASSERT_EQ(runProgram(QStringLiteral("clang"), {"--target=arm-none-eabi", "-mcpu=cortex-m3", "-fuse-ld=lld",
                                                   "-nostdlib", "-Wl,-e,g", clangObject, "-o", clangProgram})
                  .status,
              0);
    for (const QString &file : {clangObject, clangProgram}) {
        SCOPED_TRACE(file.toStdString());
        // The listing is expected on standard output although an output file is named.
        const ProgramRun stack = inspect({"-stack-sizes", file, scratchPath("stack.txt")});
        // The size of g is left open because it depends on the compiler; only its column of ten
        // characters is fixed.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Stack Sizes:\n      Size    Functions\n         0    f \n"
                                                      "[ 0-9]{9}[0-9]    g \n$"))
                        .match(stack.out)
                        .hasMatch())
            << stack.out.toStdString();
    }
    // A table without entries still shows its heading.
    const QString noEntries =
        compiledObject("nostack.o", "__asm__(\".section .stack_sizes,\\\"\\\",%progbits\");\nint h;\n");
    ASSERT_FALSE(noEntries.isEmpty());
    EXPECT_EQ(inspect({"-stack-sizes", noEntries}).out, QStringLiteral("Stack Sizes:\n      Size    Functions\n"));

    const ProgramRun attributes = inspect({"-ARMAttributes", object});
    EXPECT_TRUE(attributes.out.startsWith(QLatin1String("Tag_File ")));
    EXPECT_TRUE(attributes.out.contains(QLatin1String("\nTag_CPU_arch ARM v7\nTag_CPU_arch_profile M\n")));

    // An archive of the object: its index first, then each member after its offset and name.
    const QString archive = scratchPath("lib.a");
    // The s makes ar write the index. It lists the defined global symbols, call and text, but not
    // other, which the object only refers to.
    ASSERT_EQ(runProgram(QStringLiteral("arm-none-eabi-ar"), {"rcs", archive, object}).status, 0);
    const ProgramRun listed = inspect({"-symbols-sorted", archive});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.startsWith(QLatin1String("call 0x")));
    EXPECT_TRUE(listed.out.contains(QRegularExpression(QStringLiteral("\ntext 0x[0-9a-f]{8}\n\noffset 0x[0-9a-f]{8} data.o\n"))));
}

// Outside ARM, a relocation entry is as long as its section type makes it: a 32-bit REL entry
// holds no addend, so its entries are 8 bytes apart, not 12.
TEST(Elfinspect, RelocationsOfOtherMachinesStepByTheirSectionType)
{
    const QString object = scratchPath("i386.o");
    // Only an object is needed, so no 32-bit libraries have to be installed. -fno-pic keeps
    // entries for position-independent code out of the table, which leaves the two calls of g.
    const ProgramRun compiled = runProgram(QStringLiteral("gcc"), {"-m32", "-O1", "-fno-pic", "-c",
                                                                   write("i386.c", "extern int g(int);\n"
                                                                                   "int f(int a) { return g(a) + g(a + 1); }\n"),
                                                                   "-o", object});
    if (compiled.status != 0)
        GTEST_SKIP() << "no 32-bit host compiler: " << compiled.err.toStdString();
    const ProgramRun peer = runProgram(QStringLiteral("readelf"), {"-W", "-r", object});
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral(R"(section '\.rel\.text' at offset 0x[0-9a-f]+ contains (\d+) entr)")).match(peer.out);
    ASSERT_TRUE(count.hasMatch()) << peer.out.toStdString();
    const ProgramRun ours = inspect({"-relocations", object});
    ASSERT_EQ(ours.status, 0);
    // Cuts out the lines between the heading for .text and the next heading, so entries of other
    // sections are not counted.
    const QString text = ours.out.section(QStringLiteral("relocations for .text\n"), 1).section(QStringLiteral("relocations for"), 0, 0);
    // Each entry takes one line. Two entries of 8 bytes fill 16 bytes, where a step of 12 would
    // reach only one whole entry, so the count shows a wrong step.
    EXPECT_EQ(text.count(QLatin1Char('\n')), count.captured(1).toInt()) << ours.out.toStdString();
    EXPECT_EQ(text.count(QStringLiteral(" g\n")), 2) << ours.out.toStdString();
}

// A damaged header field is shown as a warning naming the file and the field, and the file is
// still dumped; a header that cannot be read is an error.
TEST(Elfinspect, DamagedHeaderFieldsAreWarningsAndAnUnreadableHeaderAnError)
{
    const QString object = compiledObject("named.o", "int answer(void) { return 42; }\n");
    ASSERT_FALSE(object.isEmpty());
    QFile file(object);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    QByteArray noNames = good;
    // The field is two bytes long at offsets 50 and 51 of a 32-bit header. The low byte comes
    // first and the high byte stays 0, so 0xF0 gives 240. The change is made to a copy, as the
    // good bytes are needed again below.
    noNames[50] = char(0xF0); // e_shstrndx 240, past a table of a dozen sections
    const QString damaged = write("nonames.o", noNames);
    const ProgramRun r = inspect({"-sections", damaged});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.startsWith(elfinspect + ": warning: " + damaged + ": e_shstrndx 240 is past the section table"))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("sh_name"))) << "the sections are still listed";
    // Cut inside the header: nothing can be read.
    const ProgramRun bad = inspect({"-sections", write("cut.o", good.left(30))});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.endsWith("truncated ELF file: " + scratchPath("cut.o") + "\n"))
        << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());

    // In an archive the warning names the member inside it; the reader's error names no file.
    const QString archive = scratchPath("damaged.a");
    // The S leaves out the index. The damaged member is put in first, so its dump has to appear
    // before the second member fails. Both files were written by the steps above.
    ASSERT_EQ(runProgram(QStringLiteral("arm-none-eabi-ar"), {"rcS", archive, damaged, scratchPath("cut.o")}).status, 0);
    const ProgramRun members = inspect({"-sections", archive});
    // One unreadable member is enough for status 1, although the output of the member before it is
    // kept.
    EXPECT_EQ(members.status, 1);
    EXPECT_TRUE(members.err.startsWith(elfinspect + ": warning: " + archive + "(nonames.o): e_shstrndx 240"))
        << members.err.toStdString();
    EXPECT_TRUE(members.err.endsWith("\nopen error truncated ELF file: \n")) << members.err.toStdString();
    EXPECT_TRUE(members.out.contains(QLatin1String("sh_name"))) << "the first member is dumped";
}
