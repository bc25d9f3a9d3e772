// Runs the target library's test programs on qemu's MPS2 boards and judges what they print:
// against newlib's own printf and scanf, against the host's formatting engines and against the
// expected texts of the shared case tables.
#include "NearLimitValues.h"
#include "TargetPrintf.h"
#include "TargetScanf.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Both paths come from macros that the build has to define as string literals: QStringLiteral
// takes nothing else, and the second path relies on adjacent literals being joined.
const QString kPrograms = QStringLiteral(TARGETLIB_TEST_PROGRAMS);
const QString kLibraries = QStringLiteral(QUENMARK_INSTALL_DIR "/lib");

// One machine to run on and the library variant that belongs to it. It is the parameter of the
// TargetLibrary suite, and the Cortex-A9 test fills it in by hand for the same helper functions.
struct Board
{
    const char *name; // the folder of its programs
    // Passed to qemu's -M option. It differs from the folder name where the two conventions
    // differ: "an385" runs on "mps2-an385".
    const char *machine;
    // Goes straight behind a library's name, so it brings its own leading underscore: "libc" and
    // "_v7m_t_le_eabi" give "libc_v7m_t_le_eabi.a".
    const char *variant;
};

// Names each instance of the suite after its board. GoogleTest accepts letters, digits and
// underscores here and wants the names unique, so the folder name serves where "mps2-an385" with
// its hyphen would be refused.
std::string boardName(const testing::TestParamInfo<Board> &info)
{
    return info.param.name;
}

// The lines the program printed through semihosting before it ended with status 0.
std::vector<std::string> runElfOnQemu(const char *machine, const QString &elf)
{
    QProcess qemu;
    // Starts from the inherited environment, since a process environment set by hand replaces the
    // whole of it and qemu would otherwise lose PATH and the rest.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QEMU_AUDIO_DRV", "none");
    qemu.setProcessEnvironment(environment);
    // Monitor, serial port and display are switched off, so that standard output carries the
    // semihosting text alone and can be compared line by line.
    qemu.start("qemu-system-arm",
               {"-M", machine, "-display", "none", "-monitor", "none",
                "-serial", "none", "-chardev", "stdio,id=semihosting", "-semihosting-config",
                "enable=on,target=native,chardev=semihosting", "-kernel", elf});
    // The tests send the program nothing. Closing the channel gives qemu's standard input its end
    // at once instead of leaving it open for the whole run.
    qemu.closeWriteChannel();
    // False after 60 seconds without an end, and also when qemu could not be started. The second
    // wait lets the killed process go before its QProcess is destroyed. The failure is recorded
    // without leaving the function, so the lines printed up to then still reach the caller.
    if (!qemu.waitForFinished(60000)) {
        qemu.kill();
        qemu.waitForFinished();
        ADD_FAILURE() << elf.toStdString() << " did not end";
    }
    // Reads standard error only for the failure message. The check is not fatal: a program that
    // ends with another status still has its lines judged.
    EXPECT_EQ(qemu.exitCode(), 0) << elf.toStdString() << ": " << qemu.readAllStandardError().toStdString();
    std::vector<std::string> lines;
    for (const QByteArray &line : qemu.readAllStandardOutput().split('\n'))
        lines.push_back(line.toStdString());
    // Text that ends in a newline splits into one piece too many: "ok a\nok b\n" gives "ok a", "ok
    // b" and "". Only that last empty piece goes, so blank lines the program printed earlier still
    // count. No output at all gives an empty vector.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// The same for one of the board's test programs.
std::vector<std::string> runOnQemu(const Board &board, const QString &program)
{
    // For the board "an385" and the program "printfcompare_ours" this is
    // "an385/printfcompare_ours.elf" below the programs' folder.
    const QString elf = kPrograms + "/" + board.name + "/" + program + ".elf";
    if (!QFileInfo::exists(elf)) {
        // A missing program fails the test here and yields no lines, so callers that index the
        // result must check its size first.
        ADD_FAILURE() << elf.toStdString() << " was not built";
        return {};
    }
    return runElfOnQemu(board.machine, elf);
}

// The harness escapes control characters as "\hh"; the cases hold none, so texts compare as they are.
void expectAllOk(const std::vector<std::string> &lines, size_t count)
{
    // A wrong count does not end the check, so the lines that did arrive are still judged and the
    // failing ones are shown.
    EXPECT_EQ(lines.size(), count);
    for (const std::string &line : lines)
        EXPECT_EQ(line.rfind("ok ", 0), 0u) << line;
}

// One printf argument for the host engine.
struct OneValue : FormatArguments
{
    // One field per class of argument. A valueOf overload sets the one that fits, and the others
    // keep their zero or null.
    uint64_t integer = 0;
    double floating = 0;
    const char *text = nullptr;
    OneValue()
    {
        // The callbacks find their object through the pointer they are given and capture nothing,
        // so a OneValue may be copied and returned by value. The downcast holds only for a
        // FormatArguments that really is a OneValue. Nothing is consumed: each request for an
        // integer, of whatever width, or for a pointer gets the same 64 bits.
        nextInt = nextLong = nextLongLong = nextPointer = [](FormatArguments *a) {
            return static_cast<OneValue *>(a)->integer;
        };
        nextDouble = [](FormatArguments *a) { return static_cast<OneValue *>(a)->floating; };
        nextString = [](FormatArguments *a) { return static_cast<OneValue *>(a)->text; };
    }
};

// Widens through int64_t to keep the sign: -1 becomes sixteen hexadecimal F digits rather than
// eight, and a narrower conversion finds the same value in the low bits.
OneValue valueOf(int v) { OneValue a; a.integer = uint64_t(int64_t(v)); return a; }
OneValue valueOf(long long v) { OneValue a; a.integer = uint64_t(v); return a; }
OneValue valueOf(double v) { OneValue a; a.floating = v; return a; }
OneValue valueOf(const char *v) { OneValue a; a.text = v; return a; }
// The case macro below compiles the host call for each kind of argument, even where the comparison
// is not asked for, so wide strings need an overload too. It carries no text: a case with a wide
// string cannot be judged by this engine.
OneValue valueOf(const wchar_t *) { return OneValue(); }

// Takes the arguments by value because the engine wants a pointer it may write through. The result
// ends at the first zero byte of the buffer.
std::string hostFormat(const char *format, OneValue value)
{
    char buffer[160];
    FormatSink sink;
    sink.buffer = buffer;
    sink.capacity = sizeof buffer;
    formatTargetOutput(&sink, format, &value);
    return buffer;
}

// The build machine's own C library as a further peer.
template <typename Value> std::string glibcFormat(const char *format, Value value)
{
    char buffer[160];
    // The template passes the value with exactly the type the case's cast gave it, which a
    // variadic function needs in order to match the conversion. Text beyond 159 characters would
    // be cut.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// One row of the printf table with its peers' texts already worked out, so that the test itself
// only compares strings.
struct PrintfCase
{
    const char *format;
    // A mask of NEWLIB, HOST and GLIBC: the peers whose text must equal the target's. A peer whose
    // bit is missing is not consulted for the case.
    int compare;
    // Null when the case has no fixed text and is judged by its peers alone.
    const char *expected;
    // Left empty, like the text of the C library below, when its bit is not in the mask; the test
    // then skips it.
    std::string host;
    std::string glibc;
};

// The kind written in a table row is pasted onto ARGUMENT_ to choose the cast: kind LL turns 5
// into (long long)(5). The cast settles both which valueOf overload is taken and what type travels
// through the variadic call.
#define ARGUMENT_I(v) int(v)
#define ARGUMENT_LL(v) (long long)(v)
#define ARGUMENT_D(v) double(v)
#define ARGUMENT_S(v) (const char *)(v)
#define ARGUMENT_WS(v) (const wchar_t *)(v)
#define ARGUMENT_WC(v) int(v)

#include "formatcases.h"

std::vector<PrintfCase> printfCases()
{
    // The order of the rows must be kept, because the tests match case i with line i of the target
    // program's output.
    std::vector<PrintfCase> cases;
// Defined just before the table is expanded, so each row of PRINTF_CASES becomes a push_back here.
// The #undef afterwards leaves the name free for another meaning of the same table.
#define PRINTF_CASE(format, kind, value, compare, expected)                                        \
    cases.push_back({format, compare, expected,                                                    \
                     ((compare) & HOST) ? hostFormat(format, valueOf(ARGUMENT_##kind(value))) : "",              \
                     ((compare) & GLIBC) ? glibcFormat(format, ARGUMENT_##kind(value)) : ""});
    PRINTF_CASES
#undef PRINTF_CASE
    return cases;
}

// The host scanf engine's results, written as the target program writes its own.
struct TwoResults : FormatArguments
{
    // Counts the destinations handed out so far. It gives the arguments of a scan their addresses,
    // so one object serves one scan only.
    int next = 0;
    int64_t integers[2] = {0, 0};
    double floats[2] = {0, 0};
    char texts[2][16] = {{0}, {0}};
    TwoResults()
    {
        // Marks the first three bytes as untouched. A %c conversion stores no terminator, so one
        // character 'a' leaves "a.." and shows that nothing else was written; a string conversion
        // that stored nothing still begins with the dot.
        std::memset(texts[0], '.', 3);
        // Addresses here are made up: bit 8 selects the slot and the low four bits the position in
        // it. The third character for the second destination comes with address 256 + 2 = 258 and
        // lands in texts[1][2].
        storeText = [](FormatArguments *a, uint64_t address, uint8_t byte) {
            auto *self = static_cast<TwoResults *>(a);
            self->texts[(address >> 8) & 1][address & 15] = char(byte);
        };
        // Every integer width, and the counts of characters read, end up in the same 64-bit slots.
        // The stored value is not narrowed here; hostScan does that by the kind of the case.
        storeScannedCountShort = storeScannedCount = storeScannedCountLong = storeScannedCountLongLong =
            storeChar = storeShort = storeInt = storeLong = storeLongLong =
                [](FormatArguments *a, uint64_t address, int64_t value) {
                    static_cast<TwoResults *>(a)->integers[(address >> 8) & 1] = value;
                };
        // The long double and float stores share the double slots as well, and hostScan rounds to
        // single precision where the case asks for it.
        storeFloat = storeDouble = storeLongDouble = [](FormatArguments *a, uint64_t address, double value) {
            static_cast<TwoResults *>(a)->floats[(address >> 8) & 1] = value;
        };
        // The n-th destination is n times 256, so text stores (destination plus index) keep their slot.
        nextPointer = [](FormatArguments *a) { return uint64_t(static_cast<TwoResults *>(a)->next++) << 8; };
    }
};

std::string hostScan(const char *input, const char *format, const std::string &kind)
{
    // Fresh for each scan, so that the destination counter starts at zero and no result is left
    // over from an earlier case.
    TwoResults results;
    ScanInput scanInput;
    scanInput.text = input;
    const int n = __vfscanf(&scanInput, format, &results);
    char text[96];
    const int64_t a = results.integers[0], b = results.integers[1];
    // The target program stores a float, so the host's double is narrowed before its bits are
    // taken.
    const float single = float(results.floats[0]);
    uint32_t singleBits;
    uint64_t doubleBits;
    // Floating results are compared as bit patterns in hexadecimal, which tells neighbouring
    // values and the two zeros apart. memcpy reads the bits without breaking the aliasing rules.
    std::memcpy(&singleBits, &single, 4);
    std::memcpy(&doubleBits, &results.floats[0], 8);
    // Each kind prints the conversion count first, then the result as the case's destination type
    // would hold it: a stored 255 prints as -1 for HH and as 255 for I. S shows empty brackets
    // when the dot marker is still in place, while C prints up to three characters with the
    // markers, since no terminator was stored. IN prints two integers, and the last branch an
    // integer followed by the text of the second destination, which starts out as zeros.
    if (kind == "I" || kind == "HH")
        std::snprintf(text, sizeof text, "%d %d", n, int(kind == "HH" ? int8_t(a) : int32_t(a)));
    else if (kind == "U")
        std::snprintf(text, sizeof text, "%d %u", n, uint32_t(a));
    else if (kind == "LL")
        std::snprintf(text, sizeof text, "%d %lld", n, (long long)a);
    else if (kind == "F")
        std::snprintf(text, sizeof text, "%d %08x", n, singleBits);
    else if (kind == "D")
        std::snprintf(text, sizeof text, "%d %016llx", n, (unsigned long long)doubleBits);
    else if (kind == "S")
        std::snprintf(text, sizeof text, "%d [%s]", n, results.texts[0][0] == '.' ? "" : results.texts[0]);
    else if (kind == "C")
        std::snprintf(text, sizeof text, "%d [%.3s]", n, results.texts[0]);
    else if (kind == "IN")
        std::snprintf(text, sizeof text, "%d %d %d", n, int32_t(a), int32_t(b));
    else
        std::snprintf(text, sizeof text, "%d %d [%s]", n, int32_t(a), results.texts[1]);
    return text;
}

// One row of the scanf table: what is read, how it is read, and what the target must print about
// it.
struct ScanfCase
{
    const char *input;
    const char *format;
    int compare;
    // Null when no fixed text is given, as in the printf table. It holds the printed report, with
    // the conversion count in front, and not the bare scanned value.
    const char *expected;
    std::string host;
};

std::vector<ScanfCase> scanfCases()
{
    // Here too the position in the vector is the number of the output line that belongs to the
    // case.
    std::vector<ScanfCase> cases;
// The kind is turned into a string here, not pasted into a macro name as for printf: HH arrives in
// hostScan as "HH" and selects the branch that prints the result.
#define SCANF_CASE(input, format, kind, compare, expected)                                         \
    cases.push_back({input, format, compare, expected, (compare & HOST) ? hostScan(input, format, #kind) : ""});
    SCANF_CASES
#undef SCANF_CASE
    return cases;
}

// Holds no state of its own. GetParam() delivers the board, and each TEST_P below runs once for
// every board listed at the end.
class TargetLibrary : public testing::TestWithParam<Board>
{
};

TEST_P(TargetLibrary, PrintfAgreesWithNewlibTheHostEngineAndTheRules)
{
    const auto ours = runOnQemu(GetParam(), "printfcompare_ours");
    const auto newlib = runOnQemu(GetParam(), "printfcompare_newlib");
    // The small build must print the same text line for line. Comparing whole vectors covers the
    // count too, so the cases need not be walked a second time for it.
    EXPECT_EQ(runOnQemu(GetParam(), "printfcompare_ours_small"), ours) << "the small build";
    const auto cases = printfCases();
    // Fatal, unlike the checks in the loop: both vectors are indexed by case number below, and
    // with a line missing or added the later cases would be held against the wrong lines.
    ASSERT_EQ(ours.size(), cases.size());
    ASSERT_EQ(newlib.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const PrintfCase &c = cases[i];
        // The judges are independent of one another, so one case may meet a fixed text and several
        // peers, and each disagreement is reported by itself.
        if (c.expected) {
            EXPECT_EQ(ours[i], c.expected) << c.format;
        }
        if (c.compare & NEWLIB) {
            EXPECT_EQ(ours[i], newlib[i]) << c.format << " against newlib";
        }
        if (c.compare & HOST) {
            EXPECT_EQ(ours[i], c.host) << c.format << " against the host engine";
        }
        if (c.compare & GLIBC) {
            EXPECT_EQ(ours[i], c.glibc) << c.format << " against glibc";
        }
    }
}

TEST_P(TargetLibrary, ScanfAgreesWithNewlibTheHostEngineAndTheRules)
{
    const auto ours = runOnQemu(GetParam(), "scanfcompare_ours");
    const auto newlib = runOnQemu(GetParam(), "scanfcompare_newlib");
    // As with printf, the small build has to give the same lines as the full one.
    EXPECT_EQ(runOnQemu(GetParam(), "scanfcompare_ours_small"), ours) << "the small build";
    const auto cases = scanfCases();
    // Guards the indexing below in the same way as in the printf test.
    ASSERT_EQ(ours.size(), cases.size());
    ASSERT_EQ(newlib.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const ScanfCase &c = cases[i];
        // The format alone does not identify a scanf case, since the same one may be tried on
        // several inputs.
        const std::string what = std::string(c.format) + " on \"" + c.input + "\"";
        if (c.expected) {
            EXPECT_EQ(ours[i], c.expected) << what;
        }
        if (c.compare & NEWLIB) {
            EXPECT_EQ(ours[i], newlib[i]) << what << " against newlib";
        }
        if (c.compare & HOST) {
            EXPECT_EQ(ours[i], c.host) << what << " against the host engine";
        }
    }
}

TEST_P(TargetLibrary, EachLevelFollowsItsOwnRules)
{
    const auto lines = runOnQemu(GetParam(), "levels_ours");
    // The lower bound is what catches a program that printed too little. The call after it passes
    // the vector's own size, so its count check adds nothing and it judges only the lines.
    EXPECT_GE(lines.size(), 40u);
    expectAllOk(lines, lines.size());
}

// The same table as the host engine's test; the cores' double levels hold sixteen significant digits.
TEST_P(TargetLibrary, SubnormalAndNearLimitValuesReadBack)
{
    const auto lines = runOnQemu(GetParam(), "nearlimit_ours");
    // Runs along with the three nested loops. They must follow the order in which the program
    // prints: for each magnitude first the positive value in all formats, then the negative one.
    size_t i = 0;
    for (double magnitude : kNearLimitValues)
        for (double value : {magnitude, -magnitude})
            for (const char *format : kNearLimitFormats) {
                // Fatal, because the next line indexes the vector: output that is too short ends
                // the test here.
                ASSERT_LT(i, lines.size());
                // An empty text means agreement; otherwise it says what differs and becomes part
                // of the failure message. The 16 is the number of significant digits held to
                // account.
                EXPECT_EQ(nearLimitMismatch(lines[i], value, 16), "") << format << " of " << value << ": " << lines[i];
                ++i;
            }
    // Catches the opposite case, lines left over after the last value.
    EXPECT_EQ(i, lines.size());
}

// Random values agree with the host engine, which follows the same algorithm, but for the digits
// fixed notation prints beyond the sixteenth significant one.
TEST_P(TargetLibrary, RandomValuesAgreeWithTheHostEngine)
{
    // Must list the formats in the order of the fields in the program's lines, since a field is
    // known by its position alone.
    const char *const formats[] = {"%e", "%.3e", "%g", "%.10g", "%.2f", "%G"};
    const auto lines = runOnQemu(GetParam(), "sweep_ours");
    EXPECT_EQ(lines.size(), 600u);
    for (const std::string &line : lines) {
        double value;
        // A line starts with the sixteen hexadecimal digits of the value's bits, so the host
        // formats exactly the same double and no decimal rounding comes between.
        const uint64_t bits = std::stoull(line.substr(0, 16), nullptr, 16);
        std::memcpy(&value, &bits, sizeof value);
        // Skips the sixteen digits and the one separator behind them.
        size_t start = 17;
        for (const char *format : formats) {
            // Fields are divided by '|'. In "3ff0000000000000 1.000000e+00|1.000e+00|..." the
            // first runs from 17 to the bar at 29, and the next starts at 30. The last field has
            // no bar behind it: find returns npos, and min turns that into the end of the line.
            const size_t end = std::min(line.find('|', start), line.size());
            const std::string ours = line.substr(start, end - start);
            start = end + 1;
            // From 1e16 on the integer part has seventeen digits or more, so "%.2f" prints digits
            // past the sixteenth and only the significant ones are compared. The other formats ask
            // for at most ten digits and must match exactly at any size.
            if (std::strchr(format, 'f') && std::fabs(value) >= 1e16)
                EXPECT_EQ(nearLimitMismatch(ours, value, 16), "") << format << " of " << value;
            else
                EXPECT_EQ(ours, hostFormat(format, valueOf(value))) << format << " of " << value;
        }
    }
}

TEST_P(TargetLibrary, StartupPreparesDataBssStacksAndHeap)
{
    // The exact count matters as much as the prefix: a program that stopped after its first checks
    // would otherwise pass.
    expectAllOk(runOnQemu(GetParam(), "startup_ours"), 5);
}

TEST_P(TargetLibrary, SystemCallsBecomeDebugIoRequests)
{
    expectAllOk(runOnQemu(GetParam(), "dbgiofake_ours"), 5);
}

TEST_P(TargetLibrary, InstallationHoldsTheVariantsLibraries)
{
    const QString variant = GetParam().variant;
    for (const char *library : {"libc", "libm", "libdebugio", "libcm"})
        EXPECT_TRUE(QFileInfo::exists(kLibraries + "/" + library + variant + ".a")) << library;
    // The suffix of the small build follows the variant: "libc_v7m_t_le_eabi_small.a".
    EXPECT_TRUE(QFileInfo::exists(kLibraries + "/libc" + variant + "_small.a"));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(QUENMARK_INSTALL_DIR "/include/stdio.h")));
}

// Front ends run with no search path of their own (-nostdinc) find every standard header in the
// installation's one include folder, the freestanding ones and limits.h among them.
TEST(TargetLibraryHeaders, StandardHeadersServeFrontEndsWithoutTheirOwnPath)
{
    QTemporaryDir directory;
    const QString source = directory.filePath("all.c");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The function uses something from most of the headers, so a header that is found but lacks
    // its macros or types fails the compilation as well.
    file.write("#include <limits.h>\n#include <stdarg.h>\n#include <stdbool.h>\n#include <stddef.h>\n"
               "#include <stdint.h>\n#include <float.h>\n#include <stdio.h>\n#include <stdlib.h>\n"
               "#include <string.h>\n"
               "int f(int n, ...) { va_list a; va_start(a, n); va_end(a);"
               " return INT_MAX > 0 && LLONG_MAX > 0 && sizeof(size_t) && UINT8_MAX && FLT_DIG && true; }\n");
    // Writes out what QFile still buffers; the compilers open the file by its path and would
    // otherwise see it incomplete.
    file.close();
    const QString include = QStringLiteral(QUENMARK_INSTALL_DIR "/include");
    // Both commands run the compiler proper and not its driver, which would add include folders of
    // its own. Clang needs two options to drop the system's folders and its built-in one, where
    // cc1 needs -nostdinc alone. The one folder given with -isystem is then all that is searched.
    const QList<QStringList> commands = {
        {QStringLiteral(QUENMARK_INSTALL_DIR "/gcc/arm-none-eabi/bin/cc1"), "-quiet", "-nostdinc", "-isystem", include,
         "-mcpu=cortex-m3", "-mthumb", source, "-o", "/dev/null"},
        {"clang-14", "-cc1", "-triple", "thumbv7m-none-eabi", "-nostdsysteminc", "-nobuiltininc", "-isystem", include,
         "-fsyntax-only", source},
    };
    for (const QStringList &command : commands) {
        QProcess compiler;
        compiler.start(command.front(), command.mid(1));
        ASSERT_TRUE(compiler.waitForFinished(30000));
        EXPECT_EQ(compiler.exitCode(), 0) << command.front().toStdString() << ": "
                                          << compiler.readAllStandardError().toStdString();
    }
}

// The debugger recognises the breakpoint mechanism by the trap instruction at its entry.
TEST_P(TargetLibrary, BreakpointMechanismTraps)
{
    QProcess objdump;
    objdump.start("arm-none-eabi-objdump",
                  {"-d", kLibraries + "/libdebugio" + GetParam().variant + ".archive.a"});
    // Fatal, so that the listing of a tool that did not run is not searched.
    ASSERT_TRUE(objdump.waitForFinished(30000));
    const QString listing = objdump.readAllStandardOutput();
    // With the colon the text matches the place where the function is defined; a call to it is
    // listed with the name in angle brackets but no colon.
    const int entry = listing.indexOf("<__dbgio_operation_bkpt>:");
    ASSERT_GE(entry, 0);
    // Looks only at the 120 characters from the label on, the first few instructions, so a trap
    // further down does not count. Thumb encodes bkpt as 0xBE00 plus its immediate, hence be09 for
    // 9.
    EXPECT_TRUE(listing.mid(entry, 120).contains(QRegularExpression("be09\\s+bkpt\\s+0x0009")))
        << listing.mid(entry, 120).toStdString();
}

// The program, with the tests' semihosting harness, compiled and linked as the ARM projects link
// for qemu's Cortex-M3 board over the library variant, with the variant's own compiler options
// added; the ELF file's path, empty when the build failed (the test fails too).
QString linkForCortexM3(const QTemporaryDir &work, const QString &name, const QByteArray &program,
                        const QString &variant, const QStringList &variantOptions = {})
{
    const QString sources = QStringLiteral(TARGETLIB_TEST_SOURCES);
    const QString source = work.filePath(name + ".c");
    QFile file(source);
    // A partly written source counts as a failure too, since it could still compile into something
    // else.
    if (!file.open(QIODevice::WriteOnly) || file.write(program) != program.size()) {
        ADD_FAILURE() << source.toStdString() << " is not written";
        return QString();
    }
    file.close();
    const QString elf = work.filePath(name + ".elf");
    QProcess gcc;
    // Puts the compiler's and linker's messages into the one stream that the failure text below
    // reads.
    gcc.setProcessChannelMode(QProcess::MergedChannels);
    // The variant's options follow the basic ones, so they can override them. -nostdlib drops the
    // default libraries, which is why libgcc is named. The --defsym options bind the generic
    // __vfprintf, __vfscanf and __dbgio_operation to one implementation each, and give the sizes
    // as symbol addresses; a process stack of 0 keeps the start-up code on the main stack. The
    // group lets the linker search the archives repeatedly, because they refer to one another.
    gcc.start("arm-none-eabi-gcc",
              QStringList{"-mthumb", "-march=armv7-m", "-mfloat-abi=soft", "-O2", "-ffunction-sections",
                          "-fdata-sections"} +
                  variantOptions +
                  QStringList{"-I" + sources, source, sources + "/harness.c", "-nostdlib", "-T", sources + "/mps2.ld",
                              "-L" + sources, "-L" + kLibraries, "-Wl,--gc-sections",
                              "-Wl,--defsym=__STACKSIZE__=8192", "-Wl,--defsym=__STACKSIZE_PROCESS__=0",
                              "-Wl,--defsym=__HEAPSIZE__=4096", "-Wl,--defsym=__vfprintf=__vfprintf_int",
                              "-Wl,--defsym=__vfscanf=__vfscanf_int",
                              "-Wl,--defsym=__dbgio_operation=__dbgio_operation_mempoll", "-Wl,--start-group",
                              "-lc" + variant, "-lm" + variant, "-lcm" + variant, "-ldebugio" + variant, "-lgcc",
                              "-Wl,--end-group", "-o", elf});
    if (!gcc.waitForFinished(60000) || gcc.exitCode() != 0) {
        ADD_FAILURE() << name.toStdString() << " does not build: " << gcc.readAll().toStdString();
        return QString();
    }
    return elf;
}

// The names of the data objects (static and global variables) the ELF file holds.
QStringList dataObjects(const QString &elf)
{
    QProcess nm;
    nm.start("arm-none-eabi-nm", {elf});
    nm.waitForFinished(30000);
    QStringList names;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // A defined symbol gives address, type letter and name, as in "20000000 D name"; undefined
        // ones are padded with blanks and split into more fields. The letters b and d stand for
        // .bss and .data, in lower case for static objects.
        if (fields.size() == 3 && QByteArray("bBdD").contains(fields[1]))
            names << QString::fromLatin1(fields[2]);
    }
    return names;
}

// A program that defines one of the system calls itself links beside the debug-I/O library, which
// serves the ones it leaves, and calls its own: one program per system call, each also naming all
// the others, linked as the ARM projects link on qemu's Cortex-M3 board.
TEST(TargetLibrarySystemCalls, AProgramsOwnDefinitionWinsOverTheLibrarys)
{
    // Each definition gives a result that also depends on its arguments, and most calls are built
    // to arrive at 1003: _write(1, "a", 1) returns 1000 + 1 + 1 + 1. A call that reached the
    // library, or passed its arguments wrongly, would not give that.
    const struct
    {
        const char *name;
        const char *definition;
        // A C expression that is true when the program's own definition answered. For _exit the
        // expression does not return: "ok" comes from the program's _exit, and the 0 after the
        // comma would print "FAIL" if exit came back.
        const char *call;
    } calls[] = {
        {"_read", "int _read(int fd, char *b, int n) { (void)b; return 1000 + fd + n; }", "_read(1, 0, 2) == 1003"},
        {"_write", "int _write(int fd, const char *b, int n) { return 1000 + fd + n + (*b == 'a'); }",
         "_write(1, \"a\", 1) == 1003"},
        {"_open", "int _open(const char *p, int f, ...) { return 1000 + f + (*p == 'x'); }", "_open(\"x\", 2) == 1003"},
        {"_close", "int _close(int fd) { return 1000 + fd; }", "_close(3) == 1003"},
        {"_lseek", "int _lseek(int fd, int o, int w) { return 1000 + fd + o + w; }", "_lseek(1, 1, 1) == 1003"},
        {"_fstat", "int _fstat(int fd, struct stat *s) { s->st_size = 1000 + fd; return 0; }",
         "_fstat(3, &status) == 0 && status.st_size == 1003"},
        {"_stat", "int _stat(const char *p, struct stat *s) { s->st_size = 1002 + (*p == 'x'); return 0; }",
         "_stat(\"x\", &status) == 0 && status.st_size == 1003"},
        {"_isatty", "int _isatty(int fd) { return 1000 + fd; }", "_isatty(3) == 1003"},
        {"_unlink", "int _unlink(const char *p) { return 1002 + (*p == 'x'); }", "_unlink(\"x\") == 1003"},
        {"_link", "int _link(const char *a, const char *b) { return 1001 + (*a == 'x') + (*b == 'y'); }",
         "_link(\"x\", \"y\") == 1003"},
        // rename reaches the system's _rename, not newlib's link and unlink.
        {"_rename", "int _rename(const char *a, const char *b) { return 1001 + (*a == 'x') + (*b == 'y'); }",
         "rename(\"x\", \"y\") == 1003"},
        {"_gettimeofday", "int _gettimeofday(struct timeval *t, void *z) { (void)z; t->tv_sec = 1003; return 0; }",
         "_gettimeofday(&time, 0) == 0 && time.tv_sec == 1003"},
        {"_times", "clock_t _times(struct tms *t) { t->tms_utime = 3; return 1000; }",
         "_times(&ticks) + ticks.tms_utime == 1003"},
        {"_getpid", "int _getpid(void) { return 1003; }", "_getpid() == 1003"},
        {"_kill", "int _kill(int p, int s) { return 1000 + p + s; }", "_kill(1, 2) == 1003"},
        {"_sbrk", "void *_sbrk(ptrdiff_t n) { return (char *)0 + 1000 + n; }", "_sbrk(3) == (char *)0 + 1003"},
        // The C library's exit ends the program through the program's own _exit.
        {"_exit", "void _exit(int s) { harness_line(s == 3 ? \"ok\" : \"FAIL\"); harness_exit(0); }", "(exit(3), 0)"},
    };
    QTemporaryDir work;
    for (const auto &each : calls) {
        SCOPED_TRACE(each.name);
        QByteArray program = "#include \"harness.h\"\n#include <stddef.h>\n#include <stdio.h>\n#include <stdlib.h>\n"
                             "#include <sys/stat.h>\n#include <sys/time.h>\n#include <sys/times.h>\n";
        // Gathers the names of the other calls for the array in the generated program. Their
        // addresses make the link find each of them, so a library member that defined one of them
        // together with a strong copy of the program's own call would show up as a duplicate
        // definition.
        QByteArrayList others;
        for (const auto &other : calls)
            if (other.name != each.name) {
                // Declared as arrays of char, because only the address is wanted and no prototype
                // has to be known.
                program += QByteArray("extern char ") + other.name + "[];\n";
                others << other.name;
            }
        program += QByteArray(each.definition) + "\nvoid *volatile every[] = {" + others.join(", ") +
                   "};\nint main(void)\n{\n    struct stat status;\n    struct timeval time;\n"
                   "    struct tms ticks;\n    (void)status, (void)time, (void)ticks;\n"
                   "    harness_line(" + each.call + " ? \"ok\" : \"FAIL\");\n    harness_exit(0);\n}\n";
        const QString elf = linkForCortexM3(work, each.name, program, QStringLiteral("_v7m_t_le_eabi"));
        ASSERT_FALSE(elf.isEmpty());
        // Compares the whole output, so a second line or none at all fails just as "FAIL" does.
        EXPECT_EQ(runElfOnQemu("mps2-an385", elf), std::vector<std::string>{"ok"});
    }
}

// Over newlib's nano build a program that prints keeps none of newlib's stdio state in its RAM,
// and exit still runs the handlers registered with atexit and then flushes and closes the streams.
TEST(TargetLibrarySmall, ExitRunsHandlersAndClosesStreamsWithoutStateAProgramDoesNotUse)
{
    QTemporaryDir work;
    const QString variant = QStringLiteral("_v7m_t_le_eabi_small");
    const QString printing = linkForCortexM3(
        work, "printing", "#include \"harness.h\"\n#include <stdio.h>\nint main(void)\n{\n"
                          "    printf(\"%d\\n\", 5);\n    harness_line(\"ok\");\n    harness_exit(0);\n}\n",
        variant);
    ASSERT_FALSE(printing.isEmpty());
    EXPECT_EQ(runElfOnQemu("mps2-an385", printing), std::vector<std::string>{"ok"});
    // impure_data is newlib's static reentrancy structure, which holds its stdio state. The printf
    // front-end writes through _write without touching it, so the linker must have left it out. On
    // failure the objects that are there are listed.
    EXPECT_FALSE(dataObjects(printing).contains("impure_data")) << dataObjects(printing).join(' ').toStdString();

    // The stream's text reaches its _write when exit closes it, after the handler ran.
    const QString exiting = linkForCortexM3(
        work, "exiting",
        "#include \"harness.h\"\n#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n"
        "static int handled;\nstatic char written[16];\n"
        "int _write(int fd, const char *text, int n) { if (fd == 2 && n < 16) memcpy(written, text, n); return n; }\n"
        "static void handler(void) { handled = !written[0]; }\n"
        "void _exit(int status) { harness_line(status == 3 && handled && !strcmp(written, \"bye\") ? \"ok\" : \"FAIL\");"
        " harness_exit(0); }\n"
        "int main(void)\n{\n    static char buffer[16];\n    setvbuf(stderr, buffer, _IOFBF, sizeof buffer);\n"
        "    fputs(\"bye\", stderr);\n    atexit(handler);\n    exit(3);\n}\n",
        variant);
    ASSERT_FALSE(exiting.isEmpty());
    // One "ok" proves the order. The handler sets its flag only if nothing had been written when
    // it ran, and _exit then requires both the flag and the text "bye". The program gives stderr a
    // full buffer, since unbuffered output would be written at once and not wait for exit.
    EXPECT_EQ(runElfOnQemu("mps2-an385", exiting), std::vector<std::string>{"ok"});
}

// Every library of a variant is installed, and the wide core (one member for all) carries the
// build attributes of the variant's properties.
TEST(TargetLibraryVariants, EachPropertyHasItsLibrariesBuiltWithItsOptions)
{
    const struct
    {
        const char *variant;
        // The start-up library that goes with the profile: libcm for the Cortex-M variants, libarm
        // for the A and R ones.
        const char *startup;
        // Regular expressions that must match. A trailing newline pins the end of the value:
        // "VFPv3\n" does not accept "VFPv3-D16".
        std::vector<const char *> attributes;
        // Plain texts that must not occur. The tag's bare name rules out the attribute with any
        // value.
        std::vector<const char *> absent;
    } cases[] = {
        {"_v7r_idiv_vfpv4_d16_hard_a_le_eabi", "libarm",
         {"Tag_FP_arch: VFPv4-D16", "Tag_ABI_VFP_args: VFP registers", "Tag_DIV_use: Allowed"}, {}},
        {"_v7r_idiv_a_le_eabi_small", "libarm", {"Tag_DIV_use: Allowed"}, {"Tag_FP_arch"}},
        {"_v7a_idiv_vfpv3_d32_t_le_eabi", "libarm", {"Tag_FP_arch: VFPv3\n", "Tag_DIV_use: Allowed"}, {}},
        {"_v7a_vfpv4_d16_t_le_eabi", "libarm", {"Tag_FP_arch: VFPv4-D16"}, {"Tag_DIV_use", "VFP registers"}},
        // Cortex-A5's NEON without divide.
        {"_v7a_vfpv4_d32_hard_t_le_eabi", "libarm", {"Tag_FP_arch: VFPv4\n", "VFP registers"}, {"Tag_DIV_use"}},
        {"_v7r_vfpv4_d16_hard_t_le_eabi_small", "libarm", {"Tag_FP_arch: VFPv4-D16", "VFP registers"}, {}},
        {"_v7em_fpv4_sp_d16_hard_t_le_eabi_swc", "libcm",
         {"Tag_ABI_PCS_wchar_t: 2", "Tag_ABI_enum_size: small"}, {}},
        {"_v6m_t_le_eabi_small_ienum", "libcm", {"Tag_ABI_PCS_wchar_t: 4", "Tag_ABI_enum_size: int"}, {}},
        {"_v7a_idiv_a_le_eabi_small_swc_ienum", "libarm",
         {"Tag_ABI_PCS_wchar_t: 2", "Tag_ABI_enum_size: int", "Tag_DIV_use: Allowed"}, {}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.variant);
        const QString variant = QString::fromLatin1(each.variant);
        for (const QString library : {"libc", "libm", "libdebugio", "libcxxabi_noexcept", each.startup})
            EXPECT_TRUE(QFileInfo::exists(kLibraries + "/" + library + variant + ".a")) << library.toStdString();
        const QString archive = kLibraries + "/libc" + variant + ".archive.a";
        QProcess readelf;
        readelf.start("arm-none-eabi-readelf", {"-A", archive});
        ASSERT_TRUE(readelf.waitForFinished(30000));
        const QString all = QString::fromLatin1(readelf.readAllStandardOutput());
        // readelf prints the attributes member by member, each under a line "File: " with the
        // member's name in parentheses.
        const int member = all.indexOf("(widecore.c.obj)");
        ASSERT_GE(member, 0) << all.left(400).toStdString();
        const int next = all.indexOf("File: ", member);
        // Cuts out this member's part, so that another member's attributes cannot satisfy the
        // checks. With no further member, the length -1 takes everything to the end.
        const QString widecore = all.mid(member, next < 0 ? -1 : next - member);
        for (const char *attribute : each.attributes)
            EXPECT_TRUE(widecore.contains(QRegularExpression(attribute))) << attribute << "\n"
                                                                          << widecore.toStdString();
        for (const char *attribute : each.absent)
            EXPECT_FALSE(widecore.contains(QLatin1String(attribute))) << attribute << "\n" << widecore.toStdString();
    }
}

// A program built with 16-bit wchar_t formats and reads wide strings in 16-bit units through the
// variant built the same way (the 32-bit build reads L"ab" as one character and writes 32-bit units).
TEST(TargetLibraryVariants, ShortWideCharactersAreSixteenBitUnitsInTheWideCores)
{
    QTemporaryDir work;
    const QString elf = linkForCortexM3(
        work, "shortwchar",
        "#include \"harness.h\"\n#include <string.h>\n#include <wchar.h>\n"
        "int main(void)\n{\n"
        "    _Static_assert(sizeof(wchar_t) == 2, \"16-bit wchar_t\");\n"
        "    wchar_t out[8] = {1, 1, 1, 1, 1, 1, 1, 1};\n"
        "    const int n = swprintf(out, 8, L\"%3ls|%lc\", L\"ab\", (wint_t)L'c');\n"
        "    harness_line(n == 5 && out[0] == L' ' && out[1] == L'a' && out[2] == L'b' && out[3] == L'|' && out[4] == L'c' && !out[5] && out[6] == 1 ? \"ok\" : \"FAIL\");\n"
        "    char word[8] = {0};\n"
        "    int value = 0;\n"
        "    const int read = swscanf(L\"42 xy\", L\"%d %s\", &value, word);\n"
        "    harness_line(read == 2 && value == 42 && !strcmp(word, \"xy\") ? \"ok\" : \"FAIL\");\n"
        "    harness_exit(0);\n}\n",
        QStringLiteral("_v7m_t_le_eabi_swc"), {QStringLiteral("-fshort-wchar")});
    ASSERT_FALSE(elf.isEmpty());
    // The first "ok" stands for swprintf: "%3ls" pads "ab" to three units, and with '|' and 'c'
    // that makes 5. out[5] must be the terminator and out[6] still 1, so nothing was written past
    // the end. The second stands for swscanf reading 42 and "xy".
    EXPECT_EQ(runElfOnQemu("mps2-an385", elf), (std::vector<std::string>{"ok", "ok"}));
}

// The start-up code of the A and R profiles, on a Cortex-A9 with its floating-point unit, in Thumb
// and in ARM state.
TEST(TargetLibraryArm, StartupSetsModesStacksAndFloatingPointUp)
{
    // These boards stay out of the suite below, whose tests expect the Cortex-M programs and
    // libcm. Both run on the same machine and differ in the folder and in the variant's letter, t
    // for Thumb and a for ARM.
    for (const Board vexpress : {Board{"vexpress-a9", "vexpress-a9", "_v7a_vfpv3_d32_hard_t_le_eabi"},
                                 Board{"vexpress-a9-arm", "vexpress-a9", "_v7a_vfpv3_d32_hard_a_le_eabi"}}) {
        SCOPED_TRACE(vexpress.name);
        expectAllOk(runOnQemu(vexpress, "armstart_ours"), 6);
        EXPECT_TRUE(QFileInfo::exists(kLibraries + "/libarm" + vexpress.variant + ".a"));
    }
}

// Every TEST_P of the suite runs on each of these boards, and boardName supplies the last part of
// the test's name. A new board needs its folder of built programs and the installed libraries of
// its variant.
INSTANTIATE_TEST_SUITE_P(Boards, TargetLibrary,
                         testing::Values(Board{"an385", "mps2-an385", "_v7m_t_le_eabi"},
                                         Board{"an386", "mps2-an386", "_v7em_fpv4_sp_d16_hard_t_le_eabi"},
                                         Board{"an500", "mps2-an500", "_v7em_fpv5_d16_hard_t_le_eabi"},
                                         Board{"an505", "mps2-an505", "_v8mml_dsp_fpv5_sp_d16_hard_t_le_eabi"},
                                         Board{"an547", "mps3-an547", "_v81mml_fpv5_d16_hard_t_le_eabi"},
                                         Board{"microbit", "microbit", "_v6m_t_le_eabi"}),
                         boardName);

} // namespace
