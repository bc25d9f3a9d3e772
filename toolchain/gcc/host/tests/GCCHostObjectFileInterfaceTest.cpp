/*
 * Tests the parsing of nm and size lines on fixed text, then the whole path on a program built
 * with the host's g++. The last test puts counting wrappers in front of the real tools to prove
 * that repeated queries on an unchanged file start none of them again.
 */
#include "GCCHostObjectFileInterface.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {
// A failed ASSERT_TRUE leaves only this helper, which must return void for it; the calling test
// runs on.
void writeFile(const QString &path, const QByteArray &text, bool executable = false)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}
} // namespace

// Feeds single lines to the static parser, so no file or tool is needed.
TEST(GCCHostObjectFileInterfaceTest, SymbolLines)
{
    struct Case
    {
        const char *line;
        const char *name;
        int kind;
        uint64_t start;
        uint32_t size;
        const char *section;
        bool local;
    };
    // The cases cover a local symbol, an address that needs all 64 bits, a demangled name with
    // spaces and an absolute symbol of size 0.
    const Case cases[] = {
        {"main T 0000000000001139 1e", "main", 4101, 0x1139, 0x1e, ".text", false},
        {"counter b 0000000000004010 4", "counter", 4097, 0x4010, 4, ".bss", true},
        {"table r ffffffff80001000 10", "table", 4097, 0xffffffff80001000ull, 0x10, ".rodata", true},
        {"f(int, char const*) T 1200 8", "f(int, char const*)", 4101, 0x1200, 8, ".text", false},
        {"abs A 10 0", "abs", 4099, 0x10, 0, "", false},
    };
    for (const Case &test : cases) {
        std::unique_ptr<SymbolInformation> symbol(
            GCCHostObjectFileInterface::parseSymbolLine(QLatin1String(test.line)));
        ASSERT_TRUE(symbol) << test.line;
        EXPECT_EQ(symbol->name(), QLatin1String(test.name));
        EXPECT_EQ(symbol->kind(), test.kind);
        EXPECT_EQ(symbol->address(), test.start);
        EXPECT_EQ(symbol->size(), test.size);
        // The end address is inclusive: main starts at 0x1139 with 0x1e bytes and ends at 0x1156.
        // For size 0 it lies one below the start.
        EXPECT_EQ(symbol->endAddress(), test.start + test.size - 1);
        EXPECT_EQ(symbol->sectionName(), QLatin1String(test.section));
        EXPECT_EQ(symbol->isLocal(), test.local);
        EXPECT_TRUE(symbol->stackUsageText().isEmpty()) << "nm knows no stack use: " << test.line;
    }
    // Each line fails for its own reason, among them a letter without a table entry, a missing
    // size, an unclosed parenthesis and a value that is not hexadecimal. In "A::get() const T 10
    // 4" the name ends at the parenthesis, and "const" stands where the letter should be.
    for (const char *skipped :
         {"puts U", "puts U  ", "A::get() const T 10 4", "name T 10", "f(int T 10 4", "weird ? 10 4", "", "x T zz 4"})
        EXPECT_EQ(GCCHostObjectFileInterface::parseSymbolLine(QLatin1String(skipped)), nullptr) << skipped;
}

TEST(GCCHostObjectFileInterfaceTest, SectionTotalsByGroup)
{
    // The path is never read, because addSectionLine is called directly.
    GCCHostObjectFileInterface object(QString(), Path(QStringLiteral("/none")));
    for (const char *line : {"section size addr", ".text   1234   4096", ".data 16 16384", ".rodata 8 8192",
                             ".tdata 4 0", ".comment 40 0", "Total 1302"})
        object.addSectionLine(QLatin1String(line));
    EXPECT_EQ(object.codeBytes, 1234u);
    EXPECT_EQ(object.dataBytes, 16u);
    // 8 from .rodata plus 4 from .tdata; .comment belongs to no group, and the heading and the
    // total line match no section name.
    EXPECT_EQ(object.constBytes, 12u);
}

// A real native program through the host's nm and size, counting their runs.
TEST(GCCHostObjectFileInterfaceTest, HostProgramThroughTheToolsOnce)
{
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("g++"));
    if (compiler.isEmpty())
        GTEST_SKIP() << "no host g++";
    QTemporaryDir directory;
    const QString source = directory.filePath(QStringLiteral("p.cpp"));
    // The initialised counter goes to .data, the zeroed static array becomes a local symbol, and
    // the constant text goes to .rodata.
    writeFile(source, "int counter = 3;\nstatic int hidden[4];\nconst char text[] = \"abc\";\n"
                      "namespace n { int twice(int v) { return 2 * v + hidden[v & 3]; } }\n"
                      "int main() { return n::twice(counter); }\n");
    const QString program = directory.filePath(QStringLiteral("p"));
    // Without optimization g++ emits text although nothing refers to it, and keeps twice as a
    // function of its own.
    ASSERT_EQ(QProcess::execute(compiler, {QStringLiteral("-O0"), source, QStringLiteral("-o"), program}), 0);
    // The slash at the end matters: the prefix is put directly before the tool's name.
    const QString tools = directory.filePath(QStringLiteral("tools/"));
    QDir().mkpath(tools);
    // Each wrapper appends a line to "runs" in its own directory, then runs the real tool from the
    // search path with the same arguments.
    for (const char *tool : {"nm", "size"})
        writeFile(tools + QLatin1String(tool),
                  QByteArray("#!/bin/sh\necho run >> \"$(dirname \"$0\")/runs\"\nexec ") + tool + " \"$@\"\n", true);

    GCCHostObjectFileInterface object(tools, Path(program));
    // Accepts hosts of 32 and of 64 bits.
    EXPECT_EQ(object.addressBits() % 32, 0);
    EXPECT_GT(object.codeSize(), 0u);
    EXPECT_GE(object.dataSize(), 4u);
    EXPECT_GE(object.constSize(), 4u);
    // The map borrows the symbols; they stay alive because the program file does not change during
    // the test.
    std::map<QString, SymbolInformation *> byName;
    object.firstSymbol();
    while (SymbolInformation *symbol = object.nextSymbol())
        byName[symbol->name()] = symbol;
    ASSERT_TRUE(byName.count(QStringLiteral("main")));
    EXPECT_EQ(byName[QStringLiteral("main")]->kind(), 4101);
    EXPECT_EQ(byName[QStringLiteral("main")]->sectionName(), QStringLiteral(".text"));
    EXPECT_TRUE(byName.count(QStringLiteral("n::twice(int)")));
    EXPECT_EQ(byName[QStringLiteral("counter")]->sectionName(), QStringLiteral(".data"));
    EXPECT_EQ(byName[QStringLiteral("counter")]->size(), 4u);
    EXPECT_TRUE(byName[QStringLiteral("hidden")]->isLocal());
    EXPECT_EQ(byName[QStringLiteral("text")]->sectionName(), QStringLiteral(".rodata"));
    EXPECT_TRUE(byName[QStringLiteral("main")]->formatAddress().startsWith(QLatin1String("0x")));

    // The file's time is unchanged, so these two calls must be answered from the stored results.
    object.codeSize();
    object.firstSymbol();
    QFile runs(tools + QStringLiteral("runs"));
    ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
    // One run of size for the three totals and one of nm for the symbols.
    EXPECT_EQ(runs.readAll().count('\n'), 2);
    EXPECT_EQ(object.callGraphText(), QStringLiteral("Not Implemented"));
}
