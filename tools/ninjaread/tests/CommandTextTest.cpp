// Splitting CMake's option texts and working-directory steps.
#include <gtest/gtest.h>

#include "CommandText.h"

namespace {

// An unquoted space ends an item, so two in a row leave an empty item between them, while one at
// the end adds none. Quotes are dropped only when they enclose the whole item: "a b" loses them,
// -I"/my dir/inc" keeps them. An escaped quote opens no quoted stretch, so \"multi util\" splits
// at its space unless plain quotes surround it.
TEST(SplitOptions, SpacesAndQuotes)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"", {}},
        {"-O2 -g", {"-O2", "-g"}},
        {"-O2  -g", {"-O2", "", "-g"}},
        {"-O2 ", {"-O2"}},
        {"-I\"/my dir/inc\" -DX", {"-I\"/my dir/inc\"", "-DX"}},
        {"-DX \"a b\" -g", {"-DX", "a b", "-g"}},
        {"-DNAME=\\\"multi util\\\"", {"-DNAME=\\\"multi", "util\\\""}},
        {"-D\"A=\\\"x y\\\"\"", {"-D\"A=\\\"x y\\\"\""}},
        {"\"first one\" x", {"first one", "x"}},
        // A folder with a non-ASCII name keeps it (the tests run in a UTF-8 locale).
        {"-I/home/jos\xc3\xa9/inc", {QString::fromUtf8("-I/home/jos\xc3\xa9/inc")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitOptions(c.first), c.second) << c.first;
}

// What the compiler receives of each option CMake spelt for the shell.
TEST(ShellWord, QuotesAndEscapesAsAShellResolvesThem)
{
    // Inside double quotes \" yields a quote, but the backslash of a\b stays, as does one that
    // ends the word with nothing left to escape.
    const std::pair<const char *, const char *> cases[] = {
        {"-O2", "-O2"},
        {"-DNAME=\"\\\"multi util\\\"\"", "-DNAME=\"multi util\""},
        {"-I\"/my dir/inc\"", "-I/my dir/inc"},
        {"'-DQ=\"x\"'", "-DQ=\"x\""},
        {"\"it's\"", "it's"},
        {"-DP=a\\ b", "-DP=a b"},
        {"\"a\\b\"", "a\\b"},
        {"trailing\\", "trailing\\"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shellWord(c.first), c.second) << c.first;
}

TEST(SplitWorkingDirectory, CdStepsAndWrappers)
{
    struct Case {
        const char *command;
        const char *directory;
        const char *rest;
    };
    // Only a "cd" step joined by "&&" is taken out, and the last one gives the directory. The
    // cmd.exe wrapper goes, closing quote included, when it holds such a step and stays otherwise.
    const Case cases[] = {
        {"cd /work/build && /usr/bin/cmake -P x.cmake", "/work/build", "/usr/bin/cmake -P x.cmake"},
        {"cd /D C:\\build && cmake.exe -P x", "C:\\build", "cmake.exe -P x"},
        {"cd /a && cd /b && tool", "/b", "tool"},
        {"cd /a ; tool", "", "cd /a ; tool"},
        {"abcd xy && tool", "xy", "abtool"},
        {"C:\\Windows\\system32\\cmd.exe /C \"cd /D C:\\b && cmake -E echo\"", "C:\\b", "cmake -E echo"},
        {"cmd.exe /C tool", "", "cmd.exe /C tool"},
        {": && /usr/bin/ar qc lib.a x.o && :", "", ": && /usr/bin/ar qc lib.a x.o && :"},
    };
    for (const Case &c : cases) {
        // The call shortens its argument in place, so each case needs a modifiable copy, checked
        // after the call.
        std::string command = c.command;
        EXPECT_EQ(splitWorkingDirectory(command), c.directory) << c.command;
        EXPECT_EQ(command, c.rest) << c.command;
    }
}

}  // namespace
