// elfinspect's comparison of two builds and its in-place edits, run from the installation.
#include "ElfComparison.h"
#include "elf/tests/ToolRun.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The macro has to expand to a string literal, because it is joined to the path at compile time.
// The runs below start this installed program, so a change to the tool shows in them only after it
// has been installed again.
const QString elfinspect = QStringLiteral(QUENMARK_INSTALL_DIR "/bin/elfinspect");

// An object built from `source` (Thumb code unless `options` say otherwise); `name` names the object.
QString build(const QString &name, const QByteArray &source,
              const QStringList &options = {"-mcpu=cortex-m3", "-mthumb"})
{
    // The source, the object and later products are named after the caller's name, so two builds
    // in one test need different names or the second replaces the first.
    const QString c = scratchFile(name + ".c", source);
    const QString o = scratchPath(name + ".o");
    // The given options replace the default ones instead of adding to them, so a caller that wants
    // -g has to repeat the processor and -mthumb. The fixed -O1 comes after them and wins over
    // another optimisation level among them.
    const ToolResult r = runTool("arm-none-eabi-gcc", options + QStringList{"-O1", "-c", c, "-o", o});
    // ASSERT_EQ returns without a value and so cannot be used in a function that returns one. A
    // failed compilation is recorded here, yet the path is still returned and the caller goes on
    // with it.
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return o;
}

// Only standard output is passed on; the status and the error text are dropped. A test that
// compares sets made from this text therefore needs a lower bound on their size, or two empty sets
// would count as agreement.
QByteArray peer(const QString &tool, const QStringList &arguments)
{
    return runTool(tool, arguments).out;
}

} // namespace

TEST(ElfCompare, TwoBuildsDifferingInOneFunctionNameIt)
{
    // The function and the array here are the same in both builds, so a report that names either
    // of them is wrong. Only the body of the third function differs, and its second form is also
    // longer, which gives the .text sections different lengths.
    const QByteArray common = "int same(int a) { return a * 3; }\nint data[4] = {1, 2, 3, 4};\n";
    const QString one = build("one", common + "int changed(int a) { return a + 1; }\n");
    const QString two = build("two", common + "int changed(int a) { return a * a + data[a & 3] + 7; }\n");
    // The file after -cmp is the one compared against, and the last word is the file being
    // inspected.
    const ToolResult symbols = runTool(elfinspect, {"-cmp", two, "-symbols", one});
    EXPECT_EQ(symbols.status, 0);
    const QList<QByteArray> lines = symbols.out.split('\n');
    // One line ending in a newline splits into two parts, the line and an empty rest. A size of 2
    // therefore means that exactly one symbol was reported.
    ASSERT_EQ(lines.size(), 2) << symbols.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("changed ")) << lines[0].toStdString();
    // No symbol listing and no section listing while comparing.
    const ToolResult sections = runTool(elfinspect, {"-cmp", two, "-sections", one});
    EXPECT_EQ(sections.status, 0);
    EXPECT_TRUE(sections.out.isEmpty());
    // The section difference goes to the error stream while the status stays 0, so a caller cannot
    // tell from the status that the files differ. The .data sections hold the same four integers
    // and must not be mentioned.
    EXPECT_TRUE(sections.err.contains("section .text different lengths ")) << sections.err.toStdString();
    EXPECT_FALSE(sections.err.contains(".data"));
    // No step here writes none.o, so the comparison file cannot be opened. Unlike a difference,
    // that gives status 1.
    const ToolResult missing = runTool(elfinspect, {"-cmp", scratchPath("none.o"), one});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith("open error ")) << missing.err.toStdString();
}

// Compares an object with itself, once with the names as stored and once demangled. Symbols are
// paired by name, so if the option reached only one of the two files, the mangled names of one
// would find no partner in the other and both functions would be reported.
TEST(ElfCompare, BothFilesKeepTheNamesTheDemangleOptionGives)
{
    const QString source = scratchFile("names.cpp", "int first(int a) { return a * 3; }\n"
                                                    "int second(int a, int b) { return a * b + 5; }\n");
    const QString object = scratchPath("names.o");
    const ToolResult compiled = runTool("arm-none-eabi-g++", {"-mcpu=cortex-m3", "-mthumb", "-O1", "-c", source, "-o", object});
    ASSERT_EQ(compiled.status, 0) << compiled.err.toStdString();
    for (const QStringList &demangle : {QStringList{}, QStringList{"-demangle"}}) {
        const ToolResult same = runTool(elfinspect, demangle + QStringList{"-cmp", object, "-symbols", object});
        EXPECT_EQ(same.status, 0);
        EXPECT_TRUE(same.out.isEmpty()) << demangle.join(' ').toStdString() << ": " << same.out.toStdString();
    }
}

// Calls the comparison function directly instead of running the installed program. An add or
// subtract with a separate source register equals the short form only if source and destination
// are the same, since the short form has a single register field.
TEST(ElfCompare, EquivalentThumbHalfwords)
{
    // In 0x1C49 bits 6 to 8 hold the immediate 1, bits 3 to 5 the source r1 and bits 0 to 2 the
    // destination r1. In 0x3101 bits 8 to 10 hold r1 and the low byte holds 1, so the two agree.
    // 0x1C51 has 2 in the source field and does not. One pair is listed in both orders, because
    // the result must not depend on which file comes first.
    const struct {
        uint16_t a, b;
        bool equal;
    } cases[] = {
        {0x1C49, 0x3101, true},  // adds r1, r1, #1 / adds r1, #1
        {0x1C51, 0x3101, false}, // adds r1, r2, #1 / adds r1, #1
        {0x1E49, 0x3901, true},  // subs r1, r1, #1 / subs r1, #1
        {0x1C49, 0x3102, false}, // other immediate
        {0x46C0, 0xBF00, true},  {0xBF00, 0x46C0, true}, {0xBF00, 0xBF10, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ElfComparison::equivalentHalfwords(c.a, c.b), c.equal) << std::hex << c.a << " " << c.b;
    }
}

TEST(ElfEdit, EditsWriteTheFileBack)
{
    // The code is built as ARM code so that the function symbols start out even and a Thumb bit
    // set by the edit can be seen. The three functions lie in three sections, because the edit
    // decides by section which symbols it changes.
    const QString object = build("edit", "int counter = 1;\nint f(void) { return counter; }\n"
                                         "__attribute__((section(\".init\"))) int g(void) { return 2; }\n"
                                         "__attribute__((section(\".text.startup\"))) int h(void) { return 3; }\n",
                                 {"-mcpu=cortex-a9", "-marm"});
    // The section table is taken before the first edit. The comparison further down shows that the
    // edits left the names, offsets and sizes of the sections as they were.
    const QString before = QString::fromLatin1(peer("arm-none-eabi-readelf", {"-S", object}));
    // The edits work in place: no output file is given, and the second run starts from what the
    // first one wrote. Each step asserts, since the checks after it would otherwise look at an
    // unedited object.
    ASSERT_EQ(runTool(elfinspect, {"-setVFPflags", object}).status, 0);
    EXPECT_TRUE(peer("arm-none-eabi-readelf", {"-h", object}).contains("Flags:                             0x600"));
    ASSERT_EQ(runTool(elfinspect, {"-ThumbSymbols", object}).status, 0);
    // In this unlinked object a symbol's value is its offset in its section, and each function is
    // the first in its own. All values are 0 before the edit, so 00000001 is the start of the
    // function with the Thumb bit added. The newline at the end of each pattern keeps a one-letter
    // name from matching a longer one.
    const QByteArray symbols = peer("arm-none-eabi-readelf", {"-s", object});
    // Functions in .text and .text.startup get the Thumb bit; .init code and data objects keep their values.
    for (const char *pattern : {R"(00000001 +\d+ FUNC +GLOBAL DEFAULT +\d+ f\n)", R"(00000001 +\d+ FUNC +GLOBAL DEFAULT +\d+ h\n)",
                                R"(00000000 +\d+ FUNC +GLOBAL DEFAULT +\d+ g\n)", R"(00000000 +4 OBJECT +GLOBAL DEFAULT +\d+ counter\n)"})
        EXPECT_TRUE(QString::fromLatin1(symbols).contains(QRegularExpression(pattern))) << pattern << symbols.toStdString();
    EXPECT_EQ(QString::fromLatin1(peer("arm-none-eabi-readelf", {"-S", object})), before);

    // An archive is never written over by the edit of a member.
    const QString archive = scratchPath("libedit.a");
    runTool("arm-none-eabi-ar", {"rcs", archive, object});
    // The file object lives only inside the lambda, so the archive is closed again before the tool
    // runs on it.
    const QByteArray archiveBytes = [&] { QFile f(archive); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const ToolResult refused = runTool(elfinspect, {"-setObject", archive});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("is an archive")) << refused.err.toStdString();
    // The archive is opened anew after the refused edit, so these are the bytes on disk after the
    // run. Status and message alone would not show a file that was changed before the refusal.
    QFile after(archive);
    after.open(QIODevice::ReadOnly);
    EXPECT_EQ(after.readAll(), archiveBytes);
}

TEST(ElfLtoSymbols, KindsVisibilitiesAndSizes)
{
    // With -flto the object carries the compiler's own symbol table, which this option lists.
    // -fcommon makes the uninitialised variable a common symbol; without it a compiler that
    // defaults to -fno-common would define it and another kind would be listed. ext is used by f
    // but defined nowhere, which gives the undefined entry.
    const QString object = build("lto", "int common_one;\nextern int ext(void);\n"
                                        "__attribute__((weak)) int w(void) { return 1; }\n"
                                        "__attribute__((visibility(\"hidden\"))) int f(void) { return ext() + common_one; }\n",
                                 {"-mcpu=cortex-m3", "-mthumb", "-fcommon", "-flto"});
    const ToolResult r = runTool(elfinspect, {"-ltosymbols", object});
    EXPECT_EQ(r.status, 0);
    // The first word of each line is cut off and not compared. A line without a blank would be
    // kept whole, because indexOf then gives -1 and the cut starts at 0.
    QStringList words;
    for (const QByteArray &line : r.out.split('\n'))
        if (!line.isEmpty())
            words << QString::fromLatin1(line.mid(line.indexOf(' ') + 1));
    // The lists are compared in order, so the sequence of the entries counts too. Only the common
    // symbol has a size, the 4 bytes of an int; the two functions defined here show 0.
    EXPECT_EQ(words, QStringList({"w LDPK_WEAKDEF LDPV_DEFAULT 0", "f LDPK_DEF LDPV_HIDDEN 0",
                                  "common_one LDPK_COMMON LDPV_DEFAULT 4", "ext LDPK_UNDEF LDPV_DEFAULT 0"}));
}

// The output is assembler source: the assembler reads it back into the same code and data.
TEST(ElfDisassembly, SourceAssemblesIntoTheSameSections)
{
    // The array goes to .data and is read from code, so .text needs a relocated literal that
    // points into another section. The switch and the 64-bit arithmetic add more varied code for
    // the listing to reproduce.
    const QString object = build("listing", "int table[3] = {1, 2, 3};\n"
                                            "int pick(int i) { switch (i) { case 0: return 4; case 1: return 9;\n"
                                            "  case 2: return table[2]; case 3: return 7; default: return table[i & 1]; } }\n"
                                            "long long wide(long long a, int b) { return a * b + (a >> 3); }\n");
    // The architecture has to fit both ends: the object was built for a Cortex-M3, and the listing
    // is assembled for armv7-m below. An instruction known to only one side would break the round
    // trip.
    const ToolResult source = runTool(elfinspect, {"-arch", "v7M", "-disassemble", object});
    EXPECT_EQ(source.status, 0);
    EXPECT_TRUE(source.out.startsWith("\t.syntax unified\n")) << source.out.toStdString();
    EXPECT_TRUE(source.out.contains("\n\t.global pick\n\t.thumb_func\npick:\n")) << source.out.toStdString();
    EXPECT_TRUE(source.out.contains("\n\t.section .data,\"aw\",%progbits\n")) << source.out.toStdString();
    // The literal that the relocation section of .text points at .data names the section's label.
    EXPECT_TRUE(QString::fromLatin1(source.out).contains(QRegularExpression("\n\t\\.word \\.L\\.data(\\d+)\n(.|\n)*\n\\.L\\.data\\1:\n")))
        << source.out.toStdString();
    const QString again = scratchPath("listing-again.o");
    const ToolResult assembled = runTool("arm-none-eabi-as", {"-march=armv7-m", "-o", again,
                                                             scratchFile("listing.s", source.out)});
    ASSERT_EQ(assembled.status, 0) << assembled.err.toStdString();
    // Only the raw bytes of the two sections are compared. Symbol tables and headers of the two
    // objects may differ, since the listing adds labels of its own.
    for (const char *section : {".text", ".data"}) {
        const QString one = scratchPath("one.bin"), two = scratchPath("two.bin");
        runTool("arm-none-eabi-objcopy", {"-O", "binary", "-j", section, object, one});
        runTool("arm-none-eabi-objcopy", {"-O", "binary", "-j", section, again, two});
        QFile a(one), b(two);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray original = a.readAll();
        // If objcopy extracted nothing from the first object, two empty files could agree, so the
        // original must hold bytes.
        EXPECT_FALSE(original.isEmpty()) << section;
        EXPECT_EQ(b.readAll(), original) << section;
    }
    // Only ARM files are written.
    EXPECT_TRUE(runTool(elfinspect, {"-disassemble", "/bin/true"}).out.isEmpty());
}

// A halfword the chosen architecture has no instruction for is written as data, so the source
// still assembles for that architecture: ARMv6 Thumb has no compare-and-branch.
TEST(ElfDisassembly, ArchitectureOptionDecidesWhatIsAnInstruction)
{
    // .inst.n emits the halfword as an instruction, so the assembler accepts it for armv6 and
    // still marks it as code. With a data directive it would be marked as data, and the test would
    // no longer show that the architecture option decides.
    const QString object = scratchPath("cbz.o");
    const ToolResult assembled = runTool("arm-none-eabi-as", {"-march=armv6", "-o", object,
        scratchFile("cbz.s", "\t.syntax unified\n\t.thumb\n\t.text\n\t.global f\n\t.thumb_func\n"
                             "f:\n\t.inst.n 0xb100\n\tnop\n\tbx lr\n")});
    ASSERT_EQ(assembled.status, 0) << assembled.err.toStdString();
    const ToolResult v6 = runTool(elfinspect, {"-arch", "v6", "-disassemble", object});
    EXPECT_EQ(v6.status, 0);
    EXPECT_TRUE(v6.out.contains("\nf:\n\t.inst.n 0xB100\n\tnop\n")) << v6.out.toStdString();
    // The same bytes become a compare-and-branch here. Its offset is 0, and a Thumb branch counts
    // from its own address plus 4, so from f at 0 the target is 4: past the two-byte nop, at bx
    // lr. That is why a label is needed.
    const ToolResult v7M = runTool(elfinspect, {"-arch", "v7M", "-disassemble", object});
    EXPECT_TRUE(v7M.out.contains("\nf:\n\tcbz r0, .L.text0\n")) << v7M.out.toStdString();
    // An assembler held to armv6 rejects cbz, so this run succeeds only if the first listing kept
    // the halfword as a number.
    const ToolResult again = runTool("arm-none-eabi-as", {"-march=armv6", "-o", scratchPath("cbz-again.o"),
                                                         scratchFile("cbz-again.s", v6.out)});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
}

TEST(ElfFlashLoaders, DeviceDescriptions)
{
    // The tool reads these structures from the file's bytes, so their layout matters. In Device
    // the fields before address take 2 + 128 + 2 = 132 bytes and need no padding. In Storage the
    // name and type end at 102, so start lies at 104 after two bytes of padding, and the sectors
    // begin at 120.
    const QByteArray device = R"(
struct Sector { unsigned long size, address; };
struct Device { unsigned short version; char name[128]; unsigned short type; unsigned long address, size, page,
  reserved, pattern, programTimeout, eraseTimeout; struct Sector sectors[4]; };
__attribute__((section("DevDscr"), used)) const struct Device FlashDevice = {
  0x101, "Test Flash 64kB", 1, 0x08000000, 0x10000, 256, 0, 0xFF, 100, 3000,
  {{0x400, 0}, {0x800, 0x8000}, {0xFFFFFFFF, 0xFFFFFFFF}}};
__attribute__((section("PrgCode"))) int Init(void) { return 0; }
struct Storage { char name[100]; unsigned short type; unsigned long start, size, page; unsigned char erased;
  struct Sector sectors[10]; };
__attribute__((used)) struct Storage StorageInfo = {"Ext QSPI", 6, 0x90000000, 0x800000, 0x100, 0xFF,
  {{128, 0x10000}}};
)";
    const QString object = build("device", device);
    // The section names are part of what is tested: PrgCode and PrgData are printed by name.
    // StorageInfo is not const, so it lies in .data and lands in PrgData, while the device
    // description keeps a section of its own.
    const QString script = scratchFile("device.ld", "SECTIONS { PrgCode 0 : { *(PrgCode) } PrgData : { *(.data*) }"
                                                    " DevDscr : { *(DevDscr) } }\n");
    const QString linked = scratchPath("device.elf");
    ASSERT_EQ(runTool("arm-none-eabi-ld", {"-T", script, "-o", linked, object}).status, 0);
    const QString flm = QString::fromLatin1(runTool(elfinspect, {"-flm", linked}).out);
    // The end addresses depend on the code the compiler produces, so the patterns fix only the
    // starts and the eight-digit form.
    EXPECT_TRUE(flm.contains(QRegularExpression("^Program 0x00000000-0x[0-9a-f]{8}\n")));
    EXPECT_TRUE(flm.contains(QRegularExpression("\nPrgCode 0x00000000-0x[0-9a-f]{8}\nPrgData 0x")));
    // The sector list stops at the entry filled with ones: two of the four array elements are
    // printed, and then an empty line follows.
    EXPECT_TRUE(flm.contains("DevName Test Flash 64kB DevAdr 0x08000000 szDev 0x10000 szPage 0x100\n"
                             "szSector 0x400, AddrSector 0x0\nszSector 0x800, AddrSector 0x8000\n\n"))
        << flm.toStdString();
    const QString stldr = QString::fromLatin1(runTool(elfinspect, {"-stldr", linked}).out);
    EXPECT_TRUE(stldr.contains("\nDeviceName Ext QSPI\nDeviceType 0x0006\nDeviceStartAddress 0x90000000\n"
                               "DeviceSize 0x800000\nPageSize 0x100\nSectorNum 0x80, SectorSize 0x10000\n"
                               "SectorNum 0x0, SectorSize 0x0\n"))
        << stldr.toStdString();
    // This list has no end mark. All ten elements of the array are printed, the one that is set as
    // 0x80 sectors of 0x10000 bytes and the other nine as zeros.
    EXPECT_EQ(stldr.count("SectorNum"), 10);
    // Without StorageInfo only the program lines are printed.
    const QString plain = QString::fromLatin1(runTool(elfinspect, {"-stldr", object}).out);
    // The run is on the unlinked object, which defines StorageInfo but has no program headers, so
    // there are no program lines either.
    EXPECT_TRUE(plain.isEmpty()) << plain.toStdString();
}

namespace {

// A linked program with debugging information and call frames.
QString debugProgram()
{
    // Two global functions give two frame entries, a number the tests rely on. The compiler may
    // inline g into f but still has to emit it, since another unit could call it.
    const QString object = build("debug", "int g(int x) { return x * 3; }\n"
                                          "int f(int a) { int v[8]; for (int i = 0; i < 8; i++) v[i] = g(a + i);\n"
                                          "  return v[a & 7]; }\n",
                                 {"-mcpu=cortex-m3", "-mthumb", "-g"});
    // The start at 0x1000 keeps code addresses apart from 0. The debugging sections are not named
    // in the script, and the linker then keeps them under their own names.
    const QString script = scratchFile("debug.ld", "SECTIONS { .text 0x1000 : { *(.text*) } .data : { *(.data*) } }\n");
    const QString linked = scratchPath("debug.elf");
    EXPECT_EQ(runTool("arm-none-eabi-ld", {"-T", script, "-o", linked, object}).status, 0);
    return linked;
}

// Collects every match of the pattern as a text made from the form, in which a backslash and a
// digit stand for that group. With the form "\1 \2", the line "FDE pc=00001000..00001006" becomes
// "00001000 00001006". The result is a set, so order and repeats are lost, and tests that care
// about the number check the size as well.
QSet<QString> matches(const QString &text, const QString &pattern, const QString &form)
{
    QSet<QString> found;
    // The multiline option lets the anchors in the patterns match at every line; without it they
    // would match only at the ends of the whole dump.
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    for (auto match = expression.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        QString item = form;
        // Groups are filled in from 1 upwards by plain text replacement, so a form can use nine
        // groups at most: the mark for group 1 is also the start of the mark for group 10.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            item.replace('\\' + QString::number(i), m.captured(i));
        found.insert(item);
    }
    return found;
}

} // namespace

TEST(ElfDwarfDumps, EntriesAndFramesAgreeWithThePeers)
{
    const QString program = debugProgram();
    const QString ours = QString::fromLatin1(runTool(elfinspect, {"-dwarf", program}).out);
    const QString theirs = QString::fromLatin1(peer("llvm-dwarfdump-14", {"--debug-info", program}));
    const QSet<QString> ourEntries = matches(ours, R"(^ *(DW_TAG_\w+) \(0x([0-9A-F]+)\)$)", "\\1 \\2");
    QSet<QString> theirEntries;
    // The peer prints offsets as eight lower-case digits after the tag's line start, ours as
    // upper-case digits without leading zeros after the tag. An offset of 0000002a is read as 42
    // and written as 2A. Only tag and offset are compared, not nesting or attributes.
    for (const QString &entry : matches(theirs, R"(^0x([0-9a-f]{8}): +(DW_TAG_\w+)$)", "\\2 \\1")) {
        const QStringList parts = entry.split(' ');
        theirEntries.insert(parts[0] + ' ' + QString::number(parts[1].toUInt(nullptr, 16), 16).toUpper());
    }
    // Keeps the comparison from passing on two empty sets if the peer printed nothing or its
    // format no longer fits the pattern.
    EXPECT_GT(theirEntries.size(), 10);
    EXPECT_EQ(ourEntries, theirEntries);

    const QString frames = QString::fromLatin1(runTool(elfinspect, {"-dwarf-frame", program}).out);
    const QString readelf = QString::fromLatin1(peer("readelf", {"--debug-dump=frames", program}));
    const QSet<QString> ourFrames = matches(frames, R"(^FDE pc=([0-9a-f]+)\.\.([0-9a-f]+)$)", "\\1 \\2");
    EXPECT_EQ(ourFrames.size(), 2);
    EXPECT_EQ(ourFrames, matches(readelf, R"( FDE cie=[0-9a-f]+ pc=([0-9a-f]+)\.\.([0-9a-f]+)$)", "\\1 \\2"));
    EXPECT_TRUE(frames.startsWith("\n.debug_frame\n"));
    EXPECT_TRUE(frames.contains("DW_CFA_def_cfa_offset("));
    // Without the section nothing is printed.
    EXPECT_TRUE(runTool(elfinspect, {"-dwarf-frame", "-unwind", build("plain", "int p;\n")}).out.isEmpty());
}

// Each entry starts from its CIE's initial rules, which the dump prints whether or not the file
// says which code its units cover (the dump reads no units).
TEST(ElfDwarfDumps, EveryFrameEntryShowsItsCiesInitialRulesAsReadelfDoes)
{
    const QString program = debugProgram();
    const QString readelf = QString::fromLatin1(peer("readelf", {"--debug-dump=frames", program}));
    QHash<QString, QString> cieRules;
    // The groups are the CIE's offset, the register and the offset of its CFA rule. Between the
    // heading and the rule only indented or empty lines may be skipped. The next entry's heading
    // starts at the margin, so the match cannot run on and take a rule from another entry.
    const QRegularExpression cie(R"(^([0-9a-f]+) [0-9a-f]+ ffffffff CIE\n(?:  .*\n|\n)*?  DW_CFA_def_cfa: r(\d+) ofs (\d+)$)",
                                 QRegularExpression::MultilineOption);
    for (auto match = cie.globalMatch(readelf); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // The rule is rewritten in the form of our dump, so r13 with offset 0 becomes regoffs(13,
        // 0). The key is the CIE's offset as readelf prints it, the same text its frame entries
        // give after cie=.
        cieRules.insert(m.captured(1), "regoffs(" + m.captured(2) + ", " + m.captured(3) + ")");
    }
    ASSERT_FALSE(cieRules.isEmpty()) << readelf.toStdString();
    QSet<QString> theirs;
    for (const QString &fde : matches(readelf, R"( FDE cie=([0-9a-f]+) pc=([0-9a-f]+\.\.[0-9a-f]+)$)", "\\1 \\2")) {
        const QStringList parts = fde.split(' ');
        // An offset missing from the table gives an empty rule, and such an item equals none of
        // ours. A broken link between entry and CIE therefore fails the comparison instead of
        // being skipped.
        theirs.insert(parts[1] + ' ' + cieRules.value(parts[0]));
    }
    const QString frames = QString::fromLatin1(runTool(elfinspect, {"-dwarf-frame", program}).out);
    // The pattern spans three lines, so the initial registers have to follow the entry's heading
    // at once. The row r-1 is the one held against readelf's CFA rule.
    EXPECT_EQ(matches(frames, R"(^FDE pc=([0-9a-f]+\.\.[0-9a-f]+)\ninitial registers\nr-1: (regoffs\(\d+, \d+\))$)",
                      "\\1 \\2"),
              theirs)
        << frames.toStdString();
    EXPECT_EQ(theirs.size(), 2);
}

TEST(ElfDwarfDumps, UnwindTablesAgreeWithReadelf)
{
    // A host program carries .eh_frame and its lookup table.
    const QString program = QStringLiteral("/bin/true");
    const QString ours = QString::fromLatin1(runTool(elfinspect, {"-unwind", program}).out);
    const QString theirs = QString::fromLatin1(peer("readelf", {"--debug-dump=frames", program}));
    QSet<QString> theirFrames;
    for (const QString &range : matches(theirs, R"( FDE cie=[0-9a-f]+ pc=([0-9a-f]+)\.\.([0-9a-f]+)$)", "\\1 \\2")) {
        const QStringList parts = range.split(' ');
        // On a 64-bit host readelf prints sixteen digits and our dump at least eight, so the
        // addresses are read as numbers and written again: 0000000000001020 becomes 00001020.
        theirFrames.insert(QString::asprintf("%08llx %08llx", parts[0].toULongLong(nullptr, 16),
                                             parts[1].toULongLong(nullptr, 16)));
    }
    EXPECT_GT(theirFrames.size(), 3);
    EXPECT_EQ(matches(ours, R"(^FDE pc=([0-9a-f]+)\.\.([0-9a-f]+)$)", "\\1 \\2"), theirFrames);
    EXPECT_TRUE(ours.startsWith("\n.eh_frame\n"));
    EXPECT_TRUE(ours.contains("\n.eh_frame_hdr\n"));
}

// Location expressions of attributes are dumped operation by operation: an operation printed by its
// name alone does not let its operands show up as operations, and an unknown one ends its line.
TEST(ElfDwarfDumps, LocationExpressionsOfEntries)
{
    // Each line that starts with .uleb128 2 is one entry: abbreviation 2, the length of its
    // expression, then that many bytes. In a6 04 2a 9f the bytes 04 and 2a are operands, so only
    // the operations a6 and 9f may be listed. The unit's length is the distance between the two
    // labels and leaves out the length field itself.
    const QString source = scratchFile("expressions.s",
        "    .section .debug_abbrev,\"\",%progbits\n"
        "    .uleb128 1, 0x11\n    .byte 1\n    .uleb128 0x13, 0x0b, 0, 0\n"
        "    .uleb128 2, 0x34\n    .byte 0\n    .uleb128 0x02, 0x18, 0, 0\n    .byte 0\n"
        "    .section .debug_info,\"\",%progbits\n"
        "    .4byte 2f-1f\n1:  .2byte 4\n    .4byte 0\n    .byte 4\n"
        "    .uleb128 1\n    .byte 0x0c\n"
        "    .uleb128 2, 4\n    .byte 0xa6, 0x04, 0x2a, 0x9f\n"
        "    .uleb128 2, 3\n    .byte 0xfc, 0x01, 0x9f\n"
        "    .uleb128 2, 3\n    .byte 0xa0, 0x30, 0x9f\n"
        "    .byte 0\n2:\n");
    const QString object = scratchPath("expressions.o");
    ASSERT_EQ(runTool("arm-none-eabi-as", {"-o", object, source}).status, 0);
    const QString dump = QString::fromLatin1(runTool(elfinspect, {"-dwarf", object}).out);
    EXPECT_TRUE(dump.contains("DW_AT_location DW_FORM_exprloc 0xa6 0x04 0x2a 0x9f DW_OP_deref_type; DW_OP_stack_value\n"))
        << dump.toStdString();
    // The 0x9f at the end is not listed here, though in the entry before it appears as
    // DW_OP_stack_value.
    EXPECT_TRUE(dump.contains("DW_AT_location DW_FORM_exprloc 0xfc 0x01 0x9f DW_OP_GNU_const_index\n"));
    // 160 is 0xa0 in decimal. The length of an unknown operation's operands is unknown too, so the
    // bytes after it cannot be split into operations.
    EXPECT_TRUE(dump.contains("DW_AT_location DW_FORM_exprloc 0xa0 0x30 0x9f unsupported opcode 160\n\n"));
}

TEST(ElfRegisterMap, PeripheralPointersBecomeRegisterGroups)
{
    // The two reserved array elements at 0x18 and 0x1c are left out of the map but still take up
    // space, so res1 follows at 0x20, BITS at 0x24 and the union at 0x28. Both members of the
    // union share that offset, and only the last is listed. The const pointer lies in .rodata, not
    // .data, and must not get a group.
    const QString object = build("registers", R"(
typedef struct { volatile unsigned int CR; volatile const unsigned int SR; volatile unsigned int DR[4];
  volatile unsigned int RESERVED0[2]; volatile unsigned int res1;
  struct { unsigned int EN : 1; unsigned int MODE : 3; unsigned int reserved : 28; } BITS;
  union { volatile unsigned int W; volatile unsigned int Z; } U; } GPIO_TypeDef;
GPIO_TypeDef *gpio = (GPIO_TypeDef *)0x48000000;
GPIO_TypeDef *const fixed = (GPIO_TypeDef *)0x48000400;
int main(void) { return gpio->CR + fixed->SR; }
)",
                                 {"-mcpu=cortex-m3", "-mthumb", "-gdwarf-3", "-gstrict-dwarf"});
    // .rodata and .data need separate output sections. If they were merged, the const pointer
    // would lie in .data and get a group as well.
    const QString script = scratchFile("registers.ld", "SECTIONS { .text 0x1000 : { *(.text*) } .rodata : { *(.rodata*) }"
                                                       " .data : { *(.data*) } }\n");
    const QString linked = scratchPath("registers.elf");
    ASSERT_EQ(runTool("arm-none-eabi-ld", {"-T", script, "-o", linked, object}).status, 0);
    const ToolResult r = runTool(elfinspect, {"-mm", linked});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(QString::fromLatin1(r.out), QLatin1String(R"(<Root>
<RegisterGroup name="gpio" start="0x48000000">
  <Register name="CR" start="+0x0000" size="4" access="Read/Write"/>
  <Register name="SR" start="+0x0004" size="4" access="ReadOnly"/>
  <Register name="DR0" start="+0x0008" size="4" access="Read/Write"/>
  <Register name="DR1" start="+0x000c" size="4" access="Read/Write"/>
  <Register name="DR2" start="+0x0010" size="4" access="Read/Write"/>
  <Register name="DR3" start="+0x0014" size="4" access="Read/Write"/>
  <Register name="res1" start="+0x0020" size="4" access="Read/Write"/>
  <Register name="BITS" start="+0x0024" size="4" access="Read/Write">
    <BitField name="EN" start="0" size="1"/>
    <BitField name="MODE" start="1" size="3"/>
  </Register>
  <Register name="Z" start="+0x0028" size="4" access="Read/Write"/>
</RegisterGroup>
</Root>
)"));
    // A pointer in .data without debugging information is named as such.
    const QString bare = build("bare", "int *pointer = (int *)0x40000000;\n");
    const QString bareLinked = scratchPath("bare.elf");
    ASSERT_EQ(runTool("arm-none-eabi-ld", {"-T", script, "-o", bareLinked, bare}).status, 0);
    EXPECT_EQ(runTool(elfinspect, {"-mm", bareLinked}).out,
              "<Root>\n<RegisterGroup name=\"pointer\" start=\"0x40000000\">\nddie for pointer not found\n"
              "</RegisterGroup>\n</Root>\n");
}

TEST(ElfRegisterMap, StaticPointersAreFoundInTheirOwnUnit)
{
    // Both units define the same type, so the expected registers are the same and only name and
    // address tell the groups apart.
    const QByteArray type = "typedef struct { volatile unsigned int CR; volatile const unsigned int SR; } P_T;\n";
    const QStringList options{"-mcpu=cortex-m3", "-mthumb", "-g"};
    const QString global = build("globalpointer", type + "P_T *GP = (P_T *)0x48000000;\n"
                                                         "unsigned int status(void) { return GP->SR; }\n", options);
    // Written once, so the compiler keeps it in .data; no other unit can name it.
    const QString local = build("staticpointer", type + "static P_T *SP = (P_T *)0x48001000;\n"
                                                        "void retarget(P_T *p) { SP = p; }\n"
                                                        "unsigned int control(void) { return SP->CR; }\n", options);
    const QString script = scratchFile("pointers.ld", "SECTIONS { .text 0x1000 : { *(.text*) } .data : { *(.data*) } }\n");
    const QString linked = scratchPath("pointers.elf");
    // The linker joins the .data parts in the order of its arguments, so GP lies before SP. The
    // expected groups come in that order, although a symbol table holds local symbols such as SP
    // before the global ones.
    ASSERT_EQ(runTool("arm-none-eabi-ld", {"-T", script, "-o", linked, global, local}).status, 0);
    const ToolResult r = runTool(elfinspect, {"-mm", linked});
    EXPECT_EQ(r.status, 0);
    const QString registers = QStringLiteral("  <Register name=\"CR\" start=\"+0x0000\" size=\"4\" access=\"Read/Write\"/>\n"
                                             "  <Register name=\"SR\" start=\"+0x0004\" size=\"4\" access=\"ReadOnly\"/>\n");
    EXPECT_EQ(QString::fromLatin1(r.out), "<Root>\n<RegisterGroup name=\"GP\" start=\"0x48000000\">\n" + registers +
                                              "</RegisterGroup>\n<RegisterGroup name=\"SP\" start=\"0x48001000\">\n" +
                                              registers + "</RegisterGroup>\n</Root>\n");
}
