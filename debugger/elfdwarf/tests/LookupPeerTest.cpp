// Function ranges, address-to-line and line-to-address answers, line starts, function names and
// symbols by address of the debugger core, compared with gdb-multiarch and llvm-dwarfdump over
// programs built at test time.
#include "DebuggerFakes.h"
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfFile.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <map>
#include <set>

namespace {

// The expected answers come from gdb and llvm-dwarfdump at run time, so editing this text needs no
// line numbers updated in the test. At least two functions must still have symbols in the -O2
// build; sum, pick and main have external linkage, whereas the static twice may vanish by
// inlining.
const QByteArray cSource = "static int twice(int x) { return x * 2; }\n"
                           "int table[4] = {1, 2, 3, 4};\n"
                           "int sum(const int *v, int n)\n"
                           "{\n"
                           "    int s = 0;\n"
                           "    for (int i = 0; i < n; ++i)\n"
                           "        s += twice(v[i]);\n"
                           "    return s;\n"
                           "}\n"
                           "int pick(int k)\n"
                           "{\n"
                           "    switch (k) {\n"
                           "    case 0: return table[1];\n"
                           "    case 1: return sum(table, 2);\n"
                           "    default: return k;\n"
                           "    }\n"
                           "}\n"
                           "int main(void)\n"
                           "{\n"
                           "    return sum(table, 4) + pick(table[0]);\n"
                           "}\n";

// The namespace is tied to the name comparison below, which strips the literal "shapes::" from
// gdb's answer. Renaming it, or adding another namespace, means changing that step too.
const QByteArray cppSource = "namespace shapes {\n"
                             "struct Box\n"
                             "{\n"
                             "    int w, h;\n"
                             "    int area() const { return w * h; }\n"
                             "};\n"
                             "int total(const Box *b, int n)\n"
                             "{\n"
                             "    int t = 0;\n"
                             "    for (int i = 0; i < n; ++i)\n"
                             "        t += b[i].area();\n"
                             "    return t;\n"
                             "}\n"
                             "}\n"
                             "shapes::Box boxes[2] = {{1, 2}, {3, 4}};\n"
                             "int main()\n"
                             "{\n"
                             "    return shapes::total(boxes, 2);\n"
                             "}\n";

// One build of a test program. The optimised flag selects -O2 and also narrows what is compared,
// because the peers' line answers are less clear-cut there.
struct Variant
{
    // Names the built program and also the test instance, so it must be unique and hold only
    // letters, digits and underscores, as GoogleTest requires of parameter names.
    const char *name;
    bool cpp;
    bool optimised;
    // The DWARF version, put into the -gdwarf- option.
    int dwarf;
};

const Variant variants[] = {{"c_o0_d4", false, false, 4},  {"c_o0_d5", false, false, 5},
                            {"c_o2_d4", false, true, 4},   {"c_o2_d5", false, true, 5},
                            {"cpp_o0_d4", true, false, 4}, {"cpp_o0_d5", true, false, 5},
                            {"cpp_o2_d4", true, true, 4},  {"cpp_o2_d5", true, true, 5}};

// Lower-case digits without padding, as gdb prints addresses, since the result is compared with
// gdb's text directly: 32768 becomes "0x8000".
QString hex(uint64_t v)
{
    return QStringLiteral("0x") + QString::number(v, 16);
}

// The outputs of a batch of gdb commands, one per command.
QStringList gdbAnswers(const QString &elf, const QStringList &commands)
{
    // After each command the script echoes a marker line, which is what separates the answers. An
    // answer may therefore span several lines or be empty without shifting the ones after it.
    QString script;
    for (const QString &c : commands)
        script += c + QStringLiteral("\necho @@@\\n\n");
    const QString file = scratchFile(QFileInfo(elf).baseName() + ".gdb", script.toUtf8());
    const ToolResult r = runTool("gdb-multiarch", {"-nx", "-batch", "-x", file, elf});
    QStringList parts = QString::fromUtf8(r.out).split(QStringLiteral("@@@\n"));
    // Splitting after the last marker leaves one surplus piece: two commands give three parts.
    // Each remaining answer keeps its own trailing newline. If gdb stops early the list comes out
    // short, so callers compare its size with the commands before indexing.
    parts.removeLast();
    return parts;
}

// Addresses whose rows in the line table all name one line, one of them a statement (llvm-dwarfdump --debug-line).
std::set<uint64_t> singleStatementRows(const QString &elf)
{
    // The columns are address, line, column, file, ISA, discriminator and flags; only the address,
    // the line and the flags are captured.
    static const QRegularExpression row(QStringLiteral("^0x([0-9a-f]{16})\\s+(\\d+)\\s+\\d+\\s+\\d+\\s+\\d+\\s+\\d+\\s*(.*)$"));
    struct Rows
    {
        std::set<QString> lines;
        bool statement = false;
    };
    std::map<uint64_t, Rows> rows;
    const QString dump = QString::fromUtf8(runTool("llvm-dwarfdump-14", {"--debug-line", elf}).out);
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const auto m = row.match(line);
        // An end_sequence row marks the first address past a sequence. Counting it could add a
        // foreign line to an address where the next sequence begins.
        if (!m.hasMatch() || m.captured(3).contains(QLatin1String("end_sequence")))
            continue;
        Rows &entry = rows[m.captured(1).toULongLong(nullptr, 16)];
        entry.lines.insert(m.captured(2));
        entry.statement |= m.captured(3).contains(QLatin1String("is_stmt")) && m.captured(2) != QLatin1String("0");
    }
    std::set<uint64_t> result;
    for (const auto &[address, entry] : rows)
        if (entry.lines.size() == 1 && entry.statement)
            result.insert(address);
    return result;
}

class LookupPeerTest : public ::testing::TestWithParam<Variant>
{
};

} // namespace

TEST_P(LookupPeerTest, AgreesWithGdbAndDwarfdump)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gdb-multiarch")).isEmpty())
        GTEST_SKIP() << "gdb-multiarch is not installed";
    const Variant &v = GetParam();
    const QString elfPath =
        buildArmProgram(QString::fromLatin1(v.name), v.cpp ? cppSource : cSource,
                        {"-g", QStringLiteral("-gdwarf-%1").arg(v.dwarf), v.optimised ? "-O2" : "-O0"}, v.cpp);
    ASSERT_FALSE(elfPath.isEmpty());
    FixedProjectHelpers helpers;
    ElfDwarfFiles files;
    ScriptedTarget target;
    TestDebugger debugger(&helpers, &files, &target);
    debugger.loadProgramFile(Path(elfPath), 0);
    ElfDwarfFile *file = debugger.firstProgramFile();
    ASSERT_NE(file, nullptr);
    const SourceAddressMap &map = file->dwarf->sourceAddressMap;
    const std::set<uint64_t> unambiguous = singleStatementRows(elfPath);

    std::vector<const ElfSymbol *> functions;
    // Symbols of size zero are left out because the checks below walk from the address over
    // st_size bytes.
    for (const ElfSymbol *s : file->elf->symbolsByAddress)
        if (s->type() == STT_FUNC && s->st_size > 0)
            functions.push_back(s);
    ASSERT_GE(functions.size(), 2u);

    // Every function's address range, against the subprograms llvm-dwarfdump lists.
    static const QRegularExpression subprogram(QStringLiteral(
        "DW_TAG_subprogram\\n(?:[ \\t]+DW_AT_[^\\n]*\\n)*?[ \\t]+DW_AT_low_pc\\s+\\((0x[0-9a-f]+)\\)\\n[ \\t]+DW_AT_high_pc\\s+\\((0x[0-9a-f]+)\\)"));
    // Maps each low_pc to its high_pc, the first address past the function. The pattern wants both
    // attributes in sequence within one entry, so declarations and abstract inline entries, which
    // have no addresses, do not match.
    std::map<uint64_t, uint64_t> peerRanges;
    const QString info = QString::fromUtf8(runTool("llvm-dwarfdump-14", {"--debug-info", elfPath}).out);
    for (auto it = subprogram.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        peerRanges[m.captured(1).toULongLong(nullptr, 16)] = m.captured(2).toULongLong(nullptr, 16);
    }
    static const QRegularExpression lookupLine(QStringLiteral("Line info: file '[^']*', line (\\d+)"));
    int ranges = 0;
    for (const ElfSymbol *f : functions) {
        DwarfDebuggingInformationEntry *entry = file->dwarf->entryAtAddress(f->address());
        ASSERT_NE(entry, nullptr) << f->name.toStdString();
        // Checked before the map is indexed, since operator[] would insert an end of 0 for an
        // unknown address and blur the failure.
        ASSERT_TRUE(peerRanges.count(f->address())) << f->name.toStdString();
        EXPECT_EQ(entry->lowAddress(), f->address()) << f->name.toStdString();
        EXPECT_EQ(hex(entry->highAddress()), hex(peerRanges[f->address()])) << f->name.toStdString();
        // Counted ahead of the -O2 exit below, so that the final check against the number of
        // functions holds for optimised builds as well.
        ++ranges;
        // The line at the function's start, as llvm-dwarfdump --lookup reads it from all rows.
        if (v.optimised)
            continue;
        const auto m = lookupLine.match(QString::fromUtf8(
            runTool("llvm-dwarfdump-14", {QStringLiteral("--lookup=") + hex(f->address()), elfPath}).out));
        ASSERT_TRUE(m.hasMatch()) << f->name.toStdString();
        Path path;
        int32_t line = -1;
        uint64_t from, to;
        // The last address is inclusive here: a function at 0x40 of 12 bytes is passed as 0x40 to
        // 0x4b.
        ASSERT_TRUE(map.lineForRange(f->address(), f->address(), f->address() + f->st_size - 1, path, line, from, to));
        EXPECT_EQ(QString::number(line), m.captured(1)) << f->name.toStdString();
    }

    // Symbols and lines of every halfword of every function.
    QStringList commands;
    // Runs parallel to the commands, two per address: entry i has its symbol answer at 2 * i and
    // its line answer at 2 * i + 1. Both lists must be filled together.
    std::vector<std::pair<const ElfSymbol *, uint64_t>> addresses;
    for (const ElfSymbol *f : functions)
        for (uint64_t a = f->address(); a < f->address() + f->st_size; a += 2) {
            addresses.emplace_back(f, a);
            commands << QStringLiteral("info symbol ") + hex(a) << QStringLiteral("info line *") + hex(a);
        }
    const QStringList answers = gdbAnswers(elfPath, commands);
    ASSERT_EQ(answers.size(), commands.size());
    // Captures the line, the start and the exclusive end of gdb's range. Replies of another form,
    // such as a line that contains no code, do not match and are skipped by both loops that use
    // this pattern.
    static const QRegularExpression startsAt(
        QStringLiteral("^Line (\\d+) of \"[^\"]*\" starts at address (0x[0-9a-f]+)[^\\n]* ends at (0x[0-9a-f]+)"));
    int lines = 0;
    for (size_t i = 0; i < addresses.size(); ++i) {
        const auto [f, a] = addresses[i];
        QString name;
        uint64_t start = 0;
        ASSERT_TRUE(debugger.functionSymbolAt(a, name, start));
        // gdb writes the offset in decimal: address 0x4a in a function starting at 0x40 gives "sum
        // + 10".
        const QString ours = a == start ? name : name + QStringLiteral(" + ") + QString::number(a - start);
        EXPECT_EQ(ours + QStringLiteral(" in section .text\n"), answers[2 * i]) << hex(a).toStdString();

        // Where the line table is ambiguous (several rows at one address, or rows that are no
        // statements) the peers themselves choose differently; elsewhere the answers must agree.
        const auto m = startsAt.match(answers[2 * i + 1]);
        QString programFile;
        Path path;
        int32_t line = -1;
        uint64_t from = 0, to = 0;
        const bool found = debugger.sourceLineForAddress(a, programFile, path, line, from, to);
        // gdb names a function by its demangled symbol; ours is the class and the name alone.
        QString function, returns;
        Path functionSource;
        int32_t functionLine = -1;
        uint64_t functionStart = 0, functionEnd = 0;
        if (debugger.describeFunctionAt(a, function, returns, functionSource, functionLine, functionStart, functionEnd)) {
            // Cuts gdb's answer down to the bare name: "shapes::total(shapes::Box const*, int) + 4
            // in section .text" becomes "total", and "shapes::Box::area() const" becomes
            // "Box::area". C names have no parenthesis, so the later cuts remove their offset and
            // section.
            const QString peerName = answers[2 * i].section(QLatin1Char('('), 0, 0).section(QLatin1String(" + "), 0, 0)
                                         .section(QLatin1String(" in section"), 0, 0).remove(QStringLiteral("shapes::"));
            EXPECT_EQ(function, peerName) << hex(a).toStdString();
        }
        // At -O0 the start of gdb's range decides, so with a clear row at 0x40 and a range up to
        // 0x46 the addresses 0x40, 0x42 and 0x44 are compared. At -O2 the address itself must have
        // a clear row.
        if (!m.hasMatch() || !unambiguous.count(v.optimised ? a : m.captured(2).toULongLong(nullptr, 16)))
            continue;
        ASSERT_TRUE(found) << hex(a).toStdString();
        EXPECT_EQ(programFile, elfPath);
        EXPECT_EQ(QString::number(line), m.captured(1)) << hex(a).toStdString();
        Path startSource;
        int32_t startLine = -1;
        // An address counts as a line start exactly when the row in force begins there, which ties
        // isLineStart to the range sourceLineForAddress returned.
        EXPECT_EQ(debugger.isLineStart(a, startSource, startLine), from == a) << hex(a).toStdString();
        // gdb joins consecutive rows of one line into one range; ours starts at the row in force.
        EXPECT_GE(from, m.captured(2).toULongLong(nullptr, 16)) << hex(a).toStdString();
        // With rows for one line at 0x40 and 0x44 and a gdb range of 0x40 to 0x48, address 0x46
        // yields 0x44 here, which lies inside the range.
        EXPECT_LT(from, m.captured(3).toULongLong(nullptr, 16)) << hex(a).toStdString();
        ++lines;
    }
    // Guards against a pass in which every address was skipped, for instance because gdb's wording
    // no longer matches the pattern.
    EXPECT_GT(lines, 0);

    // The lowest address of every line with code.
    const QString source = QFileInfo(scratchPath(QString::fromLatin1(v.name) + (v.cpp ? ".cpp" : ".c"))).fileName();
    // A set, so a line with several rows is asked about once, and both loops below visit the lines
    // in the same ascending order.
    std::set<int32_t> codeLines;
    for (const SourceAddressMap::FileEntry *entry : map.fileList())
        for (const SourceAddressMap::Row *row : entry->rows)
            if (entry->path.fileName() == source)
                codeLines.insert(row->line);
    QStringList lineCommands;
    for (int32_t line : codeLines)
        lineCommands << QStringLiteral("info line %1:%2").arg(source).arg(line);
    const QStringList lineAnswers = gdbAnswers(elfPath, lineCommands);
    ASSERT_EQ(lineAnswers.size(), lineCommands.size());
    int addressesChecked = 0;
    // Steps along with codeLines. The increment sits in the match call, ahead of the skip, so a
    // skipped line still uses up its answer.
    auto answer = lineAnswers.begin();
    for (int32_t line : codeLines) {
        // A line whose code shares an address with another line is kept under one of them only.
        const auto m = startsAt.match(*answer++);
        if (!m.hasMatch() || (v.optimised && !unambiguous.count(m.captured(2).toULongLong(nullptr, 16))))
            continue;
        // Takes the first file name in the debug information as the program's source, while the
        // lines were collected by comparing file names without directories.
        const uint64_t ours = debugger.sourceLineToAddresses(QString(), Path(file->dwarf->fileNames().value(0)), line);
        EXPECT_EQ(hex(ours), m.captured(2)) << "line " << line;
        ++addressesChecked;
    }
    // Only -O0 demands a minimum, because the filter for ambiguous addresses can drop many lines
    // at -O2.
    if (!v.optimised) {
        EXPECT_GT(addressesChecked, 1);
    }
    EXPECT_EQ(ranges, int(functions.size()));
}

// The lambda makes the variant's name the test suffix, so a failure reads as c_o2_d5 and not as an
// index.
INSTANTIATE_TEST_SUITE_P(Builds, LookupPeerTest, ::testing::ValuesIn(variants),
                         [](const ::testing::TestParamInfo<Variant> &info) { return std::string(info.param.name); });
