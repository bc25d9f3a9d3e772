// The DWARF reader against llvm-dwarfdump-14 on programs built at test time with
// arm-none-eabi-gcc and clang-14 for every DWARF version, with macros, function sections and LTO.
#include "DwarfConstantNames.h"
#include "DwarfFile.h"
#include "DwarfScopeFinder.h"
#include "DwarfTestSupport.h"
#include "ElfFile.h"
#include "QtPrinters.h"
#include "ToolRun.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Compares what the reader finds in freshly built programs with what other tools print for the
// same file. buildVariant compiles one of two sources and load opens the result. For entries and
// line rows, the peer's text and the reader's data are turned into lists of one format, which
// difference compares. Frame rules, ranges and macros are parsed from the text and looked up in
// the reader one at a time. The parsers rely on the exact layout the tools print, so several of
// them also demand that something was checked.
const char *const cSource = R"(
#define ANSWER 42
#define FLAG
#define TWICE(x) ((x) * 2)
typedef unsigned short u16;
int g = 3;
static int s;
volatile u16 half;
struct Point { int x, y; } pt;
union Bits { int i; float f; } bits;
enum Colour { Red, Green = 5 };
int table[4][3];
static int square(int v) { return v * v; }
int work(int n)
{
    int acc = 0;
    for (int i = 0; i < n; ++i) {
        int t = square(i) ^ g;
        acc += t > 4 ? t : -t;
    }
    s = acc;
    return acc + ANSWER + TWICE(half);
}
int main(void) { enum Colour c = Green; return work(g) + pt.x + c + bits.i + table[1][2]; }
)";

// The test looks up helper, outer::inner::depth, Shape and perimeter by name, and compareMacros
// wants LIMIT in a C++ build, so a rename here needs the same change there. perimeter is defined
// outside its struct on purpose, which gives it a definition entry apart from its declaration.
const char *const cppSource = R"(
#define LIMIT 10
namespace outer { namespace inner { int depth = 2; } }
struct Shape {
    int sides;
    int perimeter(int side) const;
    static int count;
};
int Shape::count = 1;
int Shape::perimeter(int side) const { return sides * side + outer::inner::depth; }
template <typename T> T largest(T a, T b) { return a > b ? a : b; }
int helper(int v) { Shape s{v}; return largest(s.perimeter(LIMIT), Shape::count); }
int main() { return helper(outer::inner::depth); }
)";

// One build to test. The name becomes the base of the source and output file names and also the
// gtest parameter name, so it must be unique and consist of letters, digits and underscores.
struct Variant
{
    const char *name;
    const char *compiler; // "gcc" or "clang"
    bool cpp;
    QStringList flags;
};

// gtest picks this function up for parameter values and so prints the build's name instead of the
// raw bytes of the struct.
void PrintTo(const Variant &v, std::ostream *os) { *os << v.name; }

// Compiles and links in one command, except for clang, where the Arm gcc links the object file. A
// compiler value other than "host" and "clang" runs arm-none-eabi-gcc. A failed build is recorded
// as a test failure and gives an empty path, so the caller must stop on that.
QString buildVariant(const Variant &v)
{
    const QString base = QString::fromLatin1(v.name);
    const QString source = scratchFile(base + (v.cpp ? ".cpp" : ".c"), v.cpp ? cppSource : cSource);
    const QStringList target{"-mcpu=cortex-m3", "-mthumb"};
    // With no startup files linked in, main has to be the entry point. It is then also the root
    // from which --gc-sections decides what to keep.
    const QStringList link{"-nostdlib", "-Wl,--entry=main"};
    const QString output = scratchPath(base + ".elf");
    // Exceptions and RTTI need symbols from the C++ runtime, which the -nostdlib link does not
    // bring in.
    QStringList extra = v.cpp ? QStringList{"-fno-exceptions", "-fno-rtti"} : QStringList();
    ToolResult r;
    if (QLatin1String(v.compiler) == QLatin1String("host")) {
        // The host's 64-bit ELF: 8-byte addresses throughout.
        r = runTool("gcc", extra + v.flags + QStringList{source, "-o", output});
    } else if (QLatin1String(v.compiler) == QLatin1String("clang")) {
        const QString object = scratchPath(base + ".o");
        r = runTool("clang-14", QStringList{"--target=arm-none-eabi"} + target + extra + v.flags
                                    + QStringList{"-c", source, "-o", object});
        // Linking only after a good compile keeps the compiler's own status and error text in r
        // for the message below.
        if (r.status == 0)
            r = runTool("arm-none-eabi-gcc", target + link + QStringList{object, "-o", output});
    } else {
        r = runTool("arm-none-eabi-gcc", target + extra + v.flags + link + QStringList{source, "-o", output});
    }
    if (r.status != 0) {
        ADD_FAILURE() << v.name << ": " << r.err.constData();
        return QString();
    }
    return output;
}

QString dwarfdump(const QString &option, const QString &path)
{
    return QString::fromUtf8(runTool("llvm-dwarfdump-14", {option, path}).out);
}

// Keep elf declared first: members are destroyed in reverse order, so the DwarfFile goes before
// the ElfFile it was loaded from.
struct Loaded
{
    std::unique_ptr<ElfFile> elf;
    std::unique_ptr<DwarfFile> dwarf;
};

Loaded load(const QString &path)
{
    Loaded l;
    l.elf = std::make_unique<ElfFile>(false, 0, 0);
    l.elf->load(Path(path));
    // Byte order and address width are taken from the ELF file, so that one is loaded first. The
    // big-endian and the 64-bit builds depend on these two arguments.
    l.dwarf = std::make_unique<DwarfFile>(l.elf->byteOrder(), !l.elf->is64());
    // Not as an executable: the peer prints the sequences at address 0 too.
    l.dwarf->load(l.elf.get(), 0, false, false, false);
    return l;
}

// "offset tag attribute..." per entry, attributes sorted (implicit constants come last in ours);
// the three tags that keep their older names here are renamed in the peer's text.
QStringList peerEntries(const QString &dump)
{
    // A line for offset 0x0000002a with tag DW_TAG_subprogram, followed by DW_AT_name and
    // DW_AT_low_pc, ends up as "2a DW_TAG_subprogram DW_AT_low_pc DW_AT_name".
    QStringList entries;
    static const QRegularExpression entryLine(QStringLiteral("^0x([0-9a-f]{8}):\\s+(DW_TAG_\\w+|NULL)"));
    static const QRegularExpression attributeLine(QStringLiteral("^\\s+(DW_AT_\\w+)\\s"));
    QStringList attributes;
    QString head;
    // Stores the entry collected so far and resets both parts. An empty head means that no entry
    // is open, which is the case at the start and after a NULL line.
    auto flush = [&]() {
        if (!head.isEmpty()) {
            attributes.sort();
            entries << head + QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
        }
        head.clear();
        attributes.clear();
    };
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const auto e = entryLine.match(line);
        if (e.hasMatch()) {
            flush();
            // A NULL line closes the entry before it but opens none. It leaves head empty, so
            // nothing is collected until the next tag.
            if (e.captured(2) != QLatin1String("NULL"))
                head = QString::number(e.captured(1).toUInt(nullptr, 16), 16) + QLatin1Char(' ')
                       + QString(e.captured(2)).replace(QLatin1String("template_type_parameter"), QLatin1String("template_type_param"))
                             .replace(QLatin1String("template_value_parameter"), QLatin1String("template_value_param"))
                             .replace(QLatin1String("call_site_parameter"), QLatin1String("call_parameter"));
            continue;
        }
        const auto a = attributeLine.match(line);
        if (a.hasMatch() && !head.isEmpty())
            attributes << a.captured(1);
    }
    // No further entry line follows the last entry, so it has to be stored here.
    flush();
    return entries;
}

// Gives the reader's entries in the format of peerEntries. An entry's offset counts from the start
// of its unit while the peer prints section offsets, so the two are added: a unit at 0x100 with an
// entry at 0x2a gives "12a".
QStringList ourEntries(const std::vector<std::unique_ptr<DwarfCompilationUnit>> &units)
{
    QStringList entries;
    for (const auto &unit : units) {
        // Called for its effect on the unit, not for its result; it has to come before allEntries
        // is read.
        unit->entries();
        for (const auto &entry : unit->allEntries) {
            QStringList attributes;
            for (const DwarfAttributeValue &value : entry->attributes)
                attributes << QString::fromLatin1(dwarfAttributeName(value.attribute).text());
            attributes.sort();
            entries << QString::number(unit->unitOffset + entry->offset, 16) + QLatin1Char(' ')
                           + QString::fromLatin1(dwarfTagName(entry->tag).text()) + QLatin1Char(' ')
                           + attributes.join(QLatin1Char(' '));
        }
    }
    return entries;
}

// (address, line) of the statement rows that are not sequence ends, one per address as the
// source-address map keeps them: the first file's highest line at that address.
QStringList peerRows(const QString &dump)
{
    // Of the seven groups, four are used: 1 is the address, 2 the line, 4 the file number and 7
    // the flags.
    static const QRegularExpression row(
        QStringLiteral("^0x([0-9a-f]{16})\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s*(.*)$"));
    std::map<uint64_t, std::pair<QString, int>> kept;
    QString table;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        // File numbers start over in each line table. Putting the table's heading before the
        // number keeps file 1 of one table apart from file 1 of another.
        if (line.startsWith(QLatin1String("debug_line[")))
            table = line;
        const auto m = row.match(line);
        if (!m.hasMatch() || !m.captured(7).contains(QLatin1String("is_stmt"))
            || m.captured(7).contains(QLatin1String("end_sequence")) || m.captured(2) == QLatin1String("0"))
            continue;
        const uint64_t address = m.captured(1).toULongLong(nullptr, 16);
        const QString file = table + m.captured(4);
        const int number = m.captured(2).toInt();
        auto at = kept.find(address);
        if (at == kept.end())
            kept.emplace(address, std::make_pair(file, number));
        else if (at->second.first == file && at->second.second < number)
            at->second.second = number;
    }
    QStringList rows;
    for (const auto &[address, value] : kept)
        rows << QString::number(address, 16) + QLatin1Char(':') + QString::number(value.second);
    // The map is in numeric order, but ourRows sorts its rows as text, where "10000:3" comes
    // before "8000:5". Both sides must use the same order, because difference also compares the
    // lists as a whole.
    rows.sort();
    return rows;
}

QStringList ourRows(DwarfFile &dwarf)
{
    QStringList rows;
    for (const SourceAddressMap::Row *row : dwarf.sourceAddressMap.rowList())
        rows << QString::number(row->address, 16) + QLatin1Char(':') + QString::number(row->line);
    rows.sort();
    return rows;
}

// Checks every row of the peer's interpreted frame tables (readelf --debug-dump=frames-interp):
// the CFA and the registers saved at CFA offsets.
void compareFrames(const QString &dump, DwarfFrameTable &table, const char *variant)
{
    // Matches a CFA cell such as "r13+8", which means register 13 plus 8.
    static const QRegularExpression cfaRule(QStringLiteral("^r(\\d+)([+-]\\d+)$"));
    // Matches a cell such as "c-4", a register saved at the CFA minus 4. Cells of other forms do
    // not match and so add nothing to the expected map.
    static const QRegularExpression savedRule(QStringLiteral("^c([+-]\\d+)$"));
    int rowsChecked = 0;
    bool inFde = false;
    QStringList columns;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (line.contains(QLatin1String(" FDE "))) {
            // Every FDE covers its first address, also one without instructions (and so without rows).
            inFde = true;
            // Takes the text between "pc=" and the first dot, so "pc=00008000..0000800c" gives
            // 0x8000.
            const uint64_t start = line.section(QLatin1String("pc="), 1).section(QLatin1Char('.'), 0, 0).toULongLong(nullptr, 16);
            EXPECT_TRUE(table.findRules(start)) << variant << " " << qPrintable(line);
            ++rowsChecked;
            continue;
        }
        if (line.contains(QLatin1String(" CIE")) || words.isEmpty()) {
            // A blank line ends the FDE. A CIE heading leaves the flag as the blank line before it
            // set it, so the rows under a CIE are skipped.
            inFde = inFde && !words.isEmpty();
            continue;
        }
        // The heading names the columns of the rows after it and can differ from one table to the
        // next, so it is kept for reading those rows.
        if (words.first() == QLatin1String("LOC")) {
            columns = words;
            continue;
        }
        // Lines with a different number of words than the heading are not table rows.
        if (!inFde || words.size() != columns.size() || columns.size() < 2)
            continue;
        const uint64_t address = words[0].toULongLong(nullptr, 16);
        ASSERT_TRUE(table.findRules(address)) << variant << " at 0x" << std::hex << address;
        // findRules leaves its result in the table and rules() reads it, so the rules belong to
        // the address asked for last.
        const auto &rules = table.rules();
        // Key -1 holds the rule for the CFA itself; real registers have keys from 0 up.
        ASSERT_TRUE(rules.count(-1)) << variant;
        const auto cfa = cfaRule.match(words[1]);
        ASSERT_TRUE(cfa.hasMatch()) << qPrintable(line);
        EXPECT_EQ(rules.at(-1).reg, cfa.captured(1).toInt()) << variant << " 0x" << std::hex << address;
        EXPECT_EQ(rules.at(-1).offset, cfa.captured(2).toInt()) << variant << " 0x" << std::hex << address;
        QMap<int, int> expected;
        for (int i = 2; i < words.size(); ++i) {
            const auto saved = savedRule.match(words[i]);
            // The "ra" column is the return address, register 14 on Arm; the other headings are
            // "r" and a number. A "c-4" under "ra" therefore becomes expected[14] = -4.
            if (saved.hasMatch())
                expected[columns[i] == QLatin1String("ra") ? 14 : columns[i].mid(1).toInt()] = saved.captured(1).toInt();
        }
        QMap<int, int> ours;
        // Only registers saved at a CFA offset are kept, as on the peer's side. Comparing whole
        // maps then catches a register that is missing as well as one too many.
        for (const auto &[reg, rule] : rules)
            if (reg >= 0 && rule.kind == DwarfRegisterRule::Offset)
                ours[reg] = rule.offset;
        EXPECT_EQ(ours, expected) << variant << " 0x" << std::hex << address;
        ++rowsChecked;
    }
    // If the tool's layout changed and no line matched, the loop would pass without testing
    // anything; this count prevents that.
    EXPECT_GT(rowsChecked, 0) << variant;
}

// Ranges printed under DW_AT_location lists and DW_AT_ranges: ours must give an expression at
// each range's start and the same ranges for the unit.
void compareRanges(const QString &dump, DwarfFile &dwarf, const char *variant)
{
    static const QRegularExpression entryLine(QStringLiteral("^0x([0-9a-f]{8}):\\s+DW_TAG_"));
    // Matches only when the attribute's value is an offset, given directly or after an "indexed
    // (0x...)" part. A location printed as a plain expression has no such number after the bracket
    // and starts no list.
    static const QRegularExpression listStart(QStringLiteral("^\\s+(DW_AT_location|DW_AT_ranges)\\s+\\((indexed \\(0x[0-9a-f]+\\) \\w+ = )?0x([0-9a-f]+)"));
    static const QRegularExpression rangeLine(QStringLiteral("\\[0x([0-9a-f]+), 0x([0-9a-f]+)\\)"));
    DwarfDebuggingInformationEntry *entry = nullptr;
    QString list;
    int checked = 0;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const auto e = entryLine.match(line);
        if (e.hasMatch()) {
            // The entry that the following attribute lines belong to. It is looked up by section
            // offset, the form in which the peer prints it.
            entry = dwarf.entryAtInfoOffset(e.captured(1).toUInt(nullptr, 16));
            ASSERT_NE(entry, nullptr) << variant << " " << qPrintable(line);
            list.clear();
            continue;
        }
        const auto l = listStart.match(line);
        // The ranges of a list stand on lines of their own that start with "[". Any other line
        // ends the list, so a bracketed range printed further down is not taken for part of it.
        if (l.hasMatch())
            list = l.captured(1);
        else if (!line.trimmed().startsWith(QLatin1Char('[')))
            list.clear();
        const auto r = rangeLine.match(line);
        // A range with equal ends covers no address, so a lookup at its start has nothing to find.
        if (list.isEmpty() || !r.hasMatch() || !entry || r.captured(1) == r.captured(2))
            continue;
        const uint64_t low = r.captured(1).toULongLong(nullptr, 16), high = r.captured(2).toULongLong(nullptr, 16);
        DwarfAttributeValue value;
        ASSERT_TRUE(entry->ownAttribute(list == QLatin1String("DW_AT_location") ? 0x02 : 0x55, &value));
        if (list == QLatin1String("DW_AT_ranges")) {
            std::vector<std::pair<uint64_t, uint64_t>> ranges;
            // The unit is passed along with the value; the printed pair must then be among the
            // ranges that come back.
            dwarf.rangesOf(entry->unit, value, ranges);
            EXPECT_NE(std::find(ranges.begin(), ranges.end(), std::make_pair(low, high)), ranges.end())
                << variant << " " << qPrintable(line);
        } else if (low != high) {
            uint32_t length = 0;
            // Version 5 encodes location lists differently from the older versions, so each has
            // its own lookup. Only the presence of an expression at the range's first address is
            // checked, not its bytes.
            const uint8_t *expression =
                entry->unit->version >= 5
                    ? dwarf.locationLists.findDwarf5(value.value, low, &length, entry->unit, value.form == 0x22)
                    : dwarf.locationLists.find(value.value, low, &length, entry->unit);
            EXPECT_NE(expression, nullptr) << variant << " " << qPrintable(line);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << variant;
}

// Object-like macros defined once and never undefined in the peer's dump must be found.
void compareMacros(const QString &dump, DwarfFile &dwarf, const char *variant)
{
    // The text "macro: ANSWER 42" gives the name ANSWER and the value 42. For TWICE(x) the name
    // stops at the bracket, and the rest starts with "(".
    static const QRegularExpression define(QStringLiteral("DW_MAC\\w*_define\\w* - lineno: \\d+ macro: (\\w+) ?(.*)$"));
    static const QRegularExpression undef(QStringLiteral("DW_MAC\\w*_undef\\w* - lineno: \\d+ macro: (\\w+)"));
    QMap<QString, QString> values;
    QSet<QString> ambiguous;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const auto d = define.match(line);
        if (d.hasMatch()) {
            // A second definition makes the expected value depend on the place in the source, so
            // the name is left out. A value that starts with "(" is left out too: the optional
            // space is eaten by the pattern, so "A(x) x" and "A (1)" look alike here.
            if (values.contains(d.captured(1)) || d.captured(2).startsWith(QLatin1Char('(')))
                ambiguous << d.captured(1);
            // A macro defined without text, such as FLAG, is expected to come back as "1".
            values[d.captured(1)] = d.captured(2).trimmed().isEmpty() ? QStringLiteral("1") : d.captured(2).trimmed();
        }
        const auto u = undef.match(line);
        if (u.hasMatch())
            ambiguous << u.captured(1);
    }
    ASSERT_TRUE(values.contains(QStringLiteral("ANSWER")) || values.contains(QStringLiteral("LIMIT"))) << variant;
    DwarfDebuggingInformationEntry *top = dwarf.compileUnits.front()->topEntry();
    ASSERT_NE(top, nullptr);
    DwarfAttributeValue offset;
    // The order of the tests matters. offset keeps the value of the first attribute that is
    // present, and macro remembers whether it belongs to dwarf.macros or, through the next line,
    // to dwarf.macinfo.
    const bool macro = top->ownAttribute(0x79, &offset) || top->ownAttribute(0x2119, &offset);
    ASSERT_TRUE(macro || top->ownAttribute(0x43, &offset)) << variant;
    int found = 0;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (ambiguous.contains(it.key()))
            continue;
        const QByteArray name = it.key().toLatin1();
        const QByteArray value = macro ? dwarf.macros.findDefinition(offset.value, name.constData())
                                       : dwarf.macinfo.findDefinition(offset.value, name.constData());
        EXPECT_EQ(QString::fromLatin1(value), it.value()) << variant << " " << name.constData();
        ++found;
    }
    // The sources define only a few macros themselves. The compiler's predefined ones are in the
    // dump as well, so a count of 20 or less means that most were not parsed.
    EXPECT_GT(found, 20) << variant;
    EXPECT_TRUE(dwarf.macros.findDefinition(offset.value, "TWICE").isNull());
}

// The lines only one side has, so a failure shows the difference rather than both dumps.
QString difference(const QStringList &ours, const QStringList &peer)
{
    // An empty result means that both lists are equal, so callers compare it with an empty string.
    // At most 10 lines of ours are shown and 20 in all, which leaves room for at least 10 of the
    // peer's.
    QStringList shown;
    const QSet<QString> a(ours.begin(), ours.end()), b(peer.begin(), peer.end());
    for (const QString &line : ours)
        if (!b.contains(line) && shown.size() < 10)
            shown << QStringLiteral("ours only: ") + line;
    for (const QString &line : peer)
        if (!a.contains(line) && shown.size() < 20)
            shown << QStringLiteral("peer only: ") + line;
    // Sets hide repeated lines and order. With a, a, b against a, b no line is missing on either
    // side, yet the lists differ, and this reports counts 3 and 2.
    if (shown.isEmpty() && ours != peer)
        shown << QStringLiteral("same lines, counts %1 and %2").arg(ours.size()).arg(peer.size());
    return shown.join(QLatin1Char('\n'));
}

// Inside work's loop the innermost block holds t; gcc at -O2 also inlines square there.
void checkScopes(DwarfFile &dwarf, bool expectInlined, const char *variant)
{
    DwarfDebuggingInformationEntry *work = dwarf.subprogramByName(QStringLiteral("work"));
    ASSERT_NE(work, nullptr) << variant;
    bool sawBlock = false, sawInlined = false;
    // Thumb instructions are at least 2 bytes long, so steps of 2 reach each of them. Scopes cover
    // address ranges, so an address inside a longer instruction still has one.
    for (uint64_t address = work->lowAddress(); address < work->highAddress(); address += 2) {
        DwarfScopeFinder finder(&dwarf);
        ASSERT_TRUE(finder.setAddress(address)) << variant;
        std::vector<DwarfDebuggingInformationEntry *> parameters, locals;
        finder.parameters(parameters);
        finder.locals(locals);
        sawInlined = sawInlined || finder.function->tag == 0x1d;
        // At an address of inlined code the finder's function is not work, and neither are the
        // parameters it returns. The check for n therefore applies only where work itself is the
        // function.
        if (finder.function == work) {
            ASSERT_FALSE(parameters.empty()) << variant;
            EXPECT_EQ(parameters.front()->name(), QStringLiteral("n")) << variant;
        }
        // acc is declared outside the loop, so finding it from inside a block shows that locals
        // also come from the enclosing scopes. It must be there in each block met, while t needs
        // to be seen in only one.
        if (finder.innermostBlock->tag == 0x0b) {
            QStringList names;
            for (DwarfDebuggingInformationEntry *e : locals)
                names << e->name();
            sawBlock = sawBlock || names.contains(QStringLiteral("t"));
            EXPECT_TRUE(names.contains(QStringLiteral("acc"))) << variant << " " << qPrintable(names.join(' '));
        }
    }
    EXPECT_TRUE(sawBlock) << variant;
    // When inlining is not expected, its presence is no error either; the flag only adds a demand.
    if (expectInlined) {
        EXPECT_TRUE(sawInlined) << variant;
    }
}

class DwarfPeerTest : public ::testing::TestWithParam<Variant>
{
};

// The build and the load are fatal checks, since everything after them uses the loaded file. Most
// comparisons only record a failure and go on, so one run can show several differences.
TEST_P(DwarfPeerTest, AgreesWithDwarfdump)
{
    const Variant &v = GetParam();
    const QString path = buildVariant(v);
    ASSERT_FALSE(path.isEmpty());
    Loaded l = load(path);
    ASSERT_FALSE(l.dwarf->compileUnits.empty()) << v.name;

    // Kept in a variable because both the entries and the ranges are read from this one dump.
    const QString info = dwarfdump(QStringLiteral("--debug-info"), path);
    EXPECT_EQ(difference(ourEntries(l.dwarf->compileUnits), peerEntries(info)), QString()) << v.name;
    EXPECT_EQ(difference(ourRows(*l.dwarf), peerRows(dwarfdump(QStringLiteral("--debug-line"), path))), QString())
        << v.name;
    // compareFrames reads Arm register names and takes "ra" as register 14, so the host builds are
    // left out.
    if (QLatin1String(v.compiler) != QLatin1String("host"))
        compareFrames(QString::fromUtf8(runTool("arm-none-eabi-readelf", {"--debug-dump=frames-interp", path}).out),
                  l.dwarf->frameTable, v.name);
    compareRanges(info, *l.dwarf, v.name);
    // The compilers record macros in the debugging data at level 3, so without -g3 there would be
    // nothing to compare.
    if (v.flags.contains(QStringLiteral("-g3")))
        compareMacros(dwarfdump(QStringLiteral("--debug-macro"), path), *l.dwarf, v.name);

    DwarfDebuggingInformationEntry *main = l.dwarf->subprogramByName(QStringLiteral("main"));
    ASSERT_NE(main, nullptr) << v.name;
    ElfSymbol *symbol = l.elf->findSymbol(QStringLiteral("main"));
    ASSERT_NE(symbol, nullptr);
    // The symbol of a Thumb function has bit 0 set while its DWARF address does not: 0x8001 in the
    // symbol table stands for code at 0x8000.
    EXPECT_EQ(main->lowAddress(), symbol->st_value & ~1ull) << v.name;
    EXPECT_EQ(l.dwarf->entryAtAddress(main->lowAddress() + 2), main) << v.name;
    EXPECT_NE(l.dwarf->findName(l.dwarf->globalNames, QStringLiteral("main")), nullptr) << v.name;
    // Each program is a single unit, so the index covers one unit when it was asked for and none
    // otherwise.
    EXPECT_EQ(l.dwarf->indexedUnits.size(), v.flags.contains(QStringLiteral("-gpubnames")) ? 1u : 0u) << v.name;
    if (v.cpp) {
        // A name index lists a function under its name and again under its linkage name; the
        // global names still hold it once, so a lookup meets it once and the dump prints one line.
        DwarfDebuggingInformationEntry *helper = l.dwarf->subprogramByName(QStringLiteral("helper"));
        ASSERT_NE(helper, nullptr) << v.name;
        const auto listed = std::count_if(l.dwarf->nameIndexEntries.begin(), l.dwarf->nameIndexEntries.end(),
                                          [&](const DwarfNameIndexEntry &e) { return e.entryOffset == helper->offset; });
        EXPECT_EQ(listed, l.dwarf->indexedUnits.empty() ? 0 : 2) << v.name;
        // The newline put in front lets the pattern "\nhelper" match the first line of the output
        // as well, and keeps it from matching the end of a longer name.
        const QByteArray names = '\n' + printed([&](FILE *f) { l.dwarf->printNames(l.dwarf->globalNames, f); });
        EXPECT_EQ(names.count(QStringLiteral("\nhelper cuoffset 0x%1 offset 0x%2\n")
                                  .arg(helper->unit->unitOffset, 0, 16)
                                  .arg(helper->offset, 0, 16)
                                  .toLatin1()),
                  1)
            << v.name << names.constData();
        EXPECT_NE(l.dwarf->findName(l.dwarf->globalNames, QStringLiteral("outer::inner::depth")), nullptr) << v.name;
        const DwarfNameEntry *shape = l.dwarf->findName(l.dwarf->typeNames, QStringLiteral("Shape"));
        ASSERT_NE(shape, nullptr) << v.name;
        EXPECT_EQ(l.dwarf->findType(QStringLiteral("Shape"), 0)->tag, 0x13u) << v.name;
        EXPECT_TRUE(l.dwarf->hasNamespace(QStringLiteral("outer"))) << v.name;
        // An out-of-line member definition takes its name and class from its declaration.
        DwarfDebuggingInformationEntry *perimeter = l.dwarf->subprogramByName(QStringLiteral("perimeter"));
        ASSERT_NE(perimeter, nullptr) << v.name;
        DwarfDebuggingInformationEntry *owner = perimeter->enclosingClass();
        ASSERT_NE(owner, nullptr) << v.name;
        EXPECT_EQ(owner->name(), QStringLiteral("Shape")) << v.name;
    }
    // The entry dump names tags and languages, decodes expressions and prints location lists.
    DwarfCompilationUnit *first = l.dwarf->compileUnits.front().get();
    const QByteArray dump = printed([&](FILE *f) { first->entries()->dumpSiblings(f, 0); });
    DwarfAttributeValue language;
    ASSERT_TRUE(first->topEntry()->ownAttribute(0x13, &language));
    EXPECT_TRUE(dump.startsWith("DW_TAG_compile_unit (0x")) << v.name;
    EXPECT_TRUE(dump.contains(dwarfLanguageName(uint32_t(language.value)).text())) << v.name;
    // DW_OP_addr carries the address itself and DW_OP_addrx an index into an address table; which
    // one appears depends on the build.
    EXPECT_TRUE(dump.contains("DW_OP_addr: 0x") || dump.contains("DW_OP_addrx ")) << v.name;
    if (QLatin1String(v.compiler) == QLatin1String("gcc") && v.flags.contains(QStringLiteral("-O2"))
        && !v.flags.contains(QStringLiteral("-flto"))) {
        // The two list formats are recognised by different text: version 5 by the names of its
        // entry kinds, older ones by their end marker.
        EXPECT_TRUE(dump.contains(first->version >= 5 ? "DW_LLE_" : "<End of List>")) << v.name;
    }
    // Without ".debug_aranges" the units' ranges come from their entries and line programs.
    RecordingDwarfFile withoutAranges(l.elf->byteOrder(), true);
    withoutAranges.load(l.elf.get(), 0, true, true, true);
    EXPECT_NE(withoutAranges.entryAtAddress(main->lowAddress() + 2), nullptr) << v.name;
    EXPECT_FALSE(withoutAranges.frameTable.hasSection());
    // Under LTO work is merged into its caller; its scopes are checked in the other builds.
    if (!v.cpp && !v.flags.contains(QStringLiteral("-flto")))
        checkScopes(*l.dwarf, QLatin1String(v.compiler) != QLatin1String("clang") && v.flags.contains("-O2"), v.name);
}

// A DWARF 4 type-unit build: every entry of ".debug_types" (unit entry, namespaces around the type,
// the types after it) is read, and each signature leads to its type.
TEST(DwarfTypeUnitPeerTest, TypeUnitsAgreeWithDwarfdump)
{
    // This build is not in variants because its type entries are in a section of their own, which
    // needs another peer option and the reader's typeUnits list.
    const QString path = buildVariant({"gcc4types", "gcc", true, {"-gdwarf-4", "-O1", "-fdebug-types-section"}});
    ASSERT_FALSE(path.isEmpty());
    Loaded l = load(path);
    ASSERT_FALSE(l.dwarf->typeUnits.empty());
    const QStringList peer = peerEntries(dwarfdump(QStringLiteral("--debug-types"), path));
    EXPECT_EQ(difference(ourEntries(l.dwarf->typeUnits), peer), QString());
    EXPECT_EQ(ourEntries(l.dwarf->typeUnits).size(), peer.size());
    for (const auto &unit : l.dwarf->typeUnits) {
        ASSERT_NE(unit->entries(), nullptr);
        EXPECT_EQ(unit->entries()->tag, 0x41u) << "the tree starts with the type unit's own entry";
        // The signature must lead to the entry of the type, not to the unit's own entry checked
        // above. Both offsets in the comparison count from the start of the unit.
        DwarfDebuggingInformationEntry *type = l.dwarf->typeUnitEntry(unit->typeSignature);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->offset, unit->typeOffset);
    }
    DwarfDebuggingInformationEntry *shape = l.dwarf->findType(QStringLiteral("Shape"), 0);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->tag, 0x13u);
}

// The flags steer the checks as well as the compiler. -g3 adds the macro comparison, -gpubnames
// expects an indexed unit, -flto drops the scope check, and -O2 without clang expects an inlined
// call. A new row or a changed flag can therefore change what is tested.
const Variant variants[] = {
    {"gcc2", "gcc", false, {"-gdwarf-2", "-O2", "-g3"}},
    {"gcc2strict", "gcc", false, {"-gdwarf-2", "-gstrict-dwarf", "-O1", "-g3"}},
    {"gcc3", "gcc", true, {"-gdwarf-3", "-O2"}},
    {"gcc4sections", "gcc", false, {"-gdwarf-4", "-O2", "-g3", "-ffunction-sections", "-fdata-sections", "-Wl,--gc-sections"}},
    {"gcc5", "gcc", false, {"-gdwarf-5", "-O2", "-g3", "-ffunction-sections"}},
    {"gcc5cpp", "gcc", true, {"-gdwarf-5", "-O1", "-g3"}},
    {"gcc4lto", "gcc", false, {"-gdwarf-4", "-O2", "-g", "-flto"}},
    {"gcc5big", "gcc", false, {"-gdwarf-5", "-O2", "-g3", "-mbig-endian"}},
    {"host5", "host", false, {"-gdwarf-5", "-O2", "-g3"}},
    {"host4", "host", false, {"-gdwarf-4", "-O2", "-g3", "-gstrict-dwarf"}},
    {"clang4", "clang", false, {"-gdwarf-4", "-O2", "-g3", "-fdebug-macro"}},
    {"clang5", "clang", false, {"-gdwarf-5", "-O2", "-g3", "-fdebug-macro", "-ffunction-sections"}},
    {"clang5cpp", "clang", true, {"-gdwarf-5", "-O1"}},
    {"clang5names", "clang", true, {"-gdwarf-5", "-O1", "-gpubnames"}},
};

INSTANTIATE_TEST_SUITE_P(Builds, DwarfPeerTest, ::testing::ValuesIn(variants),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
