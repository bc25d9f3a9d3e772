// The objdump view: its rewritten instruction lines and their map, its error line, and a real listing.
#include <disassembly/ObjdumpDisassemblyCodeEdit.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ObjdumpDisassemblyCodeEditTest, InstructionLinesRewrittenAndMapped)
{
    DisassemblyLineMap map;
    const QString eight(8, QLatin1Char(' '));
    struct Case
    {
        QString line;
        QString listing;
    };
    // The seven cases cover each way through the function. Four bytes fill 8 of 16 columns; a line
    // without a second tab keeps its padding and the separating blank but has no instruction text;
    // nine bytes give 18 digits and run over the column. The last three are refused for a colon
    // without a tab, a letter that is no hex digit before the address, and a missing address.
    const Case cases[] = {
        {QStringLiteral("  401000:\t48 83 ec 08          \tsub    $0x8,%rsp"),
         QStringLiteral("    4883EC08") + eight + QStringLiteral(" sub    $0x8,%rsp")},
        {QStringLiteral("0000000000401000 <_init>:"), QStringLiteral("0000000000401000 <_init>:")},
        {QStringLiteral("  401004:\t00 00 "),
         QStringLiteral("    0000") + QString(12, QLatin1Char(' ')) + QLatin1Char(' ')},
        {QStringLiteral("  ffffffff80001000:\t0f 1f 84 00 00 00 00 00 00 \tnopw   0x0(%rax,%rax,1)"),
         QStringLiteral("    0F1F84000000000000 nopw   0x0(%rax,%rax,1)")},
        {QStringLiteral("int main(void) { return x: 1; }"), QStringLiteral("int main(void) { return x: 1; }")},
        {QStringLiteral("x401000:\t00"), QStringLiteral("x401000:\t00")},
        {QStringLiteral(" :\t00"), QStringLiteral(" :\t00")},
    };
    // Counts every case, mapped or not, as generateListing does with output lines.
    int number = 0;
    for (const Case &test : cases)
        EXPECT_EQ(ObjdumpDisassemblyCodeEdit::listingLine(test.line, ++number, map), test.listing)
            << test.line.toStdString();
    // Cases 1, 3 and 4 are instructions; the other four leave no entry.
    ASSERT_EQ(map.byLine.size(), 3u);
    EXPECT_EQ(map.byLine[0].line, 1);
    EXPECT_EQ(map.byLine[0].address, 0x401000u);
    EXPECT_EQ(map.byLine[0].byteCount, 4);
    EXPECT_EQ(map.byLine[1].byteCount, 2);
    // This address needs all 64 bits, so a narrower conversion would show here.
    EXPECT_EQ(map.byLine[2].address, 0xffffffff80001000ull);
    EXPECT_EQ(map.byLine[2].byteCount, 9);
}

TEST(ObjdumpDisassemblyCodeEditTest, FailingCommandShowsOneErrorLine)
{
    ObjdumpDisassemblyCodeEdit view(nullptr, QStringLiteral("/no/such/program"), QStringLiteral("/no/objdump"), false,
                                    Qt::WindowFlags());
    // Earlier text, to show that the error line replaces it rather than being added to it.
    view.setLines({QStringLiteral("old")});
    EXPECT_FALSE(view.generateListing());
    EXPECT_EQ(view.text(), QStringLiteral("error: cannot start '/no/objdump'"));
    EXPECT_EQ(view.map(), nullptr);
}

TEST(ObjdumpDisassemblyCodeEditTest, ListsAnObjectWithTheCrossObjdump)
{
    const QString gcc = QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-gcc"));
    if (gcc.isEmpty())
        GTEST_SKIP() << "arm-none-eabi-gcc is not installed";
    QTemporaryDir directory;
    QFile source(directory.filePath(QStringLiteral("f.c")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("int f(int v)\n{\n    return v * 3 + 1;\n}\n");
    // Closing writes the buffered text to disk before the compiler reads it.
    source.close();
    const QString object = directory.filePath(QStringLiteral("f.o"));
    // The debug information of -g is what lets objdump find the source lines, and -mthumb fixes
    // the instruction sizes checked below.
    ASSERT_EQ(QProcess::execute(gcc, {QStringLiteral("-g"), QStringLiteral("-O1"), QStringLiteral("-mthumb"),
                                      QStringLiteral("-c"), source.fileName(), QStringLiteral("-o"), object}),
              0);
    ObjdumpDisassemblyCodeEdit view(nullptr, object, QStringLiteral("arm-none-eabi-objdump"), true, Qt::WindowFlags());
    ASSERT_TRUE(view.generateListing());
    ASSERT_TRUE(view.map());
    ASSERT_FALSE(view.map()->byLine.empty());
    // An object file is not linked yet, so its code section starts at address 0.
    EXPECT_EQ(view.map()->byLine.front().address, 0u);
    const QStringList lines = view.text().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("    return v * 3 + 1;")));
    for (const DisassemblyLineMap::LineEntry &entry : view.map()->byLine) {
        // Entries count lines from 1, the list from 0.
        EXPECT_TRUE(lines[entry.line - 1].startsWith(QLatin1String("    "))) << entry.line;
        // Thumb instructions have two or four bytes, however objdump groups their digits.
        EXPECT_TRUE(entry.byteCount == 2 || entry.byteCount == 4) << entry.byteCount;
    }
}
