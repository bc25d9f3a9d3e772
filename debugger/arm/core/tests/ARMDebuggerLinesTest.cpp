// Source lines of code in a program only partly built with debug information.
#include "ARMLoadedProgram.h"

#include <gtest/gtest.h>

namespace {

// main has lines; plain, linked after it from an object built without -g, has none.
QString partlyDebuggedProgram()
{
    const QString withLines = scratchPath("lines_main.o");
    const QString without = scratchPath("lines_plain.o");
    const QString elf = scratchPath("lines.elf");
    const QStringList target{"-mcpu=cortex-m3", "-mthumb", "-O0", "-c"};
    // EXPECT_EQ is used because a fatal assertion returns without a value, which a function
    // returning QString cannot do. After a failed compile the remaining tools therefore still run.
    EXPECT_EQ(runTool("arm-none-eabi-gcc",
                      target + QStringList{"-g", scratchFile("lines_main.c", "int plain(int);\n"
                                                                             "int main(void)\n"
                                                                             "{\n"
                                                                             "    return plain(2);\n"
                                                                             "}\n"),
                                           "-o", withLines})
                  .status,
              0);
    EXPECT_EQ(runTool("arm-none-eabi-gcc",
                      target + QStringList{scratchFile("lines_plain.c", "int plain(int x) { return x * 5 + 1; }\n"),
                                           "-o", without})
                  .status,
              0);
    // The linker lays out the objects in command-line order, which puts plain behind main as the
    // test needs. With -nostdlib no startup code is linked, so the entry point has to be named.
    EXPECT_EQ(runTool("arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb", "-nostdlib", "-Wl,--entry=main", withLines,
                                            without, "-o", elf})
                  .status,
              0);
    return elf;
}

TEST(ARMDebuggerLinesTest, CodeWithoutDebugInformationHasNoLineOfTheUnitBeforeIt)
{
    ARMLoadedProgram p(partlyDebuggedProgram());
    ASSERT_NE(p.program, nullptr);
    Path file;
    int32_t line = 0;
    uint32_t start = 0, end = 0;
    ASSERT_TRUE(p.s.debugger.lineRangeAt(p.function("main"), file, line, start, end));
    EXPECT_EQ(line, 3);
    EXPECT_TRUE(file.toString().endsWith("lines_main.c")) << file.toString().toStdString();
    // Two bytes into plain, the nearest lower line entry is one of main's; a lookup that simply
    // took it would report lines_main.c here.
    EXPECT_FALSE(p.s.debugger.lineRangeAt(p.function("plain") + 2, file, line, start, end)) << line;
}

} // namespace
