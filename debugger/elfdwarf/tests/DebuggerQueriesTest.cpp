// The debugger's source-line, line-start and declaration answers and the symbol rows' lazy details,
// over a program built at test time with file names relative to a compilation directory /w and
// one object built without debug information.
#include "DebuggerFakes.h"
#include "DebuggerTestPrograms.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfDwarfObjectFileInterface.h"
#include "ElfFile.h"
#include "ElfSymbol.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const char *const queriesProgram = R"(int counter = 3;
int nodebug(int);
int add(int a, int b)
{
    int s = a + b;
    return s * 2;
}
int main(void)
{
    counter = add(counter, nodebug(1));
    return counter;
}
)";

// Builds the program anew for each test and loads it without displacement. The tests then compare
// the debugger's answers with the source text above and with the program's symbol table.
class DebuggerQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here leaves debugger null, and TearDown still runs afterwards, which is why it
        // tests the pointer.
        if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
            GTEST_SKIP() << "arm-none-eabi-gcc is needed";
        const QString plain = scratchPath("nodebug.o");
        const QString source = scratchFile("nodebug.c", "int nodebug(int x) { return x + 40; }\n");
        // Compiled without -g, so nodebug gets a symbol and code but no line rows or debug
        // entries.
        ASSERT_EQ(runTool("arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-O0", "-c", source, "-o", plain}).status, 0);
        // Names in the debug information become relative to the compilation directory /w.
        const QString scratch = QFileInfo(plain).absolutePath();
        // The first mapping removes the scratch directory from the names and the second turns the
        // current directory into /w. The source is then recorded as queries.c in /w, which gives
        // the /w/queries.c that the tests expect wherever they run.
        elf = buildArmProgram("queries", queriesProgram,
                              {"-g", "-O0", "-fdebug-prefix-map=" + scratch + "/=",
                               "-fdebug-prefix-map=" + QDir::currentPath() + "=/w", plain});
        ASSERT_FALSE(elf.isEmpty());
        debugger = std::make_unique<TestDebugger>(&helpers, &files, &target);
        debugger->loadProgramFile(Path(elf), 0);
        ASSERT_NE(debugger->firstProgramFile(), nullptr);
    }
    void TearDown() override
    {
        if (debugger)
            debugger->unloadProgramFile(Path());
    }

    // Bit 0 of an ARM function symbol marks Thumb code and is no part of the address, so it is
    // cleared. The aligned int counter is not affected. A missing symbol gives 0.
    uint64_t symbolAddress(const char *name) const
    {
        const ElfSymbol *symbol = debugger->firstProgramFile()->elf->findSymbol(QString::fromLatin1(name));
        return symbol ? symbol->address() & ~uint64_t(1) : 0;
    }

    QString elf;
    FixedProjectHelpers helpers;
    ElfDwarfFiles files;
    ScriptedTarget target;
    // Declared last and so destroyed first, while the helpers, files and target it was given
    // pointers to still exist.
    std::unique_ptr<TestDebugger> debugger;
};

TEST_F(DebuggerQueriesTest, LinesLineStartsAndDeclarations)
{
    const uint64_t add = symbolAddress("add");
    QString programFile;
    Path source;
    int32_t line = -1;
    uint64_t from = 0, to = 0;
    ASSERT_TRUE(debugger->sourceLineForAddress(add + 2, programFile, source, line, from, to));
    EXPECT_EQ(programFile, elf);
    EXPECT_EQ(source.toString(), QStringLiteral("/w/queries.c"));
    EXPECT_EQ(line, 4);
    EXPECT_EQ(from, add);
    EXPECT_GT(to, add + 2);
    EXPECT_EQ(debugger->lineForAddress(add + 2, programFile, source), 4);

    // The first instruction of a line starts it, the second does not.
    line = -1;
    EXPECT_FALSE(debugger->isLineStart(add + 2, source, line));
    EXPECT_EQ(line, -1);
    EXPECT_TRUE(debugger->isLineStart(add, source, line));
    EXPECT_EQ(line, 4);

    // Code without line rows after the last row of a unit has no line.
    programFile.clear();
    EXPECT_EQ(debugger->lineForAddress(symbolAddress("nodebug") + 2, programFile, source), -1);
    // A failed lookup must not name a program file, although the address does lie in the loaded
    // program.
    EXPECT_TRUE(programFile.isEmpty());

    Path declared;
    int32_t declaredLine = 0;
    ASSERT_TRUE(debugger->declarationAtAddress(symbolAddress("counter"), QString(), declared, declaredLine));
    EXPECT_TRUE(declared.toString().endsWith(QLatin1String("queries.c"))) << declared.toString().toStdString();
    EXPECT_EQ(declaredLine, 1);
    declaredLine = 0;
    // counter is four bytes long, yet its second byte gives no declaration: the address must be
    // the start of the variable. The line was reset to 0 to show that a failure leaves it alone.
    EXPECT_FALSE(debugger->declarationAtAddress(symbolAddress("counter") + 1, QString(), declared, declaredLine));
    EXPECT_EQ(declaredLine, 0);
}

// The same file is loaded again 0x10000 higher. Every answer must move with it, and the addresses
// from the link must stop answering.
TEST_F(DebuggerQueriesTest, ADisplacedProgramAnswersAtItsLoadAddresses)
{
    const uint64_t offset = 0x10000;
    // Read before the file is unloaded, so these are the undisplaced addresses to which the offset
    // is added below.
    const uint64_t add = symbolAddress("add"), counter = symbolAddress("counter");
    debugger->unloadProgramFile(Path());
    debugger->loadProgramFile(Path(elf), offset);
    ASSERT_NE(debugger->firstProgramFile(), nullptr);
    QString programFile, function, returns;
    Path source;
    int32_t line = -1;
    uint64_t from = 0, to = 0;
    ASSERT_TRUE(debugger->describeFunctionAt(add + offset + 2, function, returns, source, line, from, to));
    EXPECT_EQ(function, QStringLiteral("add"));
    EXPECT_EQ(line, 4);
    // The row bounds come back displaced as well, so they can be compared directly with addresses
    // in the target.
    EXPECT_EQ(from, add + offset);
    // Without the offset the address now lies outside the loaded program and has no line.
    EXPECT_EQ(debugger->lineForAddress(add + 2, programFile, source), -1);
    int32_t declared = 0;
    EXPECT_TRUE(debugger->declarationAtAddress(counter + offset, QString(), source, declared));
    EXPECT_EQ(declared, 1);
    EXPECT_FALSE(debugger->declarationAtAddress(counter, QString(), source, declared));
}

TEST_F(DebuggerQueriesTest, SymbolDetailsLoadWhenFirstAsked)
{
    ElfDwarfObjectFileInterface symbols(debugger->firstProgramFile());
    // The expected lines of the functions are those of their opening braces, where the first line
    // row of each stands, and not those of their names: 4 for add and 9 for main.
    const struct { const char *name; int kind; const char *source; int line; const char *type; } rows[] = {
        {"counter", SymbolInformation::DataObject, "/w/queries.c", 1, "int"},
        {"add", SymbolInformation::Function, "/w/queries.c", 4, "int(int, int)"},
        {"main", SymbolInformation::Function, "/w/queries.c", 9, "int()"},
        // Without debug information the row keeps what the symbol table gave, and line 0, the unknown line.
        {"nodebug", SymbolInformation::Function, "", 0, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A lookup by name makes a new record each time, so no detail can be left over from an
        // earlier query. The record belongs to symbols and must not be used after it.
        SymbolInformation *symbol = symbols.symbolInformation(QString::fromLatin1(row.name));
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->kind(), row.kind);
        EXPECT_EQ(symbol->fileName(), QLatin1String(row.source));
        EXPECT_EQ(symbol->line(), row.line);
        // A function found in the line table works its C text out only when it is asked for.
        if (row.kind == SymbolInformation::Function) {
            // The qualified call bypasses the override and shows the text stored so far. It comes
            // after fileName and line to prove that loading those did not work out the type, and
            // before the virtual call below, which does.
            EXPECT_TRUE(symbol->SymbolInformation::typeText().isEmpty());
        }
        EXPECT_EQ(symbol->typeText(), QLatin1String(row.type));
    }
}

// Takes readelf's reading of the same file as the reference, so a mistake in the ELF reader cannot
// hide in expectations derived from it.
TEST_F(DebuggerQueriesTest, SymbolKindsFollowReadelfsTypes)
{
    // readelf's symbol type: FUNC is a function, OBJECT a data object, anything else another kind.
    std::map<QString, QString> peerTypes;
    // Matches the rows of the symbol table: number, value, size, type, binding, visibility,
    // section and name. The groups capture type and name; headings and rows without a name do not
    // match and drop out.
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+: [0-9a-f]+\\s+\\d+ (\\w+)\\s+\\w+\\s+\\w+\\s+\\w+ (\\S+)$"));
    for (const QString &line : QString::fromUtf8(runTool("readelf", {"-sW", elf}).out).split('\n')) {
        const auto m = row.match(line);
        if (m.hasMatch())
            peerTypes[m.captured(2)] = m.captured(1);
    }
    ElfDwarfObjectFileInterface symbols(debugger->firstProgramFile());
    symbols.firstSymbol();
    int compared = 0;
    while (SymbolInformation *symbol = symbols.nextSymbol()) {
        // Section rows are made from the section table and have no counterpart among the named
        // symbols gathered above.
        if (symbol->kind() == SymbolInformation::Section)
            continue;
        // Checked before the indexing below, which would insert an empty type for an unknown name
        // and let it pass as another kind.
        ASSERT_TRUE(peerTypes.count(symbol->name())) << symbol->name().toStdString();
        const QString &type = peerTypes[symbol->name()];
        const int expected = type == QLatin1String("FUNC")     ? int(SymbolInformation::Function)
                             : type == QLatin1String("OBJECT") ? int(SymbolInformation::DataObject)
                                                               : int(SymbolInformation::Other);
        EXPECT_EQ(symbol->kind(), expected) << symbol->name().toStdString();
        ++compared;
    }
    // Guards against a loop that compares nothing: counter, add, main and nodebug alone make four.
    EXPECT_GE(compared, 4);
}

} // namespace
