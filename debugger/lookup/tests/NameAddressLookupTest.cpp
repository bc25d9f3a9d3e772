// Name and address questions over a two-unit C++ program built at test time: definitions found
// past declarations, enumerators as globals, declaration positions, classes of member functions,
// variables the linker dropped, function descriptions and the text dump of the whole information.
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "DwarfGlobalLookup.h"
#include "DwarfProgramTypeTexts.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfSymbol.h"
#include "MemorySnapshotDebugger.h"
#include "ParserException.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const char *const firstUnit = R"(namespace outer { namespace inner { int depth = 3; } }
enum Mode { Idle, Busy = 4 };
extern int shared;
struct Inner { int b; }; struct Counter { int n; Inner a; int bump(); static int made; };
int Counter::made = 2;
int Counter::bump() { return n += made; }
int dropped = 11; namespace gone { int lost = 1; }
Mode mode = Busy;
int main() { Counter c{1}; return c.bump() + shared + outer::inner::depth + mode; }
)";

// Links two sources into one program and opens it with its debug information. The paths of both
// sources are kept because declaration searches compare whole paths.
class NameAddressLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
            GTEST_SKIP() << "arm-none-eabi-gcc is needed";
        // The second source is handed over among the compiler flags below, so both units end up in
        // one program.
        second = scratchFile("lookupsecond.cpp", "int shared = 4;\n");
        // Sections of their own let the linker drop the unused global, leaving it at address 0.
        const QString elf = buildArmProgram("lookupfirst", firstUnit,
                                            {"-g", "-O0", "-gpubnames", "-fdata-sections", "-ffunction-sections",
                                             "-Wl,--gc-sections", second},
                                            true);
        ASSERT_FALSE(elf.isEmpty());
        file = std::make_unique<ElfDwarfFile>(Path(elf));
        file->open(true, 0, false, false, false, 0);
        ASSERT_TRUE(file->dwarf);
        first = Path(scratchPath("lookupfirst.cpp"));
    }

    // Symbol names are demangled as they are read; Thumb code addresses have bit 0 set.
    uint64_t symbolAddress(const char *name) const
    {
        // Matching by prefix lets "Counter::bump" find a demangled name that goes on with its
        // parameter list. The first match wins, and 0 means that no symbol begins with the text.
        for (const ElfSymbol *symbol : file->elf->symbolsByAddress)
            if (symbol->name.startsWith(QLatin1String(name)))
                return symbol->address() & ~uint64_t(1);
        return 0;
    }

    std::unique_ptr<ElfDwarfFile> file;
    QString second;
    Path first;
};

TEST_F(NameAddressLookupTest, NamesDeclarationsAndClasses)
{
    DwarfGlobalLookup lookup(file->dwarf.get());
    // Declared extern in the first unit, defined in the second.
    DwarfDebuggingInformationEntry *shared = lookup.findGlobalCached({"shared"});
    ASSERT_NE(shared, nullptr);
    // The extern declaration would carry this flag, so its absence shows that the definition was
    // returned.
    EXPECT_FALSE(shared->hasOwnAttribute(0x3c));
    // The name of the top entry tells which source the unit was compiled from, here the one that
    // defines shared.
    EXPECT_TRUE(shared->unit->topEntry()->name().endsWith(QLatin1String("lookupsecond.cpp")));

    DwarfDebuggingInformationEntry *busy = lookup.findGlobalCached({"Busy"});
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->tag, 0x28u);

    DwarfDebuggingInformationEntry *dropped = lookup.findGlobalCached({"dropped"});
    ASSERT_NE(dropped, nullptr);
    // The linker removes the variable's section but its debug entry remains, so the name is still
    // found, with address 0. In contrast, mode is used by main and keeps a real address.
    EXPECT_TRUE(DwarfGlobalLookup::isOptimizedAway(dropped));
    EXPECT_FALSE(DwarfGlobalLookup::isOptimizedAway(lookup.findGlobalCached({"mode"})));

    DwarfDebuggingInformationEntry *mode = lookup.findVariableDeclaredAt(QStringLiteral("mode"), first, 8);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->name(), QStringLiteral("mode"));
    // Name, line and file must all agree: one line off gives null, and so does the right line in
    // the other source.
    EXPECT_EQ(lookup.findVariableDeclaredAt(QStringLiteral("mode"), first, 7), nullptr);
    EXPECT_EQ(lookup.findVariableDeclaredAt(QStringLiteral("mode"), Path(second), 8), nullptr);

    // The out-of-line definition reaches its class through its declaration.
    DwarfDebuggingInformationEntry *bump = file->dwarf->entryAtAddress(symbolAddress("Counter::bump"));
    ASSERT_NE(bump, nullptr);
    DwarfDebuggingInformationEntry *counter = lookup.classOfFunction(bump);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->name(), QStringLiteral("Counter"));
    EXPECT_EQ(counter->tag, 0x13u);
    // The entry of main has a parent, so it does not stand for itself, and without an enclosing
    // class the answer is null.
    EXPECT_EQ(lookup.classOfFunction(file->dwarf->entryAtAddress(symbolAddress("main"))), nullptr);
}

TEST_F(NameAddressLookupTest, QualifiedNamesInAndOutsideMemberFunctions)
{
    DwarfGlobalLookup lookup(file->dwarf.get());
    // Member searches need only types, so the evaluator without a target is enough. It is declared
    // before the finder, which holds its address, and so outlives it.
    DwarfProgramTypeTexts types(file->dwarf.get());
    const DwarfGlobalLookup::MemberFinder members = DwarfGlobalLookup::membersOf(&types);
    DwarfDebuggingInformationEntry *bump = file->dwarf->entryAtAddress(symbolAddress("Counter::bump"));
    DwarfDebuggingInformationEntry *main = file->dwarf->entryAtAddress(symbolAddress("main"));
    ASSERT_NE(bump, nullptr);
    // A null function stands for a question asked outside any function, and a null name for a path
    // that must not resolve. In bump, {a, b} starts at Counter, finds the member a and goes on
    // through its type Inner to b. In main the same parts name neither a global nor a type.
    const struct { QStringList parts; DwarfDebuggingInformationEntry *function; const char *found; uint32_t tag; } cases[] = {
        // Inside the member function the class's name may lead, and other parts are its members.
        {{"Counter", "n"}, bump, "n", 0x0d},
        {{"a", "b"}, bump, "b", 0x0d},
        {{"a", "b"}, main, nullptr, 0},
        // Elsewhere a leading type name starts the path.
        {{"Counter", "a", "b"}, main, "b", 0x0d},
        {{"Counter", "absent"}, nullptr, nullptr, 0},
        // Globals come first: the static member's definition, and a namespace path.
        {{"Counter", "made"}, bump, "made", 0x34},
        {{"outer", "inner", "depth"}, nullptr, "depth", 0x34},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.parts.join("::").toStdString());
        DwarfDebuggingInformationEntry *found = lookup.scopedEntry(c.parts, c.function, members);
        if (!c.found) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name(), QLatin1String(c.found));
        // The tag tells a static member's definition, 0x34, from an ordinary data member, 0x0d,
        // which the name alone could not.
        EXPECT_EQ(found->tag, c.tag);
    }
}

TEST_F(NameAddressLookupTest, QualifiedNamesInExpressions)
{
    ElfDwarfFiles files;
    MemorySnapshotDebugger debugger(&files);
    debugger.loadProgramFile(file->path, 0);
    const ElfSection *data = file->elf->findSection(QStringLiteral(".data"));
    ASSERT_NE(data, nullptr);
    // The snapshot holds just the .data section with the initial values from the program file, so
    // made reads as 2, depth as 3 and shared as 4.
    debugger.snapshot.regions = {{data->sh_addr, QByteArray(reinterpret_cast<const char *>(data->data), int(data->sh_size))}};
    // Stopped inside the member function.
    debugger.frame.registers[15] = symbolAddress("Counter::bump") + 2;
    // The scope names no source file, only the frame. Its register 15, the Arm program counter,
    // lies two bytes into bump and so places the evaluation in that function.
    const EvaluationContext scope{QString(), &debugger.frame, Path(), 0};
    // With depth at 3, adding 1 gives 4. The last two names have no value to show: lost was
    // dropped by the linker, and nowhere does not exist.
    const struct { const char *text; const char *value; } cases[] = {
        {"Counter::made", "2"},
        {"outer::inner::depth + 1", "4"},
        {"::shared", "4"},
        {"gone::lost", "optimized away"},
        {"nowhere::thing", "nowhere symbol not found"},
    };
    for (const auto &c : cases) {
        QString text;
        // An expression may end in a value or in a ParserException. Both are reduced to text, so
        // one table can hold expected values and expected messages.
        try {
            ExpressionValue value;
            ASSERT_TRUE(debugger.evaluateExpressionValue(scope, QLatin1String(c.text), value));
            text = value.toString();
        } catch (const ParserException &error) {
            text = error.text();
        }
        EXPECT_EQ(text, QLatin1String(c.value)) << c.text;
    }
    EXPECT_TRUE(debugger.evaluator->isTypeName(QStringLiteral("Counter")));
    // Type names are case sensitive.
    EXPECT_FALSE(debugger.evaluator->isTypeName(QStringLiteral("counter")));
}

TEST_F(NameAddressLookupTest, FunctionDescriptions)
{
    const struct { const char *symbol; const char *name; const char *returns; int line; } cases[] = {
        {"Counter::bump", "Counter::bump", "int", 6},
        {"main", "main", "int", 9},
    };
    for (const auto &c : cases) {
        const uint64_t address = symbolAddress(c.symbol);
        QString name, returns;
        Path source;
        // No source line is -1, so a call that leaves the line unset fails the comparison below.
        int32_t line = -1;
        uint64_t from = 0, to = 0;
        ASSERT_TRUE(file->dwarf->describeFunctionAt(address, name, returns, source, line, from, to)) << c.symbol;
        EXPECT_EQ(name, QLatin1String(c.name));
        EXPECT_EQ(returns, QLatin1String(c.returns));
        EXPECT_EQ(line, c.line) << c.symbol;
        // symbolAddress clears the Thumb bit, so the start of the function can be compared
        // directly.
        EXPECT_EQ(from, address);
        EXPECT_GT(to, from);
        EXPECT_EQ(source.fileName(), QStringLiteral("lookupfirst.cpp"));
    }
    // Past the end of the code no function and no row answers.
    QString name = QStringLiteral("x"), returns;
    Path source;
    int32_t line = -1;
    uint64_t from = 0, to = 0;
    EXPECT_FALSE(file->dwarf->describeFunctionAt(0x7ffffff0, name, returns, source, line, from, to));
    // The name was set to x before the call, so an empty one shows that a failed call clears it.
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(NameAddressLookupTest, DumpWritesEveryPartUnderItsHeading)
{
    char *text = nullptr;
    size_t size = 0;
    // The stream allocates the buffer itself and grows it as needed. Pointer and size are reliable
    // only after a flush or close, so the stream is closed before they are read, and the buffer is
    // freed once its text has been copied.
    FILE *stream = open_memstream(&text, &size);
    file->dwarf->dumpDebugInformation(stream);
    std::fclose(stream);
    const QString dump = QString::fromLatin1(text, int(size));
    std::free(text);
    int at = 0;
    // Each search starts from the last heading found, so the headings must also come in this
    // order. A missing one gives -1 and fails its check, while the position stays put for the
    // headings after it.
    for (const char *heading : {"\nLine\n", "\nFrame\n", "\nDebugging Information\n", "\nDebug Types\n",
                                "\nPubnames\n", "\nPubtypes\n", "\nAranges\n", "\nMacros\n", "\nMacinfo\n"}) {
        const int found = dump.indexOf(QLatin1String(heading), at);
        EXPECT_GE(found, at) << heading;
        at = std::max(at, found);
    }
    const QString entries = dump.section(QStringLiteral("\nDebugging Information\n"), 1).section(QStringLiteral("\nDebug Types\n"), 0, 0);
    EXPECT_TRUE(entries.startsWith(QLatin1String("  DW_TAG_compile_unit"))) << entries.left(60).toStdString();
    // One top entry for each of the two sources.
    EXPECT_EQ(entries.count(QLatin1String(" DW_TAG_compile_unit")), 2);
    // A line break added at both ends lets the first and last lines be matched as whole lines too,
    // in the form "\n...\n".
    const QString names = QLatin1Char('\n') + dump.section(QStringLiteral("\nPubnames\n"), 1).section(QStringLiteral("\nPubtypes\n"), 0, 0) + QLatin1Char('\n');
    EXPECT_TRUE(names.contains(QLatin1String("\nBusy cuoffset ")));

    // Every public name (once, though enumerators are also registered by the reader) and address
    // range readelf reads is in the dump, which also holds the names the reader adds itself.
    const QString peerNames = QString::fromUtf8(runTool("readelf", {"--debug-dump=pubnames", file->path.toString()}).out);
    // Accepts an offset with the 0x prefix as well as a bare 0.
    static const QRegularExpression unitLine(QStringLiteral("Offset into .debug_info section:\\s+(0x[0-9a-f]+|0)"));
    static const QRegularExpression nameLine(QStringLiteral("^\\s+([0-9a-f]+)\\s+(\\S+)$"));
    QString unit;
    int namesCompared = 0;
    for (const QString &line : peerNames.split('\n')) {
        const auto u = unitLine.match(line);
        // Base 0 makes toUInt follow the prefix, and the number is then written back as plain
        // hexadecimal: 0x1a4 becomes 1a4, ready for the 0x that the expected line adds.
        if (u.hasMatch())
            unit = QString::number(u.captured(1).toUInt(nullptr, 0), 16);
        const auto n = nameLine.match(line);
        // Passes over table headings, blank lines and anything that comes before the first unit.
        if (!n.hasMatch() || unit.isEmpty())
            continue;
        const QString ours = QStringLiteral("\n%1 cuoffset 0x%2 offset 0x%3\n").arg(n.captured(2), unit, n.captured(1));
        // Asking for exactly one match catches a name written twice as well as one left out.
        EXPECT_EQ(names.count(ours), 1) << ours.toStdString();
        ++namesCompared;
    }
    // Guards against passing with nothing compared, should the output of readelf not match the
    // patterns.
    EXPECT_GE(namesCompared, 8);
    const QString ranges = dump.section(QStringLiteral("\nAranges\n"), 1).section(QStringLiteral("\nMacros\n"), 0, 0);
    static const QRegularExpression tuple(QStringLiteral("^\\s+([0-9a-f]{8}) ([0-9a-f]{8})$"));
    int rangesCompared = 0;
    for (const QString &line : QString::fromUtf8(runTool("readelf", {"--debug-dump=aranges", file->path.toString()}).out).split('\n')) {
        const auto t = tuple.match(line);
        // The pair of zeros that closes a range table has the same form as a range, so entries
        // that start at 0 are left out.
        if (!t.hasMatch() || t.captured(1).toUInt(nullptr, 16) == 0)
            continue;
        // readelf pads both numbers in hexadecimal, while the dump writes the address in plain
        // hexadecimal and the length in decimal: "00008000 0000001c" is looked for as address
        // 0x8000 length 28.
        EXPECT_TRUE(ranges.contains(QStringLiteral(" address 0x%1 length %2\n")
                                        .arg(QString::number(t.captured(1).toUInt(nullptr, 16), 16))
                                        .arg(t.captured(2).toUInt(nullptr, 16))))
            << line.toStdString();
        ++rangesCompared;
    }
    // As with the names, a minimum makes sure that ranges were really compared.
    EXPECT_GE(rangesCompared, 2);
}

} // namespace
