// hdrmake as a build command runs it: command line, header layout, failures, and headers made from
// real register descriptions compiled by the cross compiler.
#include "MemoryMap.h"
#include "SharedTestData.h"
#include "SvdRegisterTree.h"
#include "SystemMacros.h"
#include "ToolRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Gives each test a temporary folder of its own, which is deleted with the fixture, so no header
// or map from one test can reach another.
class HdrmakeTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    void SetUp() override
    {
        // The group's start is the macro BASE with a default: without a BASE, R lies at 0x1000 + 4
        // = 0x1004, and with BASE=0x2000 it lies at 0x2004. The tests tell by that address whether
        // the macros took effect.
        writeWholeFile(path("map.xml"), "<!DOCTYPE Board_Memory_Definition_File>\n<Root name=\"b\">"
                                        "<RegisterGroup name=\"G\" start=\"$(BASE:0x1000)\"><Register name=\"R\" "
                                        "start=\"+4\" size=\"4\"/></RegisterGroup></Root>");
    }
    QTemporaryDir dir;
};
}

TEST_F(HdrmakeTest, CommandLineFailuresAndUsage)
{
    ToolResult result = runTool("hdrmake", {});
    EXPECT_EQ(result.status, 0) << "the usage alone is no failure";
    EXPECT_TRUE(result.err.contains("\nUsage: hdrmake <inputfile> <outputfile> [<targetname>] [<macros>] [option]\n\n"
                                    "  <inputfile>              memory map file name\n"));
    const struct
    {
        // One word is too few; the other two cases give both files, so the option after them is
        // what fails.
        QStringList arguments;
        const char *error;
    } cases[] = {
        {{path("map.xml")}, ": error: input and output files required.\n"},
        {{path("map.xml"), path("out.h"), "-regstring"}, ": error: expected argument for option -regstring\n"},
        {{path("map.xml"), path("out.h"), "-bogus"}, ": error: unrecognised option -bogus\n"},
    };
    for (const auto &c : cases) {
        result = runTool("hdrmake", c.arguments);
        EXPECT_EQ(result.status, 1);
        // Only the end of the message is compared, which leaves open what stands before ":
        // error:".
        EXPECT_TRUE(result.err.endsWith(c.error)) << result.err.toStdString();
    }
    // None of the failing command lines above may have created the header.
    EXPECT_FALSE(QFileInfo::exists(path("out.h")));

    // A map that does not load, or an output that cannot be written, leaves the old header whole.
    writeWholeFile(path("out.h"), "old header");
    // The Register tag has no closing bracket, so the XML cannot be parsed.
    writeWholeFile(path("broken.xml"), "<Root>\n<Register name=\"R\"\n</Root>");
    result = runTool("hdrmake", {path("broken.xml"), path("out.h")});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.startsWith("load error ")) << result.err.toStdString();
    // The folder "missing" does not exist, so the output cannot be created there.
    result = runTool("hdrmake", {path("map.xml"), path("missing/out.h")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.toStdString(), "hdrmake can't create " + path("missing/out.h").toStdString() + "\n");
    EXPECT_EQ(readWholeFile(path("out.h")), "old header");
}

TEST_F(HdrmakeTest, TitleGuardAndMacros)
{
    // The output gets a folder and a second dot in its name to pin how the guard is formed:
    // out/board.v2.h gives board_h, without the folder and without anything from the first dot up
    // to the extension.
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    ToolResult result = runTool("hdrmake", {path("map.xml"), path("out/board.v2.h")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    QByteArray header = readWholeFile(path("out/board.v2.h"));
    EXPECT_TRUE(header.startsWith("// Copyright")) << header.toStdString();
    // With no target name given there is no title line, and the guard encloses the definitions up
    // to the closing #endif.
    EXPECT_TRUE(header.contains("\n\n#ifndef board_h\n#define board_h\n\n\n#define R (*(volatile unsigned long *)0x1004)\n"
                                "\n#endif\n"));

    // The third word becomes the title line and the fourth sets the macro, which moves R to 0x2000
    // + 4.
    result = runTool("hdrmake", {path("map.xml"), path("out/board.v2.h"), "Board1", "BASE=0x2000"});
    header = readWholeFile(path("out/board.v2.h"));
    EXPECT_TRUE(header.startsWith("// Board1 register and bit definitions.\n//\n// Copyright"));
    EXPECT_TRUE(header.contains("0x2004)"));
    // With five positional words the macros are not used.
    result = runTool("hdrmake", {path("map.xml"), path("out/board.v2.h"), "Board1", "BASE=0x2000", "extra"});
    // BASE falls back to its default, so R is at 0x1000 + 4 again.
    EXPECT_TRUE(readWholeFile(path("out/board.v2.h")).contains("0x1004)"));

    // The registers matter, not the document type.
    writeWholeFile(path("other.xml"), "<!DOCTYPE Linker_Placement_File>\n<Root><Register name=\"X\" start=\"0x10\" "
                                      "size=\"2\"/></Root>");
    // X stands outside any group, so its start is the whole address, and its size of 2 bytes
    // selects unsigned short.
    result = runTool("hdrmake", {path("other.xml"), path("out/other.h")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(readWholeFile(path("out/other.h")).contains("\n#define X (*(volatile unsigned short *)0x10)\n"));
}

// A register's other name stands for the register itself, whatever suffix the register's own
// name carries, so code written against either name compiles.
TEST_F(HdrmakeTest, ARegistersAliasNamesTheRegisterUnderASuffix)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "arm-none-eabi-gcc missing";
    writeWholeFile(path("m.xml"), "<Root name=\"b\"><RegisterGroup name=\"G\" start=\"0x1000\"><Register name=\"CR\" "
                                  "aka=\"CRALIAS\" start=\"+4\" size=\"4\"/></RegisterGroup></Root>");
    // The prefix and the suffix are both set because they apply differently: the register becomes
    // P_CR_R, while its alias takes the prefix alone and becomes P_CRALIAS.
    const ToolResult made =
        runTool("hdrmake", {path("m.xml"), path("m.h"), "-regbaseoffs", "-defprefixstring", "P_", "-regstring", "_R"});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    const QByteArray header = readWholeFile(path("m.h"));
    // The alias must expand to P_CR_R with the suffix, since no macro P_CR exists. The offset
    // names carry no suffix, so their alias expands to P_CR_OFFSET.
    EXPECT_TRUE(header.contains("#define P_CR_R (*(volatile unsigned long *)0x1004)\n#define P_CRALIAS P_CR_R\n"
                                "#define P_CR_OFFSET 0x4\n#define P_CRALIAS_OFFSET P_CR_OFFSET\n"))
        << header.toStdString();
    // Assigns through the alias and updates through the register's own name; an alias that
    // expanded to an undefined name would stop the compiler here.
    writeWholeFile(path("use.c"), "#include \"" + path("m.h").toLocal8Bit() +
                                      "\"\nvoid set(void) { P_CRALIAS = P_CRALIAS_OFFSET; P_CR_R |= 2; }\n");
    const ToolResult compiled =
        runTool("/usr/bin/arm-none-eabi-gcc", {"-fsyntax-only", "-Werror", "-mcpu=cortex-m4", path("use.c")});
    EXPECT_EQ(compiled.status, 0) << compiled.err.toStdString();
}

TEST_F(HdrmakeTest, HeadersOfRealRegisterDescriptionsCompile)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "arm-none-eabi-gcc missing";
    const QDir svd(sharedTestDataDirectory("svd"));
    const QStringList files = svd.entryList({"*.svd"});
    // Without this check an empty folder would let the loop below run zero times and the test pass
    // having compiled nothing.
    ASSERT_FALSE(files.isEmpty()) << svd.path().toStdString();
    for (const QString &file : files) {
        // Macros and map are built anew for each description, so nothing carries over from the
        // previous one.
        SystemMacros macros;
        MemoryMap map(&macros);
        ASSERT_TRUE(buildSvdRegisterTree(svd.filePath(file), map)) << file.toStdString();
        const QString mapFile = path(file + ".xml");
        // The tool takes its map from a file, so the tree built in memory is saved as XML first.
        ASSERT_TRUE(map.saveFile(mapFile));
        const QString header = path(QFileInfo(file).baseName() + ".h");
        // Names in real descriptions need not be C identifiers and can repeat between groups,
        // hence -fixdefs and -prependreggroup. The base suffix is set to _GROUP_BASE in place of
        // the default _BASE.
        const ToolResult made = runTool("hdrmake", {mapFile, header, "-fixdefs", "-prependreggroup", "-regbaseoffs", "-regbasestring", "_GROUP_BASE"});
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        // The registers of each alternative layout of a group ("TC0 (COUNT8)") keep their own names.
        static const QRegularExpression alternative(R"(<RegisterGroup [^>]*name="[^"]* \()");
        // The pattern finds a group whose name holds a space followed by an opening parenthesis.
        // Only for such maps must the tool report no repeated name; in other maps a repeat is
        // tolerated as long as the header compiles.
        if (QString::fromUtf8(readWholeFile(mapFile)).contains(alternative)) {
            EXPECT_FALSE(made.err.contains("multiply defined")) << file.toStdString() << "\n"
                                                                 << made.err.left(500).toStdString();
        }
        // The same use.c is overwritten for each description and includes that description's
        // header by its full path.
        const QString use = path("use.c");
        writeWholeFile(use, "#include \"" + header.toLocal8Bit() + "\"\nint main(void) { return 0; }\n");
        // The header must serve both languages. The -x option stands before the file name because
        // it sets the language of the inputs after it, whatever their extension.
        for (const char *language : {"c", "c++"}) {
            const ToolResult compiled =
                runTool("/usr/bin/arm-none-eabi-gcc", {"-fsyntax-only", "-Werror", "-x", language, "-mcpu=cortex-m4", use});
            EXPECT_EQ(compiled.status, 0) << file.toStdString() << " " << language << "\n"
                                          << compiled.err.left(2000).toStdString();
        }
    }
}
